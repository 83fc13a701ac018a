#include "enemies/enemy_ai.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/game_mode.h"
#include "core/kill_event.h"
#include "enemies/attack_tokens.h"
#include "platform/engine/operations.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/render/camera.h"

void EnemyAI::Start() {
  vControlAIMelee::Start();
  // The leave asks the scene's tokens at each call: a lambda holding nothing costs no allocation.
  if (Service<AttackTokens>() != nullptr) {
    mayAttack = [](const vControlAIMelee& ai) {
      AttackTokens* tokens = ai.Service<AttackTokens>();
      return tokens == nullptr || tokens->Grant(ai);
    };
  }
  if (!GameMode::Is(GameMode::Mode::Free)) return;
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

// Flat, from the main camera through the body; from the world's origin when no camera looks.
Vector3 EnemyAI::AwayFromView(const Vector3& position) {
  const Camera* camera = Camera::main();
  Vector3 away = position - (camera != nullptr ? camera->transform()->position() : Vector3(0));
  away.y = 0;
  return glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3::forward;
}

void EnemyAI::OnEnemyDie() {
  if (EventTrace::isOpen()) {
    Json death = {{"object", gameObject()->Path()}};
    if (traceKind != nullptr) death["kind"] = traceKind;
    EventTrace::Emit("death", std::move(death));
  }
  FreeTheBody();
  // Up and away from the player's view, whatever the body weighs: a body flung toward the world's
  // origin came straight into the lens when the camera stood on that side.
  const Vector3 position = transform()->position();
  if (Rb) Rb->AddForce(5.0f * (AwayFromView(position) * kFlingAcross + Vector3(0, position.y + 80, 0)), ForceMode::Acceleration);
  if (!KillEvent::Raise({gameObject()})) {
    Debug::LogWarning("EnemyAI " + gameObject()->Path() + " died without a GameManager in the scene; the kill is not counted");
  }
  StartCoroutine(DestroyMe());
}

Coroutine EnemyAI::DestroyMe() {
  co_await Wait{kDestroyDelay};
  Destroy(gameObject());
}

void EnemyAI::RegisterOperations() {
  Operations::Add("OnEnemyDie", &EnemyAI::OnEnemyDie);
  Operations::Add("DestroyMe", &EnemyAI::DestroyMe);
}
