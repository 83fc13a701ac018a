// The spawn cycle: passes 5 s after start and every 7 s after, nothing before landing, empty slots
// refilled at their own spawn point, dead enemies keeping their slot, the story-mode set, the idle
// pass, and the scene errors a spawner must survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_mode.h"
#include "enemies/nav_mesh_trigger.h"
#include "player/game_scene.h"

namespace {

// Steps the world across the spawner's passes and checks which slots fill, when and where. Passes
// come at 5, 12, 19 and 26 s after the start, so tests stop shortly before or after those times.
// The result is read from the captured spawn events, which carry time and slot, and from the
// spawner's own lists. Nothing spawns in a pass until PlayerLanded is set. Warnings are counted as
// log lines, since a scene error must be reported once and not at every pass.
class SpawnTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
  }

  // Templates build a tagged enemy with health, named after the template.
  static Template EnemyTemplate(const std::string& name) {
    // The name is captured by value because the spawner calls the template long after this
    // function has returned.
    return [name](Transform* parent) {
      GameObject* enemy = GameObject::Create(name, parent);
      enemy->tag = "Enemy";
      enemy->AddComponent<vHealthController>();
      return enemy;
    };
  }

  // Slots and the two sets of points are counted separately, so a test can hand the spawner fewer
  // points than slots.
  NavMeshTrigger* MakeSpawner(int slots, int points, int storyPoints) {
    Lifecycle::BeginBatch();
    GameObject* object = Make("NavMeshTrigger");
    auto* spawner = object->AddComponent<NavMeshTrigger>();
    spawner->SpawnObject = {EnemyTemplate("Grunt"), EnemyTemplate("Brute")};
    spawner->LimitOfEnemy = slots;
    for (int i = 0; i < points; ++i) spawner->SpawnPoints.push_back(Point("Point" + std::to_string(i), {10.0f * i, 0, 20}));
    // The story points lie at z = -20 and the others at z = 20, so a position shows which set was
    // used.
    for (int i = 0; i < storyPoints; ++i)
      spawner->SpawnPointsForOpenWorld.push_back(Point("StoryPoint" + std::to_string(i), {10.0f * i, 0, -20}));
    spawner->refSpawnObject.resize(slots);
    spawner->refSpawnObjectForOpenWorld.resize(slots);
    spawner->SpawnObjectForOpenWorld.resize(slots);
    Lifecycle::EndBatch();
    return spawner;
  }
  Transform* Point(const std::string& name, Vector3 at) {
    GameObject* point = Make(name);
    point->transform()->SetPosition(at);
    return point->transform();
  }

  // The spawn events from `since` on, as (time, slot).
  std::vector<std::pair<double, int>> Spawns(double since = 0) const {
    // Only events at or after the given time are kept, which lets a test leave out the passes it
    // has already checked.
    std::vector<std::pair<double, int>> spawns;
    for (const Json& line : Trace("spawn")) {
      if (line["t"].get<double>() >= since) spawns.emplace_back(line["t"].get<double>(), line["slot"].get<int>());
    }
    return spawns;
  }
  int Warnings(const std::string& part) const {
    int found = 0;
    // Each comparison adds 1 or 0, so a line counts once even if it holds the text twice.
    for (const std::string& line : LogLines()) found += line.find(part) != std::string::npos;
    return found;
  }
};

TEST_F(SpawnTest, NothingSpawnsBeforeLandingThenEveryEmptySlotFillsAtTheNextPass) {
  NavMeshTrigger* spawner = MakeSpawner(3, 3, 3);
  Step();
  const double start = Time::unscaledTime;
  StepUntil(start + 12.5);  // passes at 5 and 12 s
  EXPECT_TRUE(Spawns().empty()) << "the player has not landed";
  // Landing falls between two passes and does not start one: the slots wait for the next, at 5 + 7
  // + 7 = 19 s.
  gm->flow.PlayerLanded = true;
  StepUntil(start + 19.1);
  const auto first = Spawns();
  ASSERT_EQ(first.size(), 3u) << "the pass at 19 s fills every slot";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i].second, i);
    EXPECT_NEAR(first[i].first, start + 19, 0.05);
    ASSERT_TRUE(spawner->SpawnObjectDataHold[i]);
    // The second list must point at the very same enemy as the slot.
    EXPECT_EQ(spawner->refSpawnObject[i], spawner->SpawnObjectDataHold[i]);
    EXPECT_LT(glm::distance(spawner->SpawnObjectDataHold[i]->transform()->position(), Vector3(10.0f * i, 0, 20)), 1e-4f);
  }
  EXPECT_TRUE(Spawns(start + 19.5).empty());
}

