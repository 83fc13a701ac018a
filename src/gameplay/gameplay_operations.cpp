/*
 * Leaves the whole registration to the game manager's own static function.
 */
#include "gameplay/gameplay_operations.h"

#include "gameplay/game_manager.h"

void RegisterGameplayOperations() {
  GameManager::RegisterOperations();
}
