#pragma once
// On an object with a renderer two levels below an enemy's root: the enemy is removed as soon as
// it leaves every camera's view (alive or dead), and the object's parent when it stops touching
// an object tagged "SpawnPoint".
#include "platform/engine/component.h"
#include "platform/physics/collision.h"

class AIDestroyer final : public Component {
  COMPONENT(AIDestroyer)
 public:
  void OnCollisionExit(const Collision& collision) override;
  void OnBecameInvisible() override;

 private:
  GameObject* Ancestor(int levels) const;  // none when the hierarchy is shallower
};
