/*
 * Destroys an ancestor of this object, one level up when contact with a spawn point ends and two
 * levels up when the renderer leaves view.
 */
#include "enemies/ai_destroyer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"

// Zero levels would give this object itself; the climb stops at null, so a chain that is too short
// yields nullptr.
GameObject* AIDestroyer::Ancestor(int levels) const {
  Transform* current = transform();
  for (int i = 0; i < levels && current != nullptr; ++i) current = current->parent();
  return current != nullptr ? current->gameObject() : nullptr;
}

void AIDestroyer::OnCollisionExit(const Collision& collision) {
  if (collision.gameObject == nullptr || collision.gameObject->tag != "SpawnPoint") return;
  if (GameObject* parent = Ancestor(1)) Destroy(parent);
}

void AIDestroyer::OnBecameInvisible() {
  Debug::Log("i'm invisible");
  if (GameObject* root = Ancestor(2)) {
    Destroy(root);
  } else {
    Debug::LogWarning("AIDestroyer on " + gameObject()->Path() + " is not two levels below an enemy; nothing is removed");
  }
}
