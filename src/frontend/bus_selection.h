#pragma once
// The vehicle carousel: one vehicle model on show at a time, stepped forward and back with a horn.
// It does not wrap around: a step past either end does nothing, horn included.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class BusSelection final : public Component {
  COMPONENT(BusSelection)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  std::vector<Ref<GameObject>> Buses;  // the vehicle models
  int CurrentBus = 0;                  // the one on show
  Ref<AudioSource> Bushorn;            // played from its start on every step
  Ref<GameObject> environment;         // the carousel's surroundings, inactive until created

  void Awake() override;
  void Nextbus();
  void PrevBus();

 private:
  void StepTo(int index);
};
