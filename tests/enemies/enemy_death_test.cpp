// OnEnemyDie: the body freed and flung, the kill counted, 30 coins paid, the rank-up check, the
// first-play count, the free-mode model, and the removal 3.5 s later.
#include <gtest/gtest.h>

#include "platform/render/camera.h"

#include "core/game_constants.h"
#include "core/game_mode.h"
#include "platform/prefs/player_prefs.h"
#include "player/game_scene.h"

namespace {

// Kills enemies through their health and follows what a death sets off: the freed body, the
// counters and coins, the rank, the tutorial and the removal of the object. The level is built in
// SetUp, so the game manager and camera are there before an enemy is made. Counters, coins and
// body flags are read right after the kill, while the fling and the removal need the world to be
// stepped first. Saved values are seeded straight into PlayerPrefs.
class EnemyDeathTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
  }
  // The death is handled inside ChangeHealth, so callers can check its results without a step. A
  // value below zero counts as dead just as 0 does.
  EnemyAI* Kill(EnemyAI* enemy) {
    enemy->ChangeHealth(-1);  // as the laser does
    return enemy;
  }
};

TEST_F(EnemyDeathTest, TheBodyBurnsFallsFreeAndIsFlungAwayFromTheViewIgnoringItsMass) {
  for (const Vector3 at : {Vector3(10, 0, -4), Vector3(-3, 0, -12)}) {  // beside the view, and behind the camera
    SCOPED_TRACE(at.x);
    EnemyAI* enemy = MakeEnemy("Enemy", at);
    // A heavy body makes any influence of mass visible: divided by 50, the expected speed of 5
    // along the ground would be only 0.1.
    enemy->Rb->mass = 50;
    Step();
    // Taken before the kill, while the enemy still stands at its place. The height is dropped
    // before normalising, so the direction lies along the ground.
    Vector3 away = at - Camera::main()->transform()->position();
    away.y = 0;
    away = glm::normalize(away);
    Kill(enemy);
    EXPECT_TRUE(enemy->BurningFire->activeSelf());
    EXPECT_FALSE(enemy->Rb->isKinematic());
    EXPECT_TRUE(enemy->Rb->useGravity());
    EXPECT_EQ(enemy->Rb->constraints(), RigidbodyConstraints::None);
    // With the agent still on, navigation and physics would both try to move the same body.
    EXPECT_FALSE(enemy->navMeshAgent->enabled());
    StepSeconds(0.1);
    // 5 x (50 along the ground away from the camera, 80 up) per second squared for one 0.02 s step, whatever the mass.
    const Vector3 velocity = enemy->Rb->velocity();
    const Vector3 across(velocity.x, 0, velocity.z);
    // 5 x 50 x 0.02 = 5 along the ground.
    EXPECT_NEAR(glm::length(across), 5.0f, 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(across), away), 0.999f);
    // 5 x 80 x 0.02 = 8 upwards, less what gravity takes during the 0.1 s, hence the lower bound
    // of 7.
    EXPECT_GT(velocity.y, 7.0f);
  }
  const auto deaths = Trace("death");
  ASSERT_EQ(deaths.size(), 2u);
  EXPECT_EQ(deaths[0]["object"], "Enemy");
}

TEST_F(EnemyDeathTest, AKillCountsPaysAndTheObjectGoes35SecondsLater) {
  PlayerPrefs::SetInt(PrefData::Coins, 100);
  PlayerPrefs::SetInt(PrefData::EnemykillData, 41);  // earlier levels' kills, loaded at the level start
  EnemyAI* enemy = MakeEnemy("Enemy", {10, 0, 0});
  // A Ref tests false once its object is gone, which a raw pointer could not tell.
  const Ref<GameObject> object = enemy->gameObject();
  Step();
  const double death = Time::unscaledTime;
  Kill(enemy);
  // Counted twice, the total would be 43 and the coins 160.
  Kill(enemy);  // already dead: nothing more
  EXPECT_EQ(gm->progression.TotalEnemysKills, 42);
  EXPECT_EQ(gm->progression.NextEnemyKillCounter, 1);
  EXPECT_EQ(gm->EnemysKilled->text(), "1");
  EXPECT_EQ(gm->TotalEnemysKilled->text(), "42");
  EXPECT_EQ(PrefData::GetCoins(), 130);
  // The two checks sit 0.05 s on either side of the removal at 3.5 s.
  StepUntil(death + 3.45);
  EXPECT_TRUE(object);
  StepUntil(death + 3.55);
  EXPECT_FALSE(object);
}

