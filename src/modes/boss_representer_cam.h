#pragma once
// The boss fight's intro camera: it looks at the boss while it rises straight up to yHeight, then
// eases toward a point above the player and hands over to the player's orbit camera (its own
// object is switched off) once within kHandOverDistance of the player. It moves on scaled time,
// so the intro waits behind the briefing.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class BossRepresenterCam final : public Component {
  COMPONENT(BossRepresenterCam)
 public:
  static constexpr float kApproachHeight = 15;    // the height of the point above the player it heads for
  static constexpr float kHandOverDistance = 30;

  Ref<Transform> BossTrasform;  // the boss it looks at
  float movementSpeed = 5;      // of both moves
  float yHeight = 0;            // the height of the first, vertical move
  bool reachedYHeight = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Transform* PlayerTransform() const;
};
