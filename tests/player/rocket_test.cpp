// The rocket: its timing from the tap, its aim from the camera, and the advert rule of its uses.
#include <gtest/gtest.h>

#include <string>

#include "game_scene.h"
#include "platform/animation/animator.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"

namespace {

// A tap on the rocket starts a timed sequence: controls and model change at once, the rocket
// leaves at 0.8 s, the normal model and the button return at 1 s, and the reset comes at 1.8 s.
// The tests call ActiveRocket, step to moments just before and after these marks, and compare what
// is shown, enabled or fired. Advert and analytics behaviour is read from the trace, while the
// first-use flag is read from the stored preferences. Repeated shots are spaced 2 s apart so that
// one sequence ends before the next begins.
class RocketTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    MakeBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
    // These become the camera's yaw and pitch in degrees: 200 round and 25 down.
    orbit->mouseX = 200;  // the camera looks away from the world's axes and down a little
    orbit->mouseY = 25;
    Step(10);
  }
  int AdRequests(const std::string& placement) const {
    // Each comparison adds 1 or 0, so other operations on the same placement are passed over.
    int requests = 0;
    for (const Json& line : Trace("ad", "placement", placement)) requests += line["op"] == "request";
    return requests;
  }
  int RocketEvents() const {
    int events = 0;
    for (const Json& line : Trace("analytics", "event", "GameData")) events += line["params"]["Abilitys"] == "RocketAbility";
    return events;
  }
};

TEST_F(RocketTest, TheTapSwitchesModelAndControlsAtOnce) {
  player->ActiveRocket();
  EXPECT_TRUE(Shown(gm->SpecialAttack));
  EXPECT_FALSE(Shown(gm->MainCharacter));
  EXPECT_FALSE(controller->enabled());
  EXPECT_FALSE(player->meleeCombatInput->enabled());
  // The collider stays off longest: the controller and melee input return at 0.8 s, the collider
  // only with the reset.
  EXPECT_FALSE(player->Collider->enabled());
  EXPECT_FALSE(Shown(player->RocketButton));
}

TEST_F(RocketTest, TheRocketLeavesAt08SecondsTheButtonIsBackAt1AndTheResetComesAt18) {
  const double tap = Time::unscaledTime;
  player->ActiveRocket();
  // Each mark is checked 0.02 s before and after, so a step that drifts by more than that fails.
  StepUntil(tap + 0.78);
  EXPECT_TRUE(rockets.empty());
  EXPECT_FALSE(controller->enabled());
  StepUntil(tap + 0.82);
  ASSERT_EQ(rockets.size(), 1u) << "one rocket at 0.8 s";
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(player->meleeCombatInput->enabled());

  StepUntil(tap + 0.98);
  EXPECT_TRUE(Shown(gm->SpecialAttack));
  EXPECT_FALSE(Shown(player->RocketButton));
  StepUntil(tap + 1.02);
  EXPECT_FALSE(Shown(gm->SpecialAttack));
  EXPECT_TRUE(Shown(gm->MainCharacter));
  EXPECT_TRUE(Shown(player->RocketButton));

  // Cleared by hand, so that finding it true after 1.8 s shows the reset set it.
  player->DetectTarget = false;
  StepUntil(tap + 1.78);
  EXPECT_FALSE(player->Collider->enabled());
  EXPECT_FALSE(player->DetectTarget);
  StepUntil(tap + 1.82);
  EXPECT_TRUE(player->Collider->enabled());
  EXPECT_TRUE(player->DetectTarget);
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeWalk");
  EXPECT_EQ(rockets.size(), 1u);
}

TEST_F(RocketTest, WithNoEnemyNearThePlayerAndTheRocketTakeTheirAimFromTheCamera) {
  player->ActiveRocket();
  StepSeconds(0.85);
  ASSERT_EQ(rockets.size(), 1u);
  const Vector3 camera = player->PlayerCamera->eulerAngles();
  EXPECT_NEAR(camera.y, 200, 0.1f);
  EXPECT_NEAR(camera.x, 25, 0.1f);
  const Transform* rocket = rockets[0]->transform();
  // The rocket takes both pitch and yaw from the camera; the player below takes the yaw alone and
  // stays upright.
  EXPECT_LT(AngleBetween(rocket->rotation(), Euler({25, 200, 0})), 0.5f);
  EXPECT_LT(glm::distance(rocket->position(), player->RocketSpawnPoint->position()), 0.2f);
  EXPECT_LT(AngleBetween(player->MainPlayer->rotation(), Euler({0, 200, 0})), 0.5f);
}

