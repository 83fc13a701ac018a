// What the powers do to enemies: the rocket's particle hits, the laser beam's half-second finish
// and the tears' instant kill; each death is counted and paid once.
#include <gtest/gtest.h>

#include "game_scene.h"
#include "core/layers.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "player/apply_tears_force.h"
#include "player/laser_trigger_check.h"
#include "player/missile_controller.h"

namespace {

// Far enough from the player (at the origin) that no enemy chases it.
constexpr float kArena = -40;

// Each test places a power's volume and some enemies on a ground of their own at z = -40, then
// steps time and reads the outcome. Kills are judged from outside: death lines in the trace, coins
// in the preferences and the enemy's isDead flag. The trace and the coins add up over a whole
// test, so tests that loop or kill in stages compare with a count taken beforehand. New objects
// get a step before they are used or moved.
class PowerVolumesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    MakeBox("Ground", {0, -0.5f, kArena}, {60, 1, 60});
  }
  int Deaths() const { return static_cast<int>(Trace("death").size()); }
  int Catches() const { return static_cast<int>(Trace("log", "text", "LeaserHitEnemy").size()); }

  // A rocket at height 1 flying along +x: one particle, as the rig's rocket fires.
  MissileController* MakeRocket(Vector3 at) {
    GameObject* rocket = Make("Rocket");
    rocket->transform()->SetPosition(at);
    rocket->transform()->SetRotation(Euler({0, 90, 0}));
    auto* particles = rocket->AddComponent<ParticleSystem>();
    // At 40 units a second the particle covers the 8 to 10 units to a target in about a quarter of
    // a second, well within the 0.5 s the tests wait.
    particles->startSpeed = 40;
    // No spread, so the shot keeps to the line of the rocket's rotation.
    particles->coneAngle = 0;
    particles->maxParticles = 1;
    particles->collidesWith = Layers::kBesidesPlayer;
    auto* missile = rocket->AddComponent<MissileController>();
    // The count belongs to the fixture and sums over all rockets, so a test that fires a second
    // one sets it back to 0.
    missile->OnCollide.AddListener([this] { ++collides; });
    emitter = particles;
    return missile;
  }
  LaserTriggerCheck* MakeBeam(Vector3 at) {
    // The box reaches 5 to either side along z, from -45 to -35 when centred on the arena, and
    // only 1 to either side along x.
    BoxCollider* volume = MakeBox("LaserBeam", at, {2, 2, 10});
    volume->isTrigger = true;
    return volume->gameObject()->AddComponent<LaserTriggerCheck>();
  }

  // Points into the rocket made last and is not owned here; it must not be used once that rocket
  // is destroyed.
  ParticleSystem* emitter = nullptr;
  int collides = 0;
};

TEST_F(PowerVolumesTest, ARocketHittingAWallStillLiftsTheAdBlockAndRaisesOnCollide) {
  MakeBox("Wall", {10, 2, kArena}, {1, 4, 10});
  MissileController* missile = MakeRocket({0, 1, kArena});
  // Raised by hand, so that finding it lowered shows the hit did it, even on a wall.
  gm->powers.powerSet.InterBlockRocket = true;
  Step();
  emitter->Emit(1);
  StepSeconds(0.5);
  EXPECT_EQ(collides, 1);
  EXPECT_FALSE(gm->powers.powerSet.InterBlockRocket);
  EXPECT_EQ(Deaths(), 0);
  EXPECT_EQ(missile->enemyController, nullptr);
}

TEST_F(PowerVolumesTest, ARocketKillsTheEnemyItHitsAndCountsAnEnemyAlreadyDeadNoMore) {
  for (const bool alreadyDead : {false, true}) {
    SCOPED_TRACE(alreadyDead ? "already dead" : "alive");
    EnemyAI* enemy = MakeEnemy(alreadyDead ? "DeadEnemy" : "Enemy", {8, 0, kArena});
    // Set directly rather than through a kill, so this enemy adds no death line or coins of its
    // own.
    enemy->isDead = alreadyDead;
    MissileController* missile = MakeRocket({0, 1, kArena});
    // Taken anew in each pass, since the first pass's kill stays in the trace and in the purse.
    const int deaths = Deaths();
    const int coins = PrefData::GetCoins();
    collides = 0;
    gm->powers.powerSet.InterBlockRocket = true;
    Step();
    emitter->Emit(1);
    StepSeconds(0.5);
    // A dead enemy still uses up the rocket: the hit is raised and the flag cleared, and only the
    // count and the pay are left out.
    EXPECT_EQ(collides, 1);
    EXPECT_FALSE(gm->powers.powerSet.InterBlockRocket);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(missile->enemyController.get(), enemy);
    EXPECT_EQ(Deaths(), deaths + (alreadyDead ? 0 : 1));
    EXPECT_EQ(PrefData::GetCoins(), coins + (alreadyDead ? 0 : wallet::kCoinsPerKill));
    // Both go before the next pass, whose enemy and rocket stand in the same places.
    Destroy(enemy->gameObject());
    Destroy(missile->gameObject());
    Step();
  }
}