TEST_F(SpawnTest, ADestroyedEnemyIsReplacedAtItsPointAndADeadOneKeepsItsSlot) {
  NavMeshTrigger* spawner = MakeSpawner(3, 3, 3);
  gm->flow.PlayerLanded = true;
  Step();
  // Read after the first step, as the passes are timed from when the spawner starts.
  const double start = Time::unscaledTime;
  StepUntil(start + 5.1);
  ASSERT_EQ(Spawns().size(), 3u);
  // Kept as a copy, so the slot can later be compared with the enemy it held.
  const Ref<GameObject> dead = spawner->SpawnObjectDataHold[0];
  // Dead, but its object stays in the scene. A slot is judged by whether its object exists, not by
  // health.
  dead->GetComponent<vHealthController>()->ChangeHealth(0);
  Destroy(spawner->SpawnObjectDataHold[1].get());
  // Stops 0.1 s before the pass at 12 s; counting from 5.5 s leaves out the first fill.
  StepUntil(start + 11.9);
  EXPECT_TRUE(Spawns(start + 5.5).empty()) << "nothing between passes";
  StepUntil(start + 12.1);
  const auto refill = Spawns(start + 5.5);
  ASSERT_EQ(refill.size(), 1u) << "only the destroyed slot";
  EXPECT_EQ(refill[0].second, 1);
  EXPECT_LT(glm::distance(spawner->SpawnObjectDataHold[1]->transform()->position(), Vector3(10, 0, 20)), 1e-4f);
  EXPECT_EQ(spawner->SpawnObjectDataHold[0], dead) << "the dead enemy still holds its slot";
  // One pass further on, at 19 s, the dead enemy must still hold slot 0.
  StepUntil(start + 19.1);
  EXPECT_EQ(Spawns(start + 12.5).size(), 0u);
}

TEST_F(SpawnTest, StoryModeFillsItsOwnSlotsAtItsOwnPoints) {
  GameMode::ModeIndex = GameMode::Mode::Story;
  NavMeshTrigger* spawner = MakeSpawner(2, 2, 2);
  gm->flow.PlayerLanded = true;
  Step();
  StepSeconds(5.1);
  ASSERT_EQ(Spawns().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // The ordinary slots stay empty in story mode, although their points are set as well.
    EXPECT_FALSE(spawner->SpawnObjectDataHold[i]);
    ASSERT_TRUE(spawner->SpawnObjectForOpenWorld[i]);
    EXPECT_EQ(spawner->refSpawnObjectForOpenWorld[i], spawner->SpawnObjectForOpenWorld[i]);
    EXPECT_LT(glm::distance(spawner->SpawnObjectForOpenWorld[i]->transform()->position(), Vector3(10.0f * i, 0, -20)), 1e-4f);
    const std::string name = spawner->SpawnObjectForOpenWorld[i]->name();
    EXPECT_TRUE(name == "Grunt" || name == "Brute") << "the same templates";
  }
}

TEST_F(SpawnTest, APassThatBeginsHeldNotesTheFirstHiddenEnemyAndCreatesNothing) {
  NavMeshTrigger* spawner = MakeSpawner(3, 3, 3);
  GameObject* hidden = Make("Hidden");
  hidden->SetActive(false);
  // MakeSpawner does not size this list, so the test has to before it puts an enemy into slot 1.
  spawner->SpawnObjectDataHold.resize(3);
  spawner->SpawnObjectDataHold[1] = hidden;
  // Set by hand before the first pass, so that pass finds the hold already on and only looks
  // through the slots.
  spawner->EnemySpawn = true;
  gm->flow.PlayerLanded = true;
  Step();
  const double start = Time::unscaledTime;
  StepUntil(start + 5.1);
  EXPECT_TRUE(Spawns().empty());
  EXPECT_TRUE(Logged("1Enemy Index"));
  EXPECT_EQ(spawner->EnemyIndex[1], 1);
  // The pass comes at 5 s and the hold ends at 7 s, well before the next pass at 12 s.
  StepUntil(start + 7.1);
  EXPECT_FALSE(spawner->EnemySpawn) << "cleared 2 s after the pass";
  StepUntil(start + 12.1);
  const auto spawns = Spawns();
  // The pass at 12 s runs normally and fills slots 0 and 2. An inactive object still exists, so
  // slot 1 is taken.
  ASSERT_EQ(spawns.size(), 2u) << "the hidden enemy still fills its slot";
  EXPECT_EQ(spawns[0].second, 0);
  EXPECT_EQ(spawns[1].second, 2);
}

