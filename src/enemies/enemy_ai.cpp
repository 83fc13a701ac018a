#include "enemies/enemy_ai.h"

#include <string>

#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/level.h"
#include "core/pref_data.h"
#include "enemies/attack_tokens.h"
#include "modes/boss_fight_manager.h"
#include "modes/target_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/prefs/player_prefs.h"

void EnemyAI::Start() {
  vControlAIMelee::Start();
  // The leave asks the scene's tokens at each call: a lambda holding nothing costs no allocation.
  if (AttackTokens::instance) {
    mayAttack = [](const vControlAIMelee& ai) {
      AttackTokens* tokens = AttackTokens::instance.get();
      return tokens == nullptr || tokens->Grant(ai);
    };
  }
  if (GameMode::ModeIndex != 2) return;
  if (Toilet) Toilet->SetActive(true);
  for (const auto& part : _enemyBodyParts) {
    if (part) part->SetActive(false);
  }
}

// The event is this component's own, so the listener cannot outlive it: it holds the bare pointer,
// which fits in the listener without an allocation.
void EnemyAI::BindDeathHandler() {
  onDead.AddListener([this](GameObject*) { OnEnemyDie(); });
}

// Burning, dynamic, off the navigation mesh and free to tumble.
void EnemyAI::FreeTheBody() {
  if (BurningFire) BurningFire->SetActive(true);
  if (Rb) {
    Rb->SetKinematic(false);
    Rb->SetUseGravity(true);
  }
  if (navMeshAgent) navMeshAgent->SetEnabled(false);
  if (Rb) Rb->SetConstraints(RigidbodyConstraints::None);
}

void EnemyAI::OnEnemyDie() {
  if (EventTrace::isOpen()) {
    Json death = {{"object", gameObject()->Path()}};
    if (traceKind != nullptr) death["kind"] = traceKind;
    EventTrace::Emit("death", std::move(death));
  }
  FreeTheBody();
  Level* level = Level::Current();
  // Up and away from the world's origin, whatever the body weighs.
  const Vector3 position = transform()->position();
  if (Rb) Rb->AddForce(5.0f * Vector3(position.x, position.y + 80, position.z), ForceMode::Acceleration);
  if (level != nullptr) {
    level->CountKill();
  } else {
    Debug::LogWarning("EnemyAI " + gameObject()->Path() + " died without a GameManager in the scene; the kill is not counted");
  }
  CountTarget();
  if (PlayerPrefs::GetString(GameConstants::First_Time) == "ok" && level != nullptr) level->FirstTimeKillCounter();
  PrefData::SetCoins(kCoinsPerKill, true);
  StartCoroutine(DestroyMe());
}

// Target mode and the boss fight count every death toward their goal.
void EnemyAI::CountTarget() {
  if (GameMode::ModeIndex == 3) {
    if (auto* targets = ManageTargets::Tavio::TargetManager::Instance.get()) targets->TargetCount();
  }
  if (GameMode::ModeIndex == 4) {
    if (BossFightManager* bosses = BossFightManager::Instance.get()) {
      bosses->TargetCount();
    } else {
      Debug::LogWarning("EnemyAI " + gameObject()->Path() + " died in the boss fight without a BossFightManager; nothing counts it");
    }
  }
}

Coroutine EnemyAI::DestroyMe() {
  co_await Wait{kDestroyDelay};
  Destroy(gameObject());
}

void EnemyAI::RegisterOperations() {
  Operations::Add("OnEnemyDie", &EnemyAI::OnEnemyDie);
  Operations::Add("DestroyMe", &EnemyAI::DestroyMe);
}
