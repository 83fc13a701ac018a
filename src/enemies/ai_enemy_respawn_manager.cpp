/*
 * Revives an enemy in a coroutine that RespwanEnemy starts. After the wait, Revive resets the
 * player's detection, restores the enemy and then moves this object, so a missing spawn point
 * costs only the move.
 */
#include "enemies/ai_enemy_respawn_manager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/log/debug.h"
#include "player/player_controller.h"

void AiEnemyRespawnManager::Awake() {
  if (!enemy) enemy = gameObject()->GetComponent<vControlAIMelee>();
}

void AiEnemyRespawnManager::RespwanEnemy() { StartCoroutine(Revive()); }

Coroutine AiEnemyRespawnManager::Revive() {
  co_await Wait{kReviveDelay};
  if (PlayerController* player = Service<PlayerController>()) player->DetectTarget = false;
  // Tested after the wait, because the enemy may be destroyed during it.
  if (!enemy) {
    Debug::LogWarning("AiEnemyRespawnManager on " + gameObject()->Path() + " has no enemy to revive");
    co_return;
  }
  enemy->isDead = false;
  enemy->ChangeHealth(kReviveHealth);
  if (SpawnPoints.empty()) {
    Debug::LogWarning("AiEnemyRespawnManager on " + gameObject()->Path() + " has no SpawnPoints; the enemy comes back where it fell");
    co_return;
  }
  // The empty check above ensures there is an element to pick.
  const Ref<Transform>& point = SpawnPoints[Random::Range(0, static_cast<int>(SpawnPoints.size()))];
  if (point) {
    transform()->SetPosition(point->position());
  } else {
    Debug::LogWarning("AiEnemyRespawnManager on " + gameObject()->Path() + ": a spawn point is not set or was destroyed; the enemy comes back where it fell");
  }
}

void AiEnemyRespawnManager::RegisterOperations() {
  // Bindings find the method by this text, so its spelling must stay the same as theirs.
  Operations::Add("RespwanEnemy", &AiEnemyRespawnManager::RespwanEnemy);
}
