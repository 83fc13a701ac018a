#pragma once
// The player's pet: it walks the navigation mesh to a point just ahead of the player and runs
// (animator boolean "Run") while it is more than 2.2 m away, walking when closer.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"

class PetFollow final : public Component {
  COMPONENT(PetFollow)
 public:
  static constexpr float kRunDistance = 2.2f;

  Ref<Transform> playerTransform;
  Ref<Transform> startTransform;  // where the pet appears
  float followDistance = 1.25f;   // how far ahead of the player it aims
  Ref<NavMeshAgent> navMeshAgent;  // taken from its own object at start
  Ref<Animator> _animator;         // taken from its own object at start
  bool follow = false;             // running to catch up

  void Start() override;
  void Update() override;
};
