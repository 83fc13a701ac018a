// The revive sequence of AiEnemyRespawnManager.
#include <gtest/gtest.h>

#include "enemies/ai_enemy_respawn_manager.h"
#include "player/game_scene.h"

namespace {

// Checks that an enemy with AiEnemyRespawnManager stands up again 2.2 s after dying. The fixture's
// helper links the two: the enemy's onDead event calls the manager, which waits, restores health
// and moves the enemy to one of its points. Tests then step to either side of the delay and
// inspect the enemy and the player. The respawn points lie far from where the enemies start, so a
// move cannot be missed.
class RespawnTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
  }
  AiEnemyRespawnManager* Reviving(EnemyAI* enemy) {
    auto* respawn = enemy->gameObject()->AddComponent<AiEnemyRespawnManager>();
    respawn->enemy = enemy;
    for (int i = 0; i < 3; ++i) {
      GameObject* point = Make("RespawnPoint" + std::to_string(i));
      point->transform()->SetPosition({50.0f + i, 0, 50});
      respawn->SpawnPoints.push_back(point->transform());
    }
    // The listener belongs to the enemy's event and could run after the manager is gone, so it
    // holds a Ref and tests it before calling.
    const Ref<AiEnemyRespawnManager> handle(respawn);
    enemy->onDead.AddListener([handle](GameObject*) {
      if (handle) handle->RespwanEnemy();
    });
    return respawn;
  }
};

TEST_F(RespawnTest, ADeadEnemyComesBack22SecondsLaterWithFullHealthAtOneOfItsPoints) {
  EnemyAI* enemy = MakeEnemy("Enemy", {10, 0, 0}, false);
  EnemyAI* weak = MakeEnemy("Weak", {-10, 0, 0}, false);
  // Below the 100 that the other enemy comes back with, so this one must be held to its own
  // maximum of 80.
  weak->maxHealth = 80;
  Reviving(enemy);
  Reviving(weak);
  Step();
  const Quaternion facing = enemy->transform()->rotation();
  // Set to true by hand so that the reset at revival can be seen.
  player->DetectTarget = true;
  const double death = Time::unscaledTime;
  enemy->ChangeHealth(0);
  weak->ChangeHealth(0);
  // The checks at 2.15 s and 2.25 s bracket the 2.2 s delay; before it, both the death and the
  // player's detection must still stand.
  StepUntil(death + 2.15);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_TRUE(player->DetectTarget);
  StepUntil(death + 2.25);
  for (EnemyAI* revived : {enemy, weak}) {
    EXPECT_FALSE(revived->isDead);
    const Vector3 at = revived->transform()->position();
    EXPECT_NEAR(at.z, 50, 1e-3f) << revived->gameObject()->name();
    // The points have x = 50, 51 and 52, and any of them may be picked, so only the range is
    // checked.
    EXPECT_GE(at.x, 50);
    EXPECT_LE(at.x, 52);
  }
  EXPECT_FLOAT_EQ(enemy->currentHealth, 100);
  EXPECT_FLOAT_EQ(weak->currentHealth, 80) << "clamped to its maximum";
  EXPECT_LT(AngleBetween(enemy->transform()->rotation(), facing), 1e-3f) << "rotation unchanged";
  EXPECT_FALSE(player->DetectTarget) << "the player's detection is reset";

  // The listener stays registered after a revival, so a second death starts the sequence again
  // from its own moment.
  const double second = Time::unscaledTime;
  enemy->ChangeHealth(0);
  StepUntil(second + 2.3);
  EXPECT_FALSE(enemy->isDead) << "it comes back every time";
}

TEST_F(RespawnTest, WithoutSpawnPointsTheEnemyComesBackWhereItFell) {
  EnemyAI* enemy = MakeEnemy("Enemy", {10, 0, 0}, false);
  // Emptied after the helper has filled it. With nowhere to go, the enemy must still revive, keep
  // x = 10 and leave a log line.
  Reviving(enemy)->SpawnPoints.clear();
  Step();
  enemy->ChangeHealth(0);
  StepSeconds(2.5);
  EXPECT_FALSE(enemy->isDead);
  EXPECT_NEAR(enemy->transform()->position().x, 10, 1e-3f);
  bool reported = false;
  for (const std::string& line : LogLines()) reported |= line.find("has no SpawnPoints") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