TEST_F(RocketTest, WithAnEnemyNearThePlayerFacesItAtTheTap) {
  EnemyAI* enemy = MakeEnemy("Enemy", {4, 0, 0});
  player->EnemyRef = enemy->transform();
  player->ActiveRocket();
  // The enemy lies along +x, and 0.99 allows about 8 degrees off. The camera's yaw of 200 would
  // give about -0.34, so the aim cannot have come from there.
  EXPECT_GT(player->MainPlayer->forward().x, 0.99f);
  // Removed between the tap and the launch, while the shot is still pending.
  Destroy(enemy->gameObject());
  StepSeconds(0.82);
  EXPECT_EQ(rockets.size(), 1u) << "an enemy gone by then only skips the look";
}

TEST_F(RocketTest, TheFirstRocketInAModeIsFreeAndLaterOnesShowTheInterstitial) {
  player->ActiveRocket();
  EXPECT_TRUE(Shown(player->_rocketAdIcon));
  EXPECT_EQ(PrefData::GetFirstUseRocket(), 1);
  // The key ends in the mode's number, here 0.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstUseRocket0"), 1);
  EXPECT_EQ(AdRequests("_RocketFire"), 0);
  EXPECT_EQ(RocketEvents(), 0);

  StepSeconds(2);
  player->ActiveRocket();
  EXPECT_EQ(AdRequests("_RocketFire"), 1);
  EXPECT_EQ(RocketEvents(), 1);
  EXPECT_EQ(PrefData::GetFirstUseRocket(), 1) << "the flag is not counted up further";

  StepSeconds(2);
  // With the flag up, the third shot adds neither an advert request nor an analytics event.
  gm->powers.powerSet.InterBlockRocket = true;
  player->ActiveRocket();
  EXPECT_EQ(AdRequests("_RocketFire"), 1) << "blocked until a rocket hit clears it";
  EXPECT_EQ(RocketEvents(), 1);
}

TEST_F(RocketTest, TheFlagIsPerModeAndTheBadgeIsRestoredAtStart) {
  PrefData::ModeNumber(3);
  player->ActiveRocket();
  EXPECT_EQ(AdRequests("_RocketFire"), 0) << "the first rocket of mode 3 is free too";
  EXPECT_EQ(PlayerPrefs::GetInt("FirstUseRocket3"), 1);

  // This controller has never fired, so its badge can only come from the flag stored for mode 3.
  GameObject* again = Make("Player2");
  auto* second = again->AddComponent<PlayerController>();
  second->_rocketAdIcon = Traced("Badge2", nullptr, false);
  PrefData::ModeNumber(3);
  Step();
  EXPECT_TRUE(Shown(second->_rocketAdIcon));
}

TEST_F(RocketTest, ARocketOnTheWallKeepsTheNormalModelAndTheLockResetIsPostponed) {
  player->CollidedWithWall = true;
  const double lock = Time::unscaledTime;
  player->TargetLock();  // schedules a reset 2 s later
  StepUntil(lock + 1);
  // Tapped 1 s after the lock, this moves the reset from 2 s to 1 + 1.8 = 2.8 s; the checks at 2.2
  // and 2.9 s lie on either side.
  player->ActiveRocket();
  EXPECT_FALSE(Shown(gm->SpecialAttack)) << "on a wall the special-attack model stays hidden";
  EXPECT_TRUE(Shown(gm->MainCharacter));
  StepUntil(lock + 2.2);  // the reset the lock scheduled would have come by now
  EXPECT_FALSE(player->Collider->enabled());
  StepUntil(lock + 2.9);
  EXPECT_TRUE(player->Collider->enabled());
  // The wall flag is still set, so the reset picks the climbing set and not the walking one.
  EXPECT_EQ(animator->runtimeAnimatorController, "FreeClimb");
}

}  // namespace
