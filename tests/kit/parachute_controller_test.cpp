// The parachute: the enable event, the glide, and the landing with the game's hook before the
// closed event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/parachute_controller.h"

namespace {

// Opens the parachute on a character hanging 30 m above the ground and follows it down. While
// gliding, the parachute holds the character's lockMovement, and landing gives movement and
// gravity back before the game hears of it. The hook and the closed event write to one shared
// list, so comparing that list checks their order and their number together.
class ParachuteTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeGround();
    character = MakeCharacter({0, 30, 0});
    parachute = character->gameObject()->AddComponent<vParachuteController>();
    parachute->tpController = character;
    parachute->onCloseHook = [this] { order.push_back("hook"); };
    parachute->onClosed.AddListener([this] { order.push_back("closed"); });
  }
  vThirdPersonController* character = nullptr;
  vParachuteController* parachute = nullptr;
  std::vector<std::string> order;
};

TEST_F(ParachuteTest, EnablingRaisesTheEventOnlyOnTheWayFromFalseToTrue) {
  int raised = 0;
  parachute->onEnable.AddListener([&] { ++raised; });
  parachute->canUseParachute(true);
  parachute->canUseParachute(true);
  EXPECT_EQ(raised, 1);
  // Switching to false raises nothing itself, but it makes the next true count as a change again.
  parachute->canUseParachute(false);
  parachute->canUseParachute(true);
  EXPECT_EQ(raised, 2);
}

TEST_F(ParachuteTest, EachOpeningRaisesTheOpenedEventOnce) {
  int opened = 0;
  parachute->onOpened.AddListener([&] { ++opened; });
  // A direct call opens the parachute without canUseParachute; that permission matters for the
  // jump key.
  parachute->OpenParachute();
  parachute->OpenParachute();  // already gliding: no second opening
  EXPECT_EQ(opened, 1);
  // The character has to be down before the second opening, since a call during a glide is
  // ignored. Falling 30 m in 14 s needs a little over 2 m/s.
  StepSeconds(14);  // landed
  character->transform()->SetPosition({0, 30, 0});
  StepSeconds(0.1);
  parachute->OpenParachute();
  EXPECT_EQ(opened, 2);
}

TEST_F(ParachuteTest, TheGlideFallsSlowlyAndLandsWithTheHookBeforeTheClosedEvent) {
  parachute->OpenParachute();
  // The first second lets the fall settle at its steady speed. The drop over the next second then
  // equals fallSpeed in metres.
  StepSeconds(1);
  const float height = character->transform()->position().y;
  StepSeconds(1);
  EXPECT_NEAR(height - character->transform()->position().y, parachute->fallSpeed, 0.1f);
  EXPECT_TRUE(character->lockMovement);
  EXPECT_TRUE(order.empty());

  StepSeconds(12);
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "closed"}));
  EXPECT_FALSE(parachute->isUsingParachute);
  EXPECT_FALSE(character->lockMovement) << "the kit's own landing steps come first";
  EXPECT_TRUE(character->body->useGravity());
}

TEST_F(ParachuteTest, TheStickSteersOnlyWhileTheGlideMayMove) {
  parachute->OpenParachute();
  character->input = {1, 0};
  StepSeconds(1);
  EXPECT_NEAR(character->transform()->position().x, 0, 0.05f);
  // The stick was already held over for a second without effect, so the sideways movement comes
  // from this flag alone.
  parachute->canMove = true;
  StepSeconds(1);
  EXPECT_NEAR(character->transform()->position().x, parachute->glideSpeed, 0.5f);
}

TEST_F(ParachuteTest, TheJumpKeyOpensItWhileFallingOnlyWhenItMayBeUsed) {
  Step(5);
  Input::PressKey("Space");
  Step();
  EXPECT_FALSE(parachute->isUsingParachute);
  parachute->canUseParachute(true);
  Input::PressKey("Space");
  Step();
  EXPECT_TRUE(parachute->isUsingParachute);
}

TEST_F(ParachuteTest, SwitchingItOffDropsTheGlideWithoutLanding) {
  parachute->OpenParachute();
  StepSeconds(0.5);
  parachute->SetEnabled(false);
  EXPECT_FALSE(parachute->isUsingParachute);
  EXPECT_FALSE(character->lockMovement);
  // A free fall from under 30 m takes about 2.5 s, so the character has reached the ground by now
  // and the list is still empty.
  StepSeconds(5);
  EXPECT_TRUE(order.empty()) << "no landing hook for a glide that was dropped";
}

}  // namespace