TEST_F(SpawnTest, ShortSlotListsAreReportedOnceAndNeverReadPastTheirEnd) {
  NavMeshTrigger* spawner = MakeSpawner(3, 2, 3);
  // A second list made too short, apart from the missing point: this one can be grown, while a
  // slot without a point cannot be filled.
  spawner->refSpawnObject.resize(1);
  gm->flow.PlayerLanded = true;
  Step();
  StepSeconds(12.1);  // two passes
  EXPECT_EQ(Spawns().size(), 2u) << "the slot without a spawn point stays empty";
  EXPECT_FALSE(spawner->SpawnObjectDataHold[2]);
  // Two passes have run by now, so a count of 1 shows the warning is not repeated.
  EXPECT_EQ(Warnings("SpawnPoints has 2 entries for 3 slots"), 1);
  EXPECT_EQ(Warnings("refSpawnObject has 1 entries for 3 slots"), 1);
  // The short list was extended to one entry per slot, so slot 1 could be recorded in it.
  EXPECT_EQ(spawner->refSpawnObject.size(), 3u);
  EXPECT_EQ(spawner->refSpawnObject[1], spawner->SpawnObjectDataHold[1]);
}

TEST_F(SpawnTest, AnEmptyTemplateListOrAGoneSpawnPointSpawnsNothingThereAndSaysSoOnce) {
  NavMeshTrigger* spawner = MakeSpawner(2, 2, 2);
  // Copied before the clear, so the same spawner can be given its templates back below.
  const std::vector<Template> templates = spawner->SpawnObject;
  spawner->SpawnObject.clear();
  gm->flow.PlayerLanded = true;
  Step();
  StepSeconds(12.1);
  EXPECT_TRUE(Spawns().empty());
  EXPECT_EQ(Warnings("SpawnObject has no enemy templates"), 1);

  spawner->SpawnObject = templates;
  Destroy(spawner->SpawnPoints[0]->gameObject());
  // Brings the time to about 26.1 s, so the passes at 19 and 26 s both meet the gone point, yet
  // only one warning may appear.
  StepSeconds(14);
  const auto spawns = Spawns();
  ASSERT_EQ(spawns.size(), 1u);
  // The point of slot 1 is still there, so one bad entry must not stop the rest of the pass.
  EXPECT_EQ(spawns[0].second, 1);
  EXPECT_EQ(Warnings("SpawnPoints[0] is not set or was destroyed"), 1);
}

TEST_F(SpawnTest, SpawnEnemyFillsOnlyAnEmptySlotAndRefusesOneThatIsNotThere) {
  NavMeshTrigger* spawner = MakeSpawner(2, 2, 2);
  Step();
  // Called directly, with no landing and no pass: those conditions belong to the spawn cycle and
  // not to this call.
  spawner->SpawnEnemy(0);
  const Ref<GameObject> first = spawner->SpawnObjectDataHold[0];
  ASSERT_TRUE(first);
  spawner->SpawnEnemy(0);
  // The second call must leave the enemy already in the slot alone.
  EXPECT_EQ(spawner->SpawnObjectDataHold[0], first);
  // 5 lies beyond the two slots and -1 before them. Neither may create an enemy, and together they
  // log one line.
  spawner->SpawnEnemy(5);
  spawner->SpawnEnemyInOpenWorld(-1);
  EXPECT_EQ(Spawns().size(), 1u);
  EXPECT_EQ(Warnings("is not one of the 2 slots"), 1);
  const Json spawn = Trace("spawn")[0];
  // The event names the enemy by its path in the scene and not by its bare name.
  EXPECT_EQ(spawn["object"], first->Path());
}

}  // namespace
