/*
 * Takes missing references from the parent object, then uses them once the renderer goes out of
 * view.
 */
#include "enemies/ai_behaviour.h"

#include "core/level.h"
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
  // Without a level nobody is told, but gravity is still turned on below.
  if (Level* level = Service<Level>()) level->OnDeathEnemy(aiController.get());
  if (rb) rb->SetUseGravity(true);
}
