// The standing population: slots filled at start at the spots, refilled in the frame after a
// character goes, the story's boss after enough kills, and the scene errors it survives.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine_fixture.h"
#include "core/game_mode.h"
#include "core/power_progress.h"
#include "gameplay/game_manager.h"
#include "platform/engine/random.h"
#include "traffic/population_system.h"

namespace {

// Publishes the rank progress of a GameManager as the scene's PowerProgress service and starts
// each test in OpenWorld. A test configures a PopulationSystem through MakePopulation, steps
// frames, and then compares the population slots with the spawn and log events in the trace.
// Destruction lands at the end of a frame, so replacing a character takes two steps: one empties
// the slot, the next fills it.
class PopulationSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    // Only the kill counter is read: a level manager that never wakes holds it.
    GameObject* level = Make("GameManager");
    // Goes inactive before GameManager is added; in the other order the component would join an
    // active object.
    level->SetActive(false);
    gm = level->AddComponent<GameManager>();
    level->scene()->Provide<PowerProgress>(gm->rankProgress);
  }
  // ModeIndex is static and outlives the test, so a test that picked Story would otherwise hand
  // that mode to whatever runs next.
  void TearDown() override {
    EngineTest::TearDown();
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
  }

  // Captures the name by value, because the template is called long after the argument is gone.
  // The bare object's name is what tells the tests which template was used.
  static Template Named(const std::string& name) {
    return [name](Transform* parent) { return GameObject::Create(name, parent); };
  }

  // Sets every field before the first Step, which is when the slots get filled.
  PopulationSystem* MakePopulation(int size) {
    auto* population = Make("PopulationSystem")->AddComponent<PopulationSystem>();
    population->populationSize = size;
    population->characterTemplates = {Named("Pedestrian"), Named("Jogger"), Named("Worker")};
    population->BossCharacter = Named("Boss");
    population->WaypointCoordinates = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}};
    return population;
  }

  GameManager* gm = nullptr;
};