TEST_F(EnemyDeathTest, TheRankRisesWhenTheTargetIsReachedButNotPastTheLastRank) {
  struct Case {
    int rank;
    int rankAfter;
    int counterAfter;
  };
  // From rank 0 the third kill reaches the target, so the rank becomes 1 and the counter starts
  // over. At rank 7 there is no next rank, so the counter just runs on to 3.
  for (const Case c : {Case{0, 1, 0}, Case{7, 7, 3}}) {
    PlayerPrefs::SetInt(PrefData::PlayerRank, c.rank);
    // Both cases share one game manager, so the first case's count must not carry into the second.
    gm->progression.NextEnemyKillCounter = 0;
    for (int i = 0; i < 3; ++i) Kill(MakeEnemy("Enemy", {5.0f * i, 0, 30}));  // rows need 3 kills
    EXPECT_EQ(PrefData::GetPlayerRank(), c.rankAfter) << "from rank " << c.rank;
    EXPECT_EQ(gm->progression.NextEnemyKillCounter, c.counterAfter) << "from rank " << c.rank;
  }
}

TEST_F(EnemyDeathTest, DuringTheFirstPlayTheFifthKillEndsTheTutorial) {
  // The stored "ok" marks the first play; the fifth kill turns it into "played".
  PlayerPrefs::SetString(GameConstants::First_Time, "ok");
  for (int i = 0; i < 4; ++i) Kill(MakeEnemy("Enemy", {5.0f * i, 0, 30}));
  EXPECT_EQ(gm->tutorial.killCounter, 4);
  EXPECT_EQ(PlayerPrefs::GetString(GameConstants::First_Time), "ok");
  Kill(MakeEnemy("Fifth", {0, 0, 40}));
  EXPECT_EQ(PlayerPrefs::GetString(GameConstants::First_Time), "played");
  EXPECT_TRUE(gm->NotDamagePlayer) << "the success sequence began";
  Kill(MakeEnemy("Sixth", {0, 0, 45}));
  // The tutorial's own count stops at 5 while the overall total goes on to 6.
  EXPECT_EQ(gm->tutorial.killCounter, 5) << "no longer the first play";
  EXPECT_EQ(gm->progression.TotalEnemysKills, 6);
}

TEST_F(EnemyDeathTest, InFreeModeTheEnemyWearsTheOtherModelAndItsKillStillPays) {
  // Chosen before the enemy is made, because the models are already swapped after its first step.
  GameMode::ModeIndex = GameMode::Mode::Free;
  EnemyAI* enemy = MakeEnemy("Enemy", {10, 0, 0});
  enemy->Toilet = Make("Toilet", enemy->transform());
  // Starts hidden, so seeing it active later proves the enemy switched it on.
  enemy->Toilet->SetActive(false);
  enemy->_enemyBodyParts = {Make("Body", enemy->transform()), Make("Head", enemy->transform())};
  Step();
  EXPECT_TRUE(enemy->Toilet->activeSelf());
  for (const auto& part : enemy->_enemyBodyParts) EXPECT_FALSE(part->activeSelf());
  Kill(enemy);
  EXPECT_EQ(gm->progression.TotalEnemysKills, 1);
  EXPECT_EQ(PrefData::GetCoins(), 30);
}

TEST_F(EnemyDeathTest, WithoutAGameManagerTheKillStillPaysAndIsReported) {
  Destroy(gm->gameObject());
  // Lets the removal finish, so that the kill really finds no manager.
  Step();
  Kill(MakeEnemy("Enemy", {10, 0, 0}));
  EXPECT_EQ(PrefData::GetCoins(), 30);
  bool reported = false;
  for (const std::string& line : LogLines()) reported |= line.find("died without a GameManager") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
