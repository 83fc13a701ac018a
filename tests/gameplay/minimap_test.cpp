// The minimap's data: the streets and the harbour read from the scene, the enemies near the hero,
// every target while the hunt's clock runs, and the city map that holds the game while it is up.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "gameplay/minimap.h"
#include "modes/target_manager.h"
#include "platform/engine/time.h"
#include "platform/kit/control_ai_melee.h"

namespace {
class MinimapTest : public EngineTest {
 protected:
  Minimap* MakeMap() {
    MakeBox("RoadX0", {0, 0.02f, 0}, {400, 0.04f, 10}, "Road");
    MakeBox("Water", {0, 0.05f, 175}, {400, 0.1f, 40}, "Water");
    MakeBox("Building", {25, 10, 25}, {30, 20, 30}, "FreeClimb");
    auto* map = Make("Minimap")->AddComponent<Minimap>();
    Step();
    return map;
  }
  vControlAIMelee* MakeEnemy(Vector3 at) {
    GameObject* enemy = Make("Enemy");
    enemy->tag = "Enemy";
    enemy->transform()->localPosition = at;
    return enemy->AddComponent<vControlAIMelee>();
  }
  static std::size_t CountOf(const Minimap::View& view, Minimap::MarkKind kind) {
    std::size_t n = 0;
    for (const auto& mark : view.marks) n += mark.kind == kind ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(MinimapTest, TheStreetsAndTheWaterAreTheSceneTaggedOnes) {
  const Minimap* map = MakeMap();
  ASSERT_EQ(map->areas().size(), 2u);
  EXPECT_FALSE(map->areas()[0].water);
  EXPECT_TRUE(map->areas()[1].water);
  EXPECT_EQ(map->areas()[0].halfSize, Vector2(200, 5));
  EXPECT_EQ(map->boundsMin(), Vector2(-200, -5));
  EXPECT_EQ(map->boundsMax(), Vector2(200, 195));
}

TEST_F(MinimapTest, EnemiesShowWithinReachAndDuringTheHuntEveryLivingTargetShows) {
  const Minimap* map = MakeMap();
  MakeEnemy({10, 0, 0});
  MakeEnemy({100, 0, 0});
  MakeEnemy({5, 0, 5})->isDead = true;
  Minimap::View view;
  map->Gather(view, 60);
  ASSERT_EQ(view.marks.size(), 1u);
  EXPECT_EQ(view.marks[0].kind, Minimap::MarkKind::Enemy);
  EXPECT_EQ(view.marks[0].at, Vector2(10, 0));

  // The hunt's manager, switched on by hand: its clock runs.
  GameObject* hunt = Make("TargetManager");
  hunt->SetActive(false);
  auto* manager = hunt->AddComponent<ManageTargets::Tavio::TargetManager>();
  manager->timer = true;
  hunt->scene()->Provide(*manager);  // it offers itself only when it wakes
  map->Gather(view, 60);
  EXPECT_EQ(CountOf(view, Minimap::MarkKind::Target), 2u) << "near or far, the living targets";
  EXPECT_EQ(CountOf(view, Minimap::MarkKind::Enemy), 0u);
  manager->timer = false;
  map->Gather(view, 60);
  EXPECT_EQ(CountOf(view, Minimap::MarkKind::Target), 0u) << "before the briefing's Start";
}

TEST_F(MinimapTest, TheCityMapHoldsTheGameUntilItsCloseButton) {
  Minimap* map = MakeMap();
  map->CityMap = Make("CityMap");
  map->CityMap->SetActive(false);
  map->OpenCityMap();
  EXPECT_TRUE(map->CityMap->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  map->CloseCityMap();
  EXPECT_FALSE(map->CityMap->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}
