// The route guide: the line it draws along the walkable ground, when it redraws, and what it does
// when there is nothing to draw.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "core/layers.h"
#include "gameplay/navmesh_path_draw.h"
#include "navigation/navigation_fixture.h"
#include "platform/engine/assets.h"

namespace {

// Places the guide at x = -10 and its destination at x = 10, with the fixture's wall between them,
// so a correct route has to bend. Both float above the ground, which lets the tests tell a line on
// the ground from one drawn between the objects themselves.
class NavmeshPathDrawTest : public NavigationTest {
 protected:
  static constexpr float kFrameStep = 0.0625f;  // four frames make the 0.25 s interval exactly

  void SetUp() override {
    NavigationTest::SetUp();
    BuildWorld();
    target = Make("Destination");
    target->transform()->SetPosition({10, 1, 0});
    GameObject* object = Make("NavmeshPathDraw");
    object->transform()->SetPosition({-10, 2, 0});
    guide = object->AddComponent<NavmeshPathDraw>();
    guide->destination = target->transform();
    guide->recalculationTime = 0.25f;
  }

  void Frames(int count) { Step(count, kFrameStep); }
  const std::vector<Vector3>& Line() const { return guide->line()->positions; }
  // Counts log lines that contain the text, so a reason logged again at each interval would show
  // as more than one.
  int Warnings(const std::string& part) const {
    int count = 0;
    for (const Json& line : Trace("log")) count += line["text"].get<std::string>().find(part) != std::string::npos;
    return count;
  }
  // Compares x and z with the object above but y with the ground at 0. The tolerance of 0.3 leaves
  // room for the route's ends to sit slightly off the exact point.
  static void ExpectBelow(Vector3 ground, Vector3 above, const char* which) {
    EXPECT_NEAR(ground.x, above.x, 0.3f) << which;
    EXPECT_NEAR(ground.z, above.z, 0.3f) << which;
    EXPECT_NEAR(ground.y, 0, 0.3f) << which << " lies on the ground";
  }

  GameObject* target = nullptr;
  NavmeshPathDraw* guide = nullptr;
};

TEST_F(NavmeshPathDrawTest, TheLineRunsAroundTheWallFromTheGroundBelowItselfToTheGroundBelowTheDestination) {
  Frames(4);
  // A straight route would have just its two ends; a third point proves a turn.
  ASSERT_GE(Line().size(), 3u) << "the wall between the ends makes the route turn";
  ExpectBelow(Line().front(), guide->transform()->position(), "the start");
  ExpectBelow(Line().back(), target->transform()->position(), "the end");
  for (const Vector3& corner : Line()) {
    // The wall covers x from -0.5 to 0.5 and z from -10 to 10, so a corner is clear of it as soon
    // as one of the two coordinates lies outside.
    EXPECT_TRUE(std::fabs(corner.x) > 0.5f || std::fabs(corner.z) > 10) << "no corner inside the wall";
  }
  EXPECT_TRUE(guide->line()->useWorldSpace);
  EXPECT_EQ(guide->line()->material.name, "path_mat");
  EXPECT_EQ(guide->line()->material.color, Material::Load(NavmeshPathDraw::kMaterialResource).color);
  EXPECT_EQ(Warnings("Asset"), 0) << "the material resource ships with the game";
}

TEST_F(NavmeshPathDrawTest, ItRedrawsOnlyEachTimeItsIntervalHasRunAndOnlyWhileAskedAndShown) {
  // Three frames make 0.1875 s, short of the 0.25 s interval; the fourth completes it.
  Frames(3);
  EXPECT_TRUE(Line().empty()) << "nothing before the first interval";
  Frames(1);
  ASSERT_FALSE(Line().empty());

  target->transform()->SetPosition({10, 1, -15});
  // The line must still end at the old destination, as moving the target does not by itself cause
  // a redraw.
  Frames(3);
  ExpectBelow(Line().back(), {10, 0, 0}, "the end before the interval");
  Frames(1);
  ExpectBelow(Line().back(), target->transform()->position(), "the end after the interval");

  guide->recalculatePath = false;
  target->transform()->SetPosition({-15, 1, 15});
  // Eight frames are two full intervals, so a guide that ignored the flag would have redrawn.
  Frames(8);
  ExpectBelow(Line().back(), {10, 0, -15}, "not recalculating");
  guide->recalculatePath = true;
  // Recalculation is switched back on first, so that being hidden is the only thing left that can
  // hold the line still.
  guide->gameObject()->SetActive(false);
  Frames(8);
  ExpectBelow(Line().back(), {10, 0, -15}, "hidden");
  guide->gameObject()->SetActive(true);
  Frames(4);
  ExpectBelow(Line().back(), target->transform()->position(), "shown again");
}

TEST_F(NavmeshPathDrawTest, WithNothingToDrawTheLastLineStaysAndTheReasonIsLoggedOnce) {
  struct Case {
    const char* what;
    void (*spoil)(NavmeshPathDraw* guide, GameObject* target);
    const char* reason;
  };
  const Case cases[] = {
      {"no ground below the destination", [](NavmeshPathDraw*, GameObject* target) { target->transform()->SetPosition({100, 1, 0}); },
       "no ground on groundLayers below the destination"},
      {"no ground on its layers", [](NavmeshPathDraw* guide, GameObject*) { guide->groundLayers = 1 << Layers::Water; },
       "no ground on groundLayers below its own position"},
      {"the destination in the pool, off the walkable ground",
       [](NavmeshPathDraw*, GameObject* target) { target->transform()->SetPosition(kWaterCenter + Vector3(0, 1, 0)); },
       "no walkable route"},
  };
  for (const Case& c : cases) {
    // Rebuilds the world by hand so each case starts with an unspoilt guide and can log its reason
    // afresh. The framework's own TearDown then closes the last world.
    TearDown();
    SetUp();
    Frames(4);
    // A copy, because Line() refers to the live positions and would otherwise be compared with
    // itself.
    const std::vector<Vector3> drawn = Line();
    ASSERT_FALSE(drawn.empty()) << c.what;
    c.spoil(guide, target);
    // Forty frames are 2.5 s, ten intervals that all fail for the same reason, yet one warning is
    // expected.
    Frames(40);
    EXPECT_EQ(Line(), drawn) << c.what;
    EXPECT_EQ(Warnings(c.reason), 1) << c.what;
  }
}

TEST_F(NavmeshPathDrawTest, ACollectedDestinationClearsTheLineWithoutAWarning) {
  Frames(4);
  ASSERT_FALSE(Line().empty());
  // Unlike a destination that cannot be reached, one that is gone empties the line, and this
  // counts as normal play: no warning.
  Destroy(target);
  Frames(10);
  EXPECT_TRUE(Line().empty());
  EXPECT_EQ(Warnings("NavmeshPathDraw"), 0);
}

TEST_F(NavmeshPathDrawTest, AGuideAtThePlayersFeetStartsTheLineUnderThePlayer) {
  GameObject* player = MakePlayerBody({-10, 0, 5});
  // The false keeps the local position instead of the world one; setting it to zero then puts the
  // guide exactly at the player's origin. The player stands at z = 5, away from the guide's usual
  // place, so the start has to follow the parent.
  guide->transform()->SetParent(player->transform(), false);
  guide->transform()->localPosition = Vec3::zero;
  Frames(4);
  ASSERT_FALSE(Line().empty());
  ExpectBelow(Line().front(), {-10, 0, 5}, "the start");
}

}  // namespace
