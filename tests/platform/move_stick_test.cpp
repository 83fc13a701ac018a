// The touch screen's move stick: where a thumb may start it, how far it slides for a full stride,
// the rim that follows a thumb sliding past it, and one finger at a time.
#include <gtest/gtest.h>

#include "platform/input/move_stick.h"

namespace {
constexpr Vector2 kPhone{2400, 1080};

TEST(MoveStickTest, StartsOnlyOnTheLeftAndForOneThumb) {
  MoveStick stick;
  EXPECT_FALSE(stick.Begin(1, {1500, 800}, kPhone));  // the right thumb turns the camera
  EXPECT_TRUE(stick.Begin(2, {300, 800}, kPhone));
  EXPECT_EQ(stick.centre(), Vector2(300, 800));
  EXPECT_FALSE(stick.Begin(3, {200, 700}, kPhone));  // a second finger on the left does not steal it
  EXPECT_FALSE(stick.End(3));
  EXPECT_TRUE(stick.End(2));
  EXPECT_FALSE(stick.held());
  EXPECT_EQ(stick.value(), Vector2(0, 0));
}

TEST(MoveStickTest, TheThumbsOffsetIsTheStick) {
  struct Case {
    Vector2 offset;  // screen pixels from where the thumb landed, y down
    Vector2 stick;   // x right, y forward
  };
  const float rim = kPhone.y * MoveStick::kRadiusShare;
  const Case cases[] = {
      {{0, -rim}, {0, 1}},            // up the screen is forward, a full stride at the rim
      {{rim * 0.5f, 0}, {0.5f, 0}},   // half way right: half a stride
      {{0, rim * 0.05f}, {0, 0}},     // a resting thumb's wobble does not walk
      {{-rim * 3, 0}, {-1, 0}},       // past the rim: still a full stride, no more
  };
  for (const Case& c : cases) {
    MoveStick stick;
    ASSERT_TRUE(stick.Begin(1, {400, 700}, kPhone));
    stick.Move(1, Vector2(400, 700) + c.offset);
    EXPECT_NEAR(stick.value().x, c.stick.x, 1e-4f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick.value().y, c.stick.y, 1e-4f) << c.offset.x << "," << c.offset.y;
  }
}

TEST(MoveStickTest, TheCentreFollowsAThumbPastTheRimSoTurningBackAnswersAtOnce) {
  MoveStick stick;
  const float rim = kPhone.y * MoveStick::kRadiusShare;
  ASSERT_TRUE(stick.Begin(1, {400, 700}, kPhone));
  stick.Move(1, {400 + rim * 3, 700});
  EXPECT_NEAR(glm::length(stick.thumb() - stick.centre()), rim, 1e-3f);
  stick.Move(1, stick.centre() - Vector2(rim, 0));  // back across: a full stride the other way
  EXPECT_NEAR(stick.value().x, -1, 1e-4f);
  stick.Move(2, {0, 0});  // another finger's motion is not the stick's
  EXPECT_NEAR(stick.value().x, -1, 1e-4f);
}
}  // namespace
