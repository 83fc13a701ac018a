// An enemy on the navigation mesh chases the player and hits it through the game's damage rule.
#include <gtest/gtest.h>

#include "platform/kit/melee_combat_input.h"
#include "platform/navigation/nav_mesh.h"
#include "player/game_scene.h"

namespace {

// Lets enemies notice, chase, hit and lose the player on a navigation mesh built from one flat box
// of ground. Each test keeps the same order: ground, level, mesh, and only then the enemies that
// walk on it. After that the world is stepped, and distances, health and isChasing are read
// between steps. NotDamagePlayer switches damage off where a test needs to tell protection from
// other causes or needs the player to outlast a long chase.
class ChaseTest : public GameTest {};

TEST_F(ChaseTest, AnEnemyWalksUpToThePlayerAndEachHitCostsTwoThirdsOfItsDamage) {
  // A box 1 high centred at -0.5 has its top at y = 0, the height the enemy is placed at.
  MakeBox("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Road");
  BuildLevel();
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  EnemyAI* enemy = MakeEnemy("Enemy", {12, 0, 4});
  enemy->attackDamage = 15;
  enemy->attackInterval = 1;
  bool chased = false;
  double firstHit = -1;
  // Bounded to 600 steps so an enemy that never arrives fails the assertion below instead of
  // looping forever. The chasing flag is gathered over all steps, as it need not still be set at
  // the moment of the hit.
  for (int i = 0; i < 600 && firstHit < 0; ++i) {
    Step();
    chased |= enemy->isChasing();
    if (health->currentHealth < 100) firstHit = Time::unscaledTime;
  }
  ASSERT_GT(firstHit, 0) << "the enemy never reached the player";
  EXPECT_TRUE(chased);
  EXPECT_FLOAT_EQ(health->currentHealth, 90) << "15 x 2/3";
  EXPECT_LE(glm::distance(enemy->transform()->position(), player->transform()->position()), enemy->attackRange + 0.05f);
  // The interval is 1 s, so 1.05 s after the first hit leaves room for exactly one more: 90 - 10 =
  // 80.
  StepUntil(firstHit + 1.05);
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "again after the attack interval";

  gm->NotDamagePlayer = true;
  // Two seconds span two attack intervals, enough for a hit to show if protection failed.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "protected";
  // Protection is lifted before the enemy dies, so only its death can explain health that stays at
  // 80.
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
  // 1.5 units from the player, close enough for the melee attack below to reach.
  EnemyAI* enemy = MakeEnemy("Enemy", feet + Vector3(0, 0, 1.5f));
  enemy->maxHealth = 100;
  Step(2);
  const float before = glm::distance(enemy->transform()->position(), feet);
  auto* melee = player->meleeCombatInput.get();
  ASSERT_NE(melee, nullptr);
  // The world is not stepped between the attack and the second measurement, so both the damage and
  // the push have to happen inside this call.
  melee->Attack();
  ASSERT_LT(enemy->currentHealth, 100) << "the hit landed";
  const float after = glm::distance(enemy->transform()->position(), feet);
  // Asks for 80% of the push, which leaves some slack in the distance gained.
  EXPECT_GT(after, before + melee->knockBack * 0.8f) << "pushed back";
}
}  // namespace

namespace {
class GiveUpTest : public GameTest {};

// The chase range says when an enemy notices the player; once after him, it follows him out of
// that range (a step back, a swing of the hook) and gives up only beyond its lose range.
TEST_F(GiveUpTest, AnEnemyFollowsAPlayerWhoLeavesItsChaseRangeUntilHeIsBeyondItsLoseRange) {
  MakeBox("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Road");
  BuildLevel();
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  gm->NotDamagePlayer = true;
  const Vector3 feet = player->transform()->position();
  EnemyAI* noticed = MakeEnemy("Noticed", feet + Vector3(8, 0, 0));
  EnemyAI* unnoticed = MakeEnemy("Unnoticed", feet + Vector3(-20, 0, 0));
  // Both enemies get the same ranges, so only their distance, 8 against 20, decides which one
  // notices the player.
  for (EnemyAI* enemy : {noticed, unnoticed}) {
    enemy->chaseRange = 12;
    enemy->loseRange = 30;
  }
  StepSeconds(0.5);
  ASSERT_TRUE(noticed->isChasing());
  EXPECT_FALSE(unnoticed->isChasing()) << "20 m off, it never noticed him";

  // Measured from where the enemy stands now, since it has moved during the chase. 20 lies between
  // the chase range of 12 and the lose range of 30.
  player->transform()->SetPosition(noticed->transform()->position() + Vector3(0, 0, 20));
  StepSeconds(0.5);
  EXPECT_TRUE(noticed->isChasing()) << "20 m: out of its chase range, not out of its lose range";
  const float before = glm::distance(noticed->transform()->position(), player->transform()->position());
  StepSeconds(1);
  EXPECT_LT(glm::distance(noticed->transform()->position(), player->transform()->position()), before - 1) << "and it closes in";

  player->transform()->SetPosition(feet + Vector3(-35, 0, -35));
  StepSeconds(0.5);
  // The enemy has walked an unknown way, so the distance is checked before the result is blamed on
  // the lose range.
  ASSERT_GT(glm::distance(noticed->transform()->position(), player->transform()->position()), 30);
  EXPECT_FALSE(noticed->isChasing()) << "lost him, beyond its lose range";
  // The same 20 units that kept the chase going earlier must not start a new one: the answer
  // depends on whether the enemy was already chasing.
  player->transform()->SetPosition(noticed->transform()->position() + Vector3(0, 0, 20));
  StepSeconds(0.5);
  EXPECT_FALSE(noticed->isChasing()) << "having lost him, it must notice him again within its chase range";
}
}  // namespace
