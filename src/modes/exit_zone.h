#pragma once
// The way out of the hide-and-seek building: a trigger volume that raises OnReached the first time
// the player steps in. The scene binds it to the level's success.
#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"

class ExitZone final : public Component {
  COMPONENT(ExitZone)
 public:
  SceneEvent OnReached;
  bool reached = false;  // once per level

  void OnTriggerEnter(Collider* other) override;
};
