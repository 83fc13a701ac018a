#include "enemies/enemies_operations.h"

#include "enemies/ai_enemy_respawn_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/nav_mesh_trigger.h"
#include "platform/engine/operations.h"

void RegisterEnemiesOperations() {
  Operations::Add("SpawnEnemy", &NavMeshTrigger::SpawnEnemy);
  Operations::Add("SpawnEnemyInOpenWorld", &NavMeshTrigger::SpawnEnemyInOpenWorld);
  Operations::Add("RespwanEnemy", &AiEnemyRespawnManager::RespwanEnemy);
  Operations::Add("OnEnemyDie", &EnemyAI::OnEnemyDie);
  Operations::Add("DestroyMe", &EnemyAI::DestroyMe);
}
