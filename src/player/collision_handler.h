#pragma once
// A prop knocked away by the player: when it starts it is thrown along the player's facing and up
// along its own up, and half a second later its tween animation, if it has one, plays (a shrink
// out of sight, a spin). Scenes add or enable it at the moment of the knock.
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/physics/rigid_body.h"

class CollisionHandler final : public Component {
  COMPONENT(CollisionHandler)
 public:
  static constexpr float kTweenDelay = 0.5f;  // seconds of scaled time after the throw

  Ref<Rigidbody> rb;  // its own object's body when not set
  float force = 10;   // impulses: 4 x force along the player's facing, force + 100 up

  void Start() override;

 private:
  void Throw();
  Coroutine PlayTweenAnimation();
};
