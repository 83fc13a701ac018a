/*
 * Registers the operations of the game manager and the minimap.
 */
#include "gameplay/gameplay_operations.h"

#include "gameplay/game_manager.h"
#include "gameplay/minimap.h"

void RegisterGameplayOperations() {
  GameManager::RegisterOperations();
  Minimap::RegisterOperations();
}
