#pragma once
// Keeps the city stocked with enemies: a fixed number of slots, each bound to a spawn point, and
// a spawn cycle that refills every empty slot once the player has landed: a spawn pass 5 s after
// start and then every 7 s (scaled time). Story mode (mode 1) uses its own slot set and spawn
// points with the same templates. A slot is empty when it holds none or an object that has been
// destroyed; a dead enemy whose object still exists keeps its slot.
//
// Scene errors are reported once each and never read past a list's end: a slot without a spawn
// point is skipped, the bookkeeping lists grow to the slot count, and an empty template list
// spawns nothing. Where the fight ramps with the rank, the rank's row says how many slots are
// filled and gives each enemy made its numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/log/warnings_once.h"

class FightPressure;

class NavMeshTrigger final : public Component {
  COMPONENT(NavMeshTrigger)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr float kFirstPass = 5;       // seconds from start to the first spawn pass
  static constexpr float kCycleRest = 2;       // seconds after a pass before the cycle starts again

  std::vector<Template> SpawnObject;                 // enemy templates, one chosen at random per spawn
  std::vector<Ref<Transform>> SpawnPoints;           // spawn point of each slot
  std::vector<Ref<GameObject>> refSpawnObject;       // the instance last created for each slot
  std::vector<Ref<Transform>> SpawnPointsForOpenWorld;      // story mode's spawn points
  std::vector<Ref<GameObject>> refSpawnObjectForOpenWorld;  // story mode's last instances
  int LimitOfEnemy = 0;                              // number of slots
  std::vector<int> EnemyIndex;                       // slot noted by an idle spawn pass
  std::vector<Ref<GameObject>> SpawnObjectDataHold;  // the live enemy of each slot
  std::vector<Ref<GameObject>> SpawnObjectForOpenWorld;  // the live enemy of each story-mode slot
  bool EnemySpawn = false;                           // set at the start of a pass: it creates nothing
  Ref<FightPressure> pressure;                       // the rank's numbers for each enemy made; none: the template's

  void SpawnEnemy(int index);
  void SpawnEnemyInOpenWorld(int index);

  void Start() override;

 private:
  // The spawn point and bookkeeping lists of one slot set.
  struct SlotSet {
    const char* name;                       // the set's live list, for messages
    const char* pointsName;
    std::uint32_t shortWarning;             // its own "spawn points too short" report
    std::vector<Ref<Transform>>& points;
    std::vector<Ref<GameObject>>& created;
    std::vector<Ref<GameObject>>& live;
  };
  SlotSet Regular();
  SlotSet StoryMode();

  Coroutine SpawnCycle();
  void SpawnPass();
  void Spawn(SlotSet set, int index);
  void FitSlotLists();
  void WarnOnce(std::uint32_t bit, const std::string& text);

  WarningsOnce warned_;
};