TEST_F(PopulationSystemTest, EverySlotGetsARandomCharacterAtASpotWithARandomHeading) {
  // A fixed seed keeps the 30 draws the same in each run, so that all three kinds turning up is
  // repeatable.
  Random::InitState(11);
  PopulationSystem* population = MakePopulation(30);
  Step();
  ASSERT_EQ(population->population.size(), 30u);
  std::set<std::string> kinds;
  std::set<int> headings;
  for (const Ref<GameObject>& character : population->population) {
    ASSERT_TRUE(character);
    kinds.insert(character->name());
    const Vector3 at = character->transform()->position();
    EXPECT_TRUE(at == Vector3(10, 0, 0) || at == Vector3(0, 0, 10) || at == Vector3(-10, 0, 0)) << "on a spot";
    const Vector3 forward = character->transform()->forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "turned about the vertical only";
    // Sorts headings into 30-degree buckets. Both the cast and the division truncate toward zero,
    // so 95 gives 3, -95 gives -3, and everything from -29 to 29 shares bucket 0.
    headings.insert(static_cast<int>(glm::degrees(std::atan2(forward.x, forward.z))) / 30);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Pedestrian", "Jogger", "Worker"}));
  EXPECT_GT(headings.size(), 6u) << "headings all round";
  EXPECT_EQ(Trace("spawn", "kind", "character").size(), 30u);
  EXPECT_EQ(population->gameObject()->scene()->Service<PopulationSystem>(), population) << "the scene's traffic finds it";
}

TEST_F(PopulationSystemTest, AGoneCharacterIsReplacedInTheNextFrame) {
  PopulationSystem* population = MakePopulation(4);
  Step();
  Destroy(population->population[2].get());
  Step();  // destroyed at this frame's end
  EXPECT_FALSE(population->population[2]);
  Step();
  ASSERT_TRUE(population->population[2]);
  // Slot 2 was filled twice, at start and after the loss; with the other three slots that makes
  // five spawns.
  EXPECT_EQ(Trace("spawn", "slot", 2).size(), 2u);
  EXPECT_EQ(Trace("spawn").size(), 5u) << "the others are left alone";
}

TEST_F(PopulationSystemTest, OnlyTheStoryModeAboveThreeKillsBringsTheBossAndOnlyIntoTheFirstEmptySlot) {
  struct Case {
    int mode;
    int kills;
    bool boss;
  };
  // Only the first case meets both conditions: three kills is just too few, and nine do not help
  // in another mode.
  for (const Case c : {Case{1, 4, true}, Case{1, 3, false}, Case{0, 9, false}, Case{2, 4, false}}) {
    EventTrace::StartCapture();
    GameMode::ModeIndex = GameMode::FromNumber(c.mode);
    PopulationSystem* population = MakePopulation(3);
    Step();
    // Raised after the first fill, so the three starting characters are ordinary ones. Two slots
    // are then refilled: 3 + 2 = 5 characters, or 3 + 1 = 4 and a boss, whose coming resets the
    // counter and leaves slot 2 to an ordinary character.
    gm->progression.NextEnemyKillCounter = c.kills;
    Destroy(population->population[0].get());
    Destroy(population->population[2].get());
    Step(2);
    const std::string label = "mode " + std::to_string(c.mode) + ", " + std::to_string(c.kills) + " kills";
    const auto bosses = Trace("spawn", "kind", "boss");
    EXPECT_EQ(bosses.size(), c.boss ? 1u : 0u) << label;
    EXPECT_EQ(Trace("spawn", "kind", "character").size(), c.boss ? 4u : 5u) << label;
    EXPECT_EQ(gm->progression.NextEnemyKillCounter, c.boss ? 0 : c.kills) << label;
    if (c.boss) {
      EXPECT_EQ(bosses[0]["slot"], 0) << label;
      EXPECT_EQ(population->population[0]->name(), "Boss");
      EXPECT_EQ(Trace("log", "text", "SpawnEnemy : Boss").size(), 1u);
    }
    // The population goes in the same frame as its characters, or it would refill their slots. Its
    // list can still be read here because Destroy waits for the frame's end.
    Destroy(population->gameObject());
    for (const Ref<GameObject>& character : population->population) Destroy(character.get());
    Step();
  }
}

TEST_F(PopulationSystemTest, MissingTemplatesOrSpotsAreReportedOnceAndLeaveNoPopulation) {
  struct Case {
    const char* what;
    void (*spoil)(PopulationSystem*);
    const char* message;
    // Spawn events of any kind expected over the whole case. Without a boss template that is two
    // at start and one refill, so 3.
    std::size_t spawns;
  };
  const Case cases[] = {
      {"no characters", [](PopulationSystem* p) { p->characterTemplates.clear(); }, "characterTemplates is empty", 0},
      {"no spots", [](PopulationSystem* p) { p->WaypointCoordinates.clear(); }, "WaypointCoordinates is empty", 0},
      {"a template that builds nothing", [](PopulationSystem* p) { p->characterTemplates = {Template{}}; }, "builds no object", 1},  // the boss still comes
      {"no boss in the story", [](PopulationSystem* p) { p->BossCharacter = nullptr; }, "BossCharacter is not set", 3},
  };
  GameMode::ModeIndex = GameMode::Mode::Story;
  for (const Case& c : cases) {
    EventTrace::StartCapture();
    PopulationSystem* population = MakePopulation(2);
    c.spoil(population);
    gm->progression.NextEnemyKillCounter = 5;
    Step();
    if (population->population[0]) Destroy(population->population[0].get());
    // Many more frames, so that an error reported on every failed attempt would be counted more
    // than once.
    Step(30);
    int logged = 0;
    for (const Json& line : Trace("log")) logged += line["text"].get<std::string>().find(c.message) != std::string::npos;
    EXPECT_EQ(logged, 1) << c.what;
    EXPECT_EQ(Trace("spawn").size(), c.spawns) << c.what;
    Destroy(population->gameObject());
    for (const Ref<GameObject>& character : population->population) Destroy(character.get());
    Step();
  }
}

}  // namespace
