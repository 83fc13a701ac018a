#pragma once
// On an effect object: raises OnActive when it is enabled and OnDisactive when it is disabled, so
// the scene can start and stop what goes with the effect (a sound, a light).
#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"

class ParticleEventCall final : public Component {
  COMPONENT(ParticleEventCall)
 public:
  SceneEvent OnActive;
  SceneEvent OnDisactive;

  void OnEnable() override;
  void OnDisable() override;
};
