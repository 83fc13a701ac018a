#include "enemies/ai_behaviour.h"

#include "gameplay/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"

void AiBehaviour::Awake() {
  Transform* parent = transform()->parent();
  if (parent == nullptr) return;
  if (!rb) rb = parent->gameObject()->GetComponent<Rigidbody>();
  if (!aiController) aiController = parent->gameObject()->GetComponent<vControlAIMelee>();
}

void AiBehaviour::OnBecameInvisible() {
  Debug::Log("invisible");
  if (GameManager* gm = GameManager::instance.get()) gm->OnDeathEnemy(aiController.get());
  if (rb) rb->SetUseGravity(true);
}
