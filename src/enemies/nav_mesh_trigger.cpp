/*
 * Fills a list of enemy slots from spawn points on a timed coroutine. Start sizes the lists and
 * starts SpawnCycle, which runs SpawnPass and later clears EnemySpawn. The pass picks the regular
 * or the story set and hands its slots one by one to Spawn, which tests the slot, the rank's
 * limit, the templates and the point before it creates anything. SpawnEnemy and
 * SpawnEnemyInOpenWorld reach the same Spawn directly, without the test that the player has
 * landed.
 */
#include "enemies/nav_mesh_trigger.h"

#include <nlohmann/json.hpp>

#include "core/game_mode.h"
#include "core/level.h"
#include "enemies/enemy_ai.h"
#include "enemies/fight_pressure.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {
// One bit for each kind of fault, so that WarnOnce can tell which were already reported.
// kMissingPoint serves both sets and all indexes: after the first missing point, a second one
// stays silent.
enum Warning : std::uint32_t {
  kNoTemplates = 1u << 0,
  kShortPoints = 1u << 1,
  kShortStoryPoints = 1u << 2,
  kMissingPoint = 1u << 3,
  kBrokenTemplate = 1u << 4,
  kNoGameManager = 1u << 5,
  kBadLimit = 1u << 6,
  kBadIndex = 1u << 7,
};

// A list the spawner writes may be shorter than the slots: it grows, keeping what it holds.
void Grow(std::vector<Ref<GameObject>>& list, std::size_t size, const char* name, const std::string& where) {
  if (list.size() >= size) return;
  Debug::LogWarning(where + ": " + name + " has " + std::to_string(list.size()) + " entries for " +
                    std::to_string(size) + " slots; it is lengthened");
  list.resize(size);
}
}  // namespace

void NavMeshTrigger::Start() {
  // Must come before the cycle starts, since the passes index these lists by slot.
  FitSlotLists();
  StartCoroutine(SpawnCycle());
}

// The set holds references to the member lists, so Spawn writes to the members even though it
// takes the set by value.
NavMeshTrigger::SlotSet NavMeshTrigger::Regular() {
  return {"SpawnObjectDataHold", "SpawnPoints", kShortPoints, SpawnPoints, refSpawnObject, SpawnObjectDataHold};
}

NavMeshTrigger::SlotSet NavMeshTrigger::StoryMode() {
  return {"SpawnObjectForOpenWorld", "SpawnPointsForOpenWorld", kShortStoryPoints, SpawnPointsForOpenWorld,
          refSpawnObjectForOpenWorld, SpawnObjectForOpenWorld};
}

void NavMeshTrigger::WarnOnce(std::uint32_t bit, const std::string& text) {
  if (warned_.First(bit)) Debug::LogWarning("NavMeshTrigger on " + gameObject()->Path() + ": " + text);
}

// The slot lists follow LimitOfEnemy, as editing the slot count in the scene makes them do.
void NavMeshTrigger::FitSlotLists() {
  if (LimitOfEnemy < 0) {
    WarnOnce(kBadLimit, "LimitOfEnemy is " + std::to_string(LimitOfEnemy) + "; no slots are kept");
    LimitOfEnemy = 0;
  }
  const auto slots = static_cast<std::size_t>(LimitOfEnemy);
  // These two are cut or lengthened to exactly the slot count, while the lists given to Grow may
  // stay longer.
  EnemyIndex.resize(slots, 0);
  SpawnObjectDataHold.resize(slots);
  const std::string where = "NavMeshTrigger on " + gameObject()->Path();
  Grow(refSpawnObject, slots, "refSpawnObject", where);
  Grow(refSpawnObjectForOpenWorld, slots, "refSpawnObjectForOpenWorld", where);
  Grow(SpawnObjectForOpenWorld, slots, "SpawnObjectForOpenWorld", where);
}

Coroutine NavMeshTrigger::SpawnCycle() {
  while (true) {
    co_await Wait{kFirstPass};
    SpawnPass();
    co_await Wait{kCycleRest};
    // Clearing the hold after the rest limits it to one pass; a hold set during the rest is
    // dropped before the next pass can see it.
    EnemySpawn = false;
  }
}

