/*
 * Gathers the operation registration of three enemy classes into one call made at start-up.
 */
#include "enemies/enemies_operations.h"

#include "enemies/ai_enemy_respawn_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/nav_mesh_trigger.h"

void RegisterEnemiesOperations() {
  NavMeshTrigger::RegisterOperations();
  AiEnemyRespawnManager::RegisterOperations();
  EnemyAI::RegisterOperations();
}
