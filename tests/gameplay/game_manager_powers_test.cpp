// The powers the game manager runs: the laser's charge in the physics step, the Hulk and tears
// timelines, the jump camera, the first-use advert rule and the enemy respawn.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "ads/ads_remote_settings.h"
#include "game_manager_scene.h"
#include "core/pref_data.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/third_person_camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/camera_rotation.h"

namespace {

// Counts physics steps, so charge arithmetic can be checked step by step.
class StepCounter final : public Component {
  COMPONENT(StepCounter)
 public:
  // Physics steps and frames need not match, so tests set this to zero and compare the charge with
  // the steps that really ran.
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// Holds the running level for the power tests: open world, launch count 1 and rank 7, so that each
// power can be used at once. SetUp closes the start pop-up, lets a second of play pass and only
// then starts the capture, which keeps the start's adverts out of the counts. Tests then call a
// power on the game manager and move the game clock to just before and just after each change they
// expect.
class PowersTest : public GameManagerTest {
 protected:
  // A returning open-world player with every power, the level's start pop-up closed.
  void SetUp() override {
    GameManagerTest::SetUp();
    StartLevel(0, 1, 7);
    if (Shown(gm->UnlockAbilityPopUp)) gm->DisableAbilityPopUp();
    StepSeconds(1);
    counter = Make("StepCounter")->AddComponent<StepCounter>();
    EventTrace::StartCapture();
  }
  StepCounter* counter = nullptr;
  float Charge() const { return gm->FireBeamCharge->fillAmount(); }
  // A wall straight ahead of the camera, which looks along +z.
  void WallAhead() { MakeBox("Wall", {0, 3, 20}, {40, 20, 1}); }
  bool Interactable(const Ref<GameObject>& button) const { return button->GetComponent<Button>()->interactable; }
};

TEST_F(PowersTest, TheLaserDrainsItsGaugeOnlyWhileItHitsAndStopsWhenEmpty) {
  WallAhead();
  Step();
  gm->AttackFire(true);
  // Reset after firing starts and before the first step, so the count covers just the steps in
  // which the beam is on.
  counter->steps = 0;
  StepSeconds(1.0);
  // Each hitting step takes 0.005: about 50 steps in a second leave roughly 0.75.
  EXPECT_NEAR(Charge(), 1.0f - 0.005f * counter->steps, 1e-4f);
  EXPECT_TRUE(gm->powers.powerSet.fireNow);
  EXPECT_TRUE(gm->FireBeamParticle->activeSelf());
  EXPECT_TRUE(gm->lineRenderer->enabled());
  EXPECT_TRUE(gm->powers.powerSet.Enemy);
  EXPECT_FALSE(gm->powers.powerSet.CheckRefillFireBeam);

  // The limit of 600 frames makes a gauge that does not empty fail the checks below instead of
  // looping forever.
  for (int frame = 0; frame < 600 && gm->powers.powerSet.fireNow; ++frame) Step();
  // A full gauge of 1 divided by 0.005 a step gives 200 steps.
  EXPECT_NEAR(counter->steps, 200, 2) << "about 200 hitting steps empty a full gauge";
  EXPECT_FALSE(gm->powers.powerSet.fireNow) << "an empty gauge ends firing; the player must press again";
  // One refill step adds 0.004 of what is missing, and with an empty gauge that is 0.004 of 1.
  EXPECT_NEAR(Charge(), 0.004f, 1e-4f) << "emptied, and the refill began in the same step";
  EXPECT_FALSE(gm->FireBeamParticle->activeSelf());
  EXPECT_TRUE(gm->powers.powerSet.CheckRefillFireBeam);
}

TEST_F(PowersTest, TheLaserAtTheOpenSkyUsesNoCharge) {
  SceneManager::DestroyObjectNow(GameObject::Find("Ground"));  // nothing left in the beam's way
  gm->AttackFire(true);
  StepSeconds(1.0);
  // An exact comparison, as not even one step may have drained the gauge.
  EXPECT_EQ(Charge(), 1.0f);
  EXPECT_FALSE(gm->lineRenderer->enabled()) << "no hit: the beam keeps the state it had";
}

TEST_F(PowersTest, AfterReleaseTheGaugeRefillsTowardFullWithoutReachingIt) {
  WallAhead();
  gm->FireBeamCharge->SetFillAmount(0.5f);
  // A release without a press before it is enough to start the refill.
  gm->AttackFire(false);
  EXPECT_FALSE(gm->powers.powerSet.Enemy);
  counter->steps = 0;
  StepSeconds(10.0);
  // A fifth of the missing charge per second: 0.004 of it per 0.02 s step.
  EXPECT_NEAR(Charge(), 1.0f - 0.5f * std::pow(1.0f - 0.004f, static_cast<float>(counter->steps)), 1e-4f);
  EXPECT_LT(Charge(), 1.0f);
  // Each step closes only a share of the gap, so the gauge stays below full and the refill stays
  // switched on until the player fires.
  EXPECT_TRUE(gm->powers.powerSet.CheckRefillFireBeam);

  gm->AttackFire(true);  // firing again stops the refill
  Step(3);
  EXPECT_FALSE(gm->powers.powerSet.CheckRefillFireBeam);
}

TEST_F(PowersTest, HulkTimelineAtItsListedInstants) {
  Transform* player = gm->Player->transform();
  gm->ShowHulk();
  EXPECT_TRUE(gm->NotDamagePlayer);
  EXPECT_TRUE(gm->powers.playerAnimator->GetBool("Hulk"));
  EXPECT_TRUE(gm->HulkParticles->activeSelf());
  EXPECT_FALSE(Interactable(gm->Hulkbtn));
  struct Check {
    double at;
    float scale;
    bool pose, immune, button;
  };
  // Instants count from the start of the power, in seconds of play. The rows stand close on either
  // side of a change: 25.4 and 25.8 around the end at 25.5, and 35.4 and 35.6 around the button's
  // return at 35.5.
  const Check checks[] = {
      {0.4, 1.0f, true, true, false},    // before the growth
      {1.6, 1.5f, false, true, false},   // grown; pose and particles off at 1.5
      {25.4, 1.5f, false, true, false},  // still grown and immune
      {25.8, 1.0f, false, false, false}, // shrunk; protection ended with the shrink's start
      {35.4, 1.0f, false, false, false},
      {35.6, 1.0f, false, false, true},  // the button is back
  };
  double now = 0;
  for (const Check& c : checks) {
    // Turns the absolute instants into gaps, for example 1.6 less 0.4 is a step of 1.2 s.
    StepSeconds(c.at - now);
    now = c.at;
    EXPECT_NEAR(player->localScale.x, c.scale, 0.02f) << "at " << c.at;
    EXPECT_EQ(gm->powers.playerAnimator->GetBool("Hulk"), c.pose) << "at " << c.at;
    EXPECT_EQ(gm->NotDamagePlayer, c.immune) << "at " << c.at;
    EXPECT_EQ(Interactable(gm->Hulkbtn), c.button) << "at " << c.at;
  }
}

// What the HUD shows on each timed power's button follows the power's own timeline: running while
// it lasts, resting while its button is off, ready the moment the button is back.
TEST_F(PowersTest, EachTimedPowersButtonShowsItsRunThenItsRestOnTheGamesClock) {
  struct Case {
    const char* name;
    const char* button;
    Ref<GameObject> GameManager::*field;
    void (*use)(GameManager&);
    // Seconds of play: how long the power lasts, then how long its button stays off. A rest of 0
    // means that there is no recharge phase.
    double run, rest;
  } cases[] = {
      {"Hulk", "Hulkbtn", &GameManager::Hulkbtn, [](GameManager& g) { g.ShowHulk(); }, 25.5, 10},
      {"tears", "Tearsbtn", &GameManager::Tearsbtn, [](GameManager& g) { g.ShowTears(); }, 10.5, 10},
      {"high jump", "HighJumpbtn", &GameManager::HighJumpbtn, [](GameManager& g) { g.ShowJumpCamera(); }, 4, 0},
  };
  using Kind = PowerPhase::Kind;
  for (const Case& c : cases) {
    EXPECT_EQ(gm->powers.powerSet.powerTimers.PhaseOf(c.button, Time::time).kind, Kind::Ready) << c.name;
    EXPECT_EQ((gm->*c.field)->name(), c.button) << "the HUD finds the timer by the button's name";
    c.use(*gm);
    const double start = Time::time;
    auto phase = [&] { return gm->powers.powerSet.powerTimers.PhaseOf(c.button, Time::time); };
    // A quarter of the run leaves a share of 0.75; for the Hulk that is 6.375 s gone and about
    // 19.1 s left.
    StepSeconds(c.run * 0.25);
    EXPECT_EQ(phase().kind, Kind::Running) << c.name;
    EXPECT_NEAR(phase().share, 0.75, 0.02) << c.name;
    // Measured against the clock and not the requested time, because stepping by whole frames can
    // overshoot a little.
    EXPECT_NEAR(phase().secondsLeft, c.run - (Time::time - start), 0.02) << c.name;

    Time::SetTimeScale(0);  // under a full-screen ad the count stands still, as the power does
    const PowerPhase held = phase();
    // Longer than what is left of any of the three runs, at most about 19.1 s, so a timer that
    // ignored the pause would have run out.
    StepSeconds(20);
    EXPECT_FLOAT_EQ(phase().secondsLeft, held.secondsLeft) << c.name;
    Time::SetTimeScale(1);

    if (c.rest > 0) {
      // The other three quarters of the run and half the rest; for the Hulk this is 19.125 s and 5
      // s, which ends in the middle of the recharge.
      StepSeconds(c.run * 0.75 + c.rest * 0.5);
      EXPECT_EQ(phase().kind, Kind::Recharging) << c.name;
      EXPECT_NEAR(phase().share, 0.5, 0.02) << c.name;
      EXPECT_FALSE(Interactable(gm->*c.field)) << c.name;
      // Stops 0.1 s before the rest ends, and the next step goes 0.1 s past it, so the timer and
      // the button must change together.
      StepSeconds(c.rest * 0.5 - 0.1);
      EXPECT_EQ(phase().kind, Kind::Recharging) << c.name;
      StepSeconds(0.2);
      EXPECT_TRUE(Interactable(gm->*c.field)) << c.name;
    } else {
      StepSeconds(c.run * 0.75 + 0.1);
      // The jump has no rest to check, so the cleared jump flag marks its end.
      EXPECT_FALSE(gm->powers.PlayerJumped()) << c.name;
    }
    EXPECT_EQ(phase().kind, Kind::Ready) << c.name << ": shown ready exactly when usable again";
  }
}

TEST_F(PowersTest, APauseInTheMiddleHoldsTheTearsTimeline) {
  gm->ShowTears();
  StepSeconds(0.6);
  EXPECT_FALSE(gm->ActionButtons->activeSelf());
  EXPECT_TRUE(gm->TearsCircle->activeSelf());
  StepSeconds(5.0);
  // Seen at 5.6 s of play, when the circle has reached its scale of 6.
  EXPECT_NEAR(gm->TearsCircle->transform()->localScale.x, 6.0f, 1e-3f);

  Time::SetTimeScale(0);
  StepSeconds(30.0);  // paused: nothing moves on
  EXPECT_FALSE(gm->ActionButtons->activeSelf());
  EXPECT_TRUE(gm->NotDamagePlayer);
  Time::SetTimeScale(1);

  StepSeconds(5.0);  // 10.6 s of play
  EXPECT_TRUE(gm->ActionButtons->activeSelf());
  EXPECT_FALSE(gm->TearsCircle->activeSelf());
  EXPECT_FALSE(gm->NotDamagePlayer);
  // The power has ended at 10.5 s, but the button rests for another ten.
  EXPECT_FALSE(Interactable(gm->Tearsbtn));
  StepSeconds(0.3);
  EXPECT_FALSE(gm->TearParticles->activeSelf());
  EXPECT_FALSE(gm->powers.playerAnimator->GetBool("Hulk"));
  // Brings the play time to 20.9 s, past the 20.5 s at which the run and the rest are both over.
  StepSeconds(10.0);
  EXPECT_TRUE(Interactable(gm->Tearsbtn));
}

TEST_F(PowersTest, TheJumpCameraWidensForFourSeconds) {
  auto* orbit = gm->MainPlayerCam->GetComponent<vThirdPersonCamera>();
  // Set by hand, so that the check after four seconds can see the end of the jump camera clear it.
  gm->SetPlayerJumped(true);
  gm->ShowJumpCamera();
  EXPECT_EQ(orbit->CameraStateList()->states[0].fieldOfView, 80);
  StepSeconds(3.9);
  EXPECT_TRUE(gm->powers.PlayerJumped());
  StepSeconds(0.2);
  EXPECT_EQ(orbit->CameraStateList()->states[0].fieldOfView, 60);
  EXPECT_FALSE(gm->powers.PlayerJumped());
}

TEST_F(PowersTest, AnEmptyCameraStateListSkipsTheJumpCamera) {
  // With an empty list there is no first state to widen, so the power must give up before it reads
  // one.
  gm->MainPlayerCam->GetComponent<vThirdPersonCamera>()->ChangeStateList(std::make_shared<vCameraStateList>());
  gm->SetPlayerJumped(true);
  gm->ShowJumpCamera();
  // Longer than the four-second run: a sequence that had started would have cleared the flag by
  // now.
  StepSeconds(5);
  EXPECT_TRUE(gm->powers.PlayerJumped()) << "nothing was started";
  EXPECT_TRUE(LogMentions("no camera state"));
}

TEST_F(PowersTest, TheRotationCameraReplacesTheOrbitCameraAndBack) {
  auto* orbit = gm->MainPlayerCam->GetComponent<vThirdPersonCamera>();
  gm->EnableRotationCamera();
  EXPECT_FALSE(orbit->enabled());
  EXPECT_TRUE(gm->PlayerRotationCam->enabled());
  gm->DisableRotationCamera();
  EXPECT_TRUE(orbit->enabled());
  EXPECT_FALSE(gm->PlayerRotationCam->enabled());
}

// ---- First-use advert rule ----

struct PowerUse {
  const char* name;
  void (*use)(GameManager&);
  int (*counter)();
  Ref<GameObject> GameManager::*badge;
  const char* placement;
};
// Each row gives the call that counts as a use, the getter of its counter, the badge and the
// advert's placement. The jump counts through ads.OnJumpEnd and not through ShowJumpCamera.
const PowerUse kUses[] = {
    {"speed boost", [](GameManager& g) { g.ShowInterstitialOnSprint(); }, &PrefData::GetFirstFlashRun, &GameManager::_sprintAdIcon, "_PlayerSprint"},
    {"Hulk", [](GameManager& g) { g.ShowHulk(); }, &PrefData::GetFirstHulkPower, &GameManager::_hulkAdIcon, "_UseHulkPower"},
    {"tears", [](GameManager& g) { g.ShowTears(); }, &PrefData::GetFirstTearPower, &GameManager::_tearAdIcon, "_UseTearPower"},
    {"jump", [](GameManager& g) { g.ads.OnJumpEnd(); }, &PrefData::GetFirstHighJump, &GameManager::_jumpAdIcon, "_HighJump"},
};

TEST_F(PowersTest, EachPowersFirstUseInAModeIsFreeAndLaterUsesShowAnInterstitial) {
  for (const PowerUse& u : kUses) {
    for (int mode : {0, 3}) {
      // The counters are kept per mode, so the same power has a free use again in mode 3 after
      // mode 0 has spent its own.
      PrefData::ModeNumber(mode);
      // A new capture each round, so the single advert counted below cannot come from another
      // power or mode.
      EventTrace::StartCapture();
      u.use(*gm);
      EXPECT_EQ(u.counter(), 1) << u.name << " mode " << mode;
      EXPECT_TRUE((gm->*u.badge)->activeSelf()) << u.name;
      EXPECT_TRUE(Trace("ad", "placement", u.placement).empty()) << u.name << ": the first use is free";
      // Must outlast the longest power, the Hulk, whose button returns after 35.5 s.
      StepSeconds(40);  // the timed powers' buttons come back
      u.use(*gm);
      EXPECT_EQ(Trace("ad", "placement", u.placement).size(), 1u) << u.name << " mode " << mode;
      StepSeconds(40);
    }
  }
}

TEST_F(PowersTest, WithoutAdIconsTheFirstUseShowsNoBadgeButStillCounts) {
  // Changed in the running level, so the use itself has to look at the setting and not at a value
  // kept from the start.
  AdsSettings().ShowAdIcons = false;
  gm->ShowInterstitialOnSprint();
  EXPECT_FALSE(gm->_sprintAdIcon->activeSelf());
  EXPECT_EQ(PrefData::GetFirstFlashRun(), 1);
}

// ---- Enemy respawn ----

TEST_F(PowersTest, ARespawnedEnemyComesBackAtASpawnPointWithFullHealth) {
  GameObject* body = Make("EnemyBody");
  // The enemy is a child of the body, and the respawn has to move the body, which is why the
  // position is checked there.
  auto* enemy = Make("Enemy", body->transform())->AddComponent<vControlAIMelee>();
  enemy->ChangeHealth(0);
  ASSERT_TRUE(enemy->isDead);
  GameObject* point = Make("Point");
  point->transform()->localPosition = Vector3(30, 0, 30);
  // A single point leaves no choice of place, so the position below can be compared exactly.
  gm->enemySpawnPoints = {{{point->transform()}}};
  gm->StartCoroutine(gm->DelaySpawnEnemy(enemy));
  // 2.9 s and then 3.1 s lie on either side of the three-second delay.
  StepSeconds(2.9);
  EXPECT_TRUE(enemy->isDead);
  StepSeconds(0.2);
  EXPECT_FALSE(enemy->isDead);
  EXPECT_EQ(enemy->currentHealth, 100);
  EXPECT_EQ(body->transform()->position(), Vector3(30, 0, 30));
  EXPECT_TRUE(Logged("RespawnEnemy"));
}

TEST_F(PowersTest, ARespawnOfADestroyedEnemyOrWithoutPointsEndsWithALogLine) {
  GameObject* object = Make("Enemy");
  auto* enemy = object->AddComponent<vControlAIMelee>();
  gm->StartCoroutine(gm->DelaySpawnEnemy(enemy));
  // Destroyed during the wait, so the coroutine has to check the enemy again when it wakes.
  Destroy(object);
  StepSeconds(3.5);
  EXPECT_TRUE(LogMentions("destroyed before"));

  auto* other = Make("Other")->AddComponent<vControlAIMelee>();
  // Here the enemy is alive and only the points are gone, so the second log line comes from a
  // different check than the first.
  gm->enemySpawnPoints.clear();
  gm->StartCoroutine(gm->DelaySpawnEnemy(other));
  StepSeconds(3.5);
  EXPECT_TRUE(LogMentions("no respawn points"));
}

}  // namespace
