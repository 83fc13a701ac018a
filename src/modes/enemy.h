#pragma once
// A hide-and-seek seeker. Touching the player (its trigger volume) catches them once: the damage
// overlay flashes, the player's health drops to 0 through the kit (the kit's own death follows)
// and the level fails. A seeker is not a combat enemy: it carries no "Enemy" tag and no kill counts.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/kit/third_person_controller.h"
#include "platform/navigation/nav_mesh_agent.h"

class Enemy final : public Component {
  COMPONENT(Enemy)
 public:
  Ref<vThirdPersonController> player;  // taken from the player on contact
  Ref<Animator> animator;
  Ref<NavMeshAgent> agent;
  bool triggered = false;  // has caught the player

  void OnTriggerEnter(Collider* other) override;
};