void NavMeshTrigger::SpawnPass() {
  const Level* level = Service<Level>();
  if (level == nullptr) {
    WarnOnce(kNoGameManager, "no GameManager in the scene; nobody has landed, so nothing spawns");
    return;
  }
  if (!level->IsPlayerLanded()) return;
  const bool storyMode = GameMode::Is(GameMode::Mode::Story);
  const SlotSet set = storyMode ? StoryMode() : Regular();
  // The regular list gives the slot count for both sets, which is why FitSlotLists makes the story
  // list at least as long.
  const int slots = static_cast<int>(SpawnObjectDataHold.size());
  for (int i = 0; i < slots; ++i) {
    if (!EnemySpawn) {
      Spawn(set, i);
      continue;
    }
    // A pass that began held notes the first slot whose enemy stands hidden, and ends there.
    const Ref<GameObject>& held = set.live[i];
    if (held && !held->activeInHierarchy()) {
      EnemySpawn = true;
      if (!storyMode) {
        EnemyIndex[i] = i;
        Debug::Log(std::to_string(i) + "Enemy Index");
      }
      return;
    }
  }
}

void NavMeshTrigger::SpawnEnemy(int index) { Spawn(Regular(), index); }

void NavMeshTrigger::SpawnEnemyInOpenWorld(int index) { Spawn(StoryMode(), index); }

void NavMeshTrigger::Spawn(SlotSet set, int index) {
  // The index may come straight from a binding or a script, so it is tested before anything reads
  // the lists with it.
  if (index < 0 || index >= static_cast<int>(set.live.size())) {
    WarnOnce(kBadIndex, "slot " + std::to_string(index) + " is not one of the " + std::to_string(set.live.size()) +
                            " slots of " + set.name + "; nothing is spawned there");
    return;
  }
  if (set.live[index]) return;  // filled: a destroyed enemy's handle reads as none
  const FightDifficulty* row = pressure && FightPressure::Ramps() ? pressure->Current() : nullptr;
  // With enemiesAround at 4, slots 0 to 3 are filled and slot 4 and up are left empty. An enemy
  // already standing in a higher slot is not removed.
  if (row != nullptr && index >= row->enemiesAround) return;  // fewer about at this rank
  if (SpawnObject.empty()) {
    WarnOnce(kNoTemplates, "SpawnObject has no enemy templates; nothing is spawned");
    return;
  }
  if (index >= static_cast<int>(set.points.size())) {
    WarnOnce(set.shortWarning, std::string(set.pointsName) + " has " + std::to_string(set.points.size()) + " entries for " +
                 std::to_string(set.live.size()) + " slots; the slots past its end stay empty");
    return;
  }
  const Ref<Transform>& point = set.points[index];
  if (!point) {
    WarnOnce(kMissingPoint, std::string(set.pointsName) + "[" + std::to_string(index) + "] is not set or was destroyed; that slot stays empty");
    return;
  }
  const Template& chosen = SpawnObject[Random::Range(0, static_cast<int>(SpawnObject.size()))];
  GameObject* enemy = chosen ? Instantiate(chosen, point->position(), IdentityRotation()) : nullptr;
  if (enemy == nullptr) {
    WarnOnce(kBrokenTemplate, "an entry of SpawnObject builds no object; that spawn is skipped");
    return;
  }
  // An object without an EnemyAI still takes the slot, with its template's own numbers.
  if (EnemyAI* ai = pressure ? enemy->GetComponent<EnemyAI>() : nullptr) pressure->Apply(*ai);
  set.created[index] = enemy;
  // This handle is what marks the slot as filled; created only records the last instance.
  set.live[index] = enemy;
  if (EventTrace::isOpen()) EventTrace::Emit("spawn", {{"object", enemy->Path()}, {"slot", index}});
}

void NavMeshTrigger::RegisterOperations() {
  Operations::Add("SpawnEnemy", &NavMeshTrigger::SpawnEnemy);
  Operations::Add("SpawnEnemyInOpenWorld", &NavMeshTrigger::SpawnEnemyInOpenWorld);
}