TEST_F(PowerVolumesTest, AnEnemyInTheBeamDiesHalfASecondAfterItIsCaughtEvenIfItLeaves) {
  for (const bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "leaves" : "stays");
    LaserTriggerCheck* beam = MakeBeam({0, 1, kArena});
    EnemyAI* enemy = MakeEnemy("Enemy", {0, 0, kArena});
    const int deaths = Deaths();
    const int catches = Catches();
    for (int frame = 0; frame < 3 && !beam->LinkedWithEnemy; ++frame) Step();  // the first physics step
    ASSERT_TRUE(beam->LinkedWithEnemy);
    // The half second is measured from the frame in which the catch was seen, not from the making
    // of the beam.
    const double caught = Time::unscaledTime;
    EXPECT_EQ(beam->enemyController.get(), enemy);
    // x = 20 is far outside the beam, which ends at x = 1, yet the finish must still come.
    if (leaves) enemy->transform()->SetPosition({20, 0, kArena});
    // The checks at 0.45 and 0.55 s close in on the finish at 0.5 s from both sides.
    StepUntil(caught + 0.45);
    EXPECT_FALSE(enemy->isDead);
    StepUntil(caught + 0.55);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_FALSE(beam->LinkedWithEnemy);
    EXPECT_EQ(Catches(), catches + 1) << "one catch, not one per step";
    EXPECT_EQ(Deaths(), deaths + 1);
    Destroy(beam->gameObject());
    Destroy(enemy->gameObject());
    Step();
  }
}

TEST_F(PowerVolumesTest, AnEnemyRemovedWhileItsFinishWaitsEndsTheFinishQuietly) {
  LaserTriggerCheck* beam = MakeBeam({0, 1, kArena});
  EnemyAI* enemy = MakeEnemy("Enemy", {0, 0, kArena});
  for (int frame = 0; frame < 3 && !beam->LinkedWithEnemy; ++frame) Step();
  ASSERT_TRUE(beam->LinkedWithEnemy);
  const int deaths = Deaths();
  Destroy(enemy->gameObject());
  // Twice the finish delay, so a finish still waiting would have run by now against the removed
  // enemy.
  StepSeconds(1);
  EXPECT_FALSE(beam->LinkedWithEnemy);
  EXPECT_EQ(Deaths(), deaths);
}

TEST_F(PowerVolumesTest, EveryEnemyInTheBeamAtOnceDiesEachOnce) {
  MakeBeam({0, 1, kArena});
  // First stands at z = -43 and Second at -37, both inside the beam's reach of -45 to -35.
  EnemyAI* first = MakeEnemy("First", {0, 0, kArena - 3});
  Step();
  StepSeconds(0.2);
  EnemyAI* second = MakeEnemy("Second", {0, 0, kArena + 3});
  const int coins = PrefData::GetCoins();
  // About 0.6 s after the first catch and 0.4 s after the second: past the first finish at 0.5 s,
  // short of the second at 0.7 s.
  StepSeconds(0.4);
  EXPECT_TRUE(first->isDead);
  EXPECT_FALSE(second->isDead) << "caught 0.2 s later";
  StepSeconds(0.2);
  EXPECT_TRUE(second->isDead);
  // More time in the beam, in which the dead enemies must not be caught or paid for again.
  StepSeconds(1);
  EXPECT_EQ(Deaths(), 2);
  EXPECT_EQ(PrefData::GetCoins(), coins + 2 * wallet::kCoinsPerKill);
  EXPECT_EQ(Catches(), 2);
}

TEST_F(PowerVolumesTest, TurningTheBeamOffSparesTheEnemyAndTurningItOnCatchesItAfresh) {
  LaserTriggerCheck* beam = MakeBeam({0, 1, kArena});
  EnemyAI* enemy = MakeEnemy("Enemy", {0, 0, kArena});
  Step();
  StepSeconds(0.2);
  // Switched off 0.2 s after the catch, before the finish is due.
  beam->gameObject()->SetActive(false);
  EXPECT_FALSE(beam->LinkedWithEnemy);
  StepSeconds(1);
  EXPECT_FALSE(enemy->isDead);
  beam->gameObject()->SetActive(true);
  // The wait starts over: 0.6 s covers a whole new half second, and the 0.2 s from before do not
  // count.
  StepSeconds(0.6);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(Deaths(), 1);
}

TEST_F(PowerVolumesTest, TheTearsKillWhatEntersAtOnceAndNothingTwice) {
  GameObject* tears = Make("TearsCircle");
  tears->transform()->SetPosition({0, 1, kArena});
  auto* circle = tears->AddComponent<SphereCollider>();
  circle->isTrigger = true;
  circle->radius = 3;
  auto* force = tears->AddComponent<ApplyTearsForce>();
  EnemyAI* enemy = MakeEnemy("Enemy", {10, 0, kArena});
  EnemyAI* dead = MakeEnemy("DeadEnemy", {-10, 0, kArena});
  dead->isDead = true;
  GameObject* impostor = Make("Impostor");  // tagged as an enemy, without the AI
  impostor->tag = "Enemy";
  impostor->transform()->SetPosition({0, 0, kArena + 10});
  // Kinematic, so it stays where it is put while its collider can still set off the trigger.
  impostor->AddComponent<Rigidbody>()->SetKinematic(true);
  impostor->AddComponent<BoxCollider>();
  // Everyone starts outside the circle of radius 3, so the moves below count as entering it.
  Step();

  enemy->transform()->SetPosition({1, 0, kArena});
  Step();
  EXPECT_TRUE(enemy->isDead) << "in the step it entered";
  EXPECT_EQ(force->enemyController.get(), enemy);
  EXPECT_EQ(Deaths(), 1);

  dead->transform()->SetPosition({-1, 0, kArena});
  impostor->transform()->SetPosition({0, 0, kArena + 1});
  Step();
  EXPECT_EQ(Deaths(), 1) << "an enemy already dead is not counted again";
  // The impostor entered in the same step as the dead enemy; it leads to a log line and not to a
  // death.
  EXPECT_FALSE(Trace("log", "text", "ApplyTearsForce: Impostor is tagged \"Enemy\" but has no melee AI; tag only enemies so").empty());
}

}  // namespace
