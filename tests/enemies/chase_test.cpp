// An enemy on the navigation mesh chases the player and hits it through the game's damage rule.
#include <gtest/gtest.h>

#include "platform/kit/melee_combat_input.h"
#include "platform/navigation/nav_mesh.h"
#include "player/game_scene.h"

namespace {

class ChaseTest : public GameTest {};

TEST_F(ChaseTest, AnEnemyWalksUpToThePlayerAndEachHitCostsTwoThirdsOfItsDamage) {
  MakeBox("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Road");
  BuildLevel();
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  EnemyAI* enemy = MakeEnemy("Enemy", {12, 0, 4});
  enemy->attackDamage = 15;
  enemy->attackInterval = 1;
  bool chased = false;
  double firstHit = -1;
  for (int i = 0; i < 600 && firstHit < 0; ++i) {
    Step();
    chased |= enemy->isChasing();
    if (health->currentHealth < 100) firstHit = Time::unscaledTime;
  }
  ASSERT_GT(firstHit, 0) << "the enemy never reached the player";
  EXPECT_TRUE(chased);
  EXPECT_FLOAT_EQ(health->currentHealth, 90) << "15 x 2/3";
  EXPECT_LE(glm::distance(enemy->transform()->position(), player->transform()->position()), enemy->attackRange + 0.05f);
  StepUntil(firstHit + 1.05);
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "again after the attack interval";

  gm->NotDamagePlayer = true;
  StepSeconds(2);
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "protected";
  gm->NotDamagePlayer = false;
  enemy->ChangeHealth(0);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "the dead do not hit";
}

}  // namespace

namespace {
class KnockBackTest : public GameTest {};

TEST_F(KnockBackTest, AHitPushesALivingEnemyBackAlongTheMesh) {
  MakeBox("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Road");
  BuildLevel();
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  const Vector3 feet = player->transform()->position();
  EnemyAI* enemy = MakeEnemy("Enemy", feet + Vector3(0, 0, 1.5f));
  enemy->maxHealth = 100;
  Step(2);
  const float before = glm::distance(enemy->transform()->position(), feet);
  auto* melee = player->meleeCombatInput.get();
  ASSERT_NE(melee, nullptr);
  melee->Attack();
  ASSERT_LT(enemy->currentHealth, 100) << "the hit landed";
  const float after = glm::distance(enemy->transform()->position(), feet);
  EXPECT_GT(after, before + melee->knockBack * 0.8f) << "pushed back";
}
}  // namespace
