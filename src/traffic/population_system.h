#pragma once
// The city's standing population: populationSize slots, each holding a character placed at a
// random spot with a random heading. The slots are filled when the system starts and, each frame,
// every slot whose character is gone gets a new one. In the story mode, once more than three kills
// count toward the next ability, the first empty slot gets the boss instead and the kill counter
// returns to 0.
//
// With no character templates or no spots there is no population (reported once); a missing boss
// template gives an ordinary character in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/log/warnings_once.h"

class PopulationSystem final : public Component {
  COMPONENT(PopulationSystem)
 public:
  static constexpr int kKillsBeforeBoss = 3;  // the boss comes once the counter is above this


  std::vector<Template> characterTemplates;     // ordinary characters
  Template BossCharacter;                       // the story's boss
  int populationSize = 10;                      // number of slots
  std::vector<Ref<GameObject>> population;      // the character in each slot
  std::vector<Vector3> WaypointCoordinates;     // spots where characters stand
  std::vector<Ref<GameObject>> WaypointTrasforms;  // the spots' markers; not read

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool CanPopulate();  // templates and spots to work with (reported once when not)
  void Fill(std::size_t slot);
  void SpawnCharacter(std::size_t slot);  // a random ordinary character into the slot
  bool BossIsDue();
  GameObject* Place(const Template& chosen);  // at a random spot with a random heading, or none
  void WarnOnce(std::uint32_t bit, const std::string& text);

  WarningsOnce warned_;
};
