// UI rectangles through their parents, hit-testing, scroll views and line points.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "world_fixture.h"

namespace {

// The expected numbers below are worked out from this size; a centred rect has its middle at (960,
// 540).
constexpr Vector2 kScreen{1920, 1080};

class RectTransformTest : public WorldTest {
 protected:
  RectTransform* MakeRect(const char* name, Transform* parent = nullptr) {
    return Make(name, parent)->AddComponent<RectTransform>();
  }
};

// Uses EXPECT rather than ASSERT, so one run reports each side that is off, labelled with the
// case.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_FLOAT_EQ(r.x, x) << what;
  EXPECT_FLOAT_EQ(r.y, y) << what;
  EXPECT_FLOAT_EQ(r.width, w) << what;
  EXPECT_FLOAT_EQ(r.height, h) << what;
}

TEST_F(RectTransformTest, RootRectsResolveOnTheScreen) {
  struct Case {
    const char* what;
    // The size is added to the span between the anchors, and the position moves the pivot from its
    // anchor point. With equal anchors the span is zero, so the size is the rect's own.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  // Y grows upwards. Top right corner: x = 1920 - 20 - 200 = 1700, y = 1080 - 10 - 80 = 990.
  // Stretched: width 1920 - 40 = 1880 about the middle at 960 gives x = 20.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
      {"top right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 80}, {1700, 990, 200, 80}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1920, 120}},
  };
  for (const Case& c : cases) {
    RectTransform* r = MakeRect(c.what);
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    ExpectRect(r->ScreenRect(kScreen), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.what);
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheNearestParentRect) {
  // Covers x 100 to 500 and y 200 to 500, the area the button is laid out in.
  RectTransform* panel = MakeRect("Panel");
  panel->anchorMin = {0, 0};
  panel->anchorMax = {0, 0};
  panel->pivot = {0, 0};
  panel->anchoredPosition = {100, 200};
  panel->sizeDelta = {400, 300};
  // It has no rect of its own, so the button's layout must look past it to the panel.
  GameObject* group = Make("Group", panel->transform());  // a plain object between the two rects
  RectTransform* button = MakeRect("Button", group->transform());
  // Anchored along the panel's right edge: the pivot lands at x = 500 - 10 = 490, so the left side
  // is 490 - 50 = 440. The height is 300 - 20 = 280 about y = 350, which puts the bottom at 210.
  button->anchorMin = {1, 0};
  button->anchorMax = {1, 1};
  button->pivot = {1, 0.5f};
  button->anchoredPosition = {-10, 0};
  button->sizeDelta = {50, -20};

  const Rect r = button->ScreenRect(kScreen);
  ExpectRect(r, 440, 210, 50, 280, "right edge of the panel, full height less 20");
  EXPECT_TRUE(r.Contains({440, 210}));
  // The far corner, 440 + 50 and 210 + 280, still counts as inside.
  EXPECT_TRUE(r.Contains({490, 490}));
  EXPECT_FALSE(r.Contains({439.9f, 300}));
  EXPECT_FALSE(r.Contains({460, 491}));
}

TEST_F(RectTransformTest, ScrollViewMovesItsContentWithinTheOverflow) {
  RectTransform* view = MakeRect("HeadsScroll");
  view->sizeDelta = {400, 300};  // centred: x 760..1160, y 390..690
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("HeadsContent", view->transform());
  // Anchor and pivot both sit at the top left, so the content hangs down from the view's top edge
  // at y = 690.
  content->anchorMin = {0, 1};
  content->anchorMax = {0, 1};
  content->pivot = {0, 1};
  content->sizeDelta = {400, 1000};  // 700 px more than the view
  scroll->content = content;
  scroll->horizontal = false;

  scroll->UpdateContent(kScreen);
  // The content's bottom is then at 690 - 1000 = -310, well below the view.
  EXPECT_FLOAT_EQ(content->ScreenRect(kScreen).y + 1000, 690) << "a list starts at its top";

  scroll->Scroll({0, 350}, kScreen);  // dragged up by half the overflow
  // The normalized position runs from 1 at the top to 0 at the end, so 350 of the 700 px leaves
  // 0.5.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0.5f);
  EXPECT_FLOAT_EQ(content->ScreenRect(kScreen).y, 390 - 350);

  scroll->Scroll({900, 5000}, kScreen);  // far past the end; sideways is off
  // The drag is held to the 700 px of overflow: -310 + 700 = 390, where the content's bottom meets
  // the view's. X keeps the view's left edge, 760.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0);
  EXPECT_FLOAT_EQ(content->ScreenRect(kScreen).y, 390);
  EXPECT_FLOAT_EQ(content->ScreenRect(kScreen).x, 760);
}

TEST_F(RectTransformTest, LinePointsGrowShrinkAndRefuseOutOfRange) {
  auto* line = Make("Rope")->AddComponent<LineRenderer>();
  // Emptying the line first means that all four points come from the growth that follows.
  line->SetPositionCount(0);
  line->SetPositionCount(4);
  for (int i = 0; i < 4; ++i) line->SetPosition(i, Vector3(static_cast<float>(i)));
  // Indices 4 and -1 lie just outside 0 to 3. Each call must change nothing and leave one log
  // entry, hence the two counted below.
  line->SetPosition(4, Vector3(9));
  line->SetPosition(-1, Vector3(9));
  ASSERT_EQ(line->positionCount(), 4);
  EXPECT_EQ(line->positions[3], Vector3(3));
  EXPECT_EQ(Trace("log").size(), 2u);
  // A negative count empties the line.
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
