// The player's melee attack and the enemies' melee AI, without a navigation mesh.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/melee_combat_input.h"

namespace {

// Covers both sides of melee. The fighter's strike resolves inside Attack, or in the frame that
// sees the key, and hits every live enemy within its arc and reach. The AI works over stepped
// frames: it winds up, then checks its target again when the blow lands. The AI tests never hand
// it a target; they only create an object tagged "Player" that has health.
class MeleeTest : public KitTest {
 protected:
  vMeleeCombatInput* MakeFighter() {
    GameObject* player = Make("Player");
    player->tag = "Player";
    auto* melee = player->AddComponent<vMeleeCombatInput>();
    // Against the enemies' 100 health, 25 per strike makes the number of hits readable: 75 after
    // one, 50 after two.
    melee->attackDamage = 25;
    return melee;
  }
};

TEST_F(MeleeTest, AStrikeHurtsLiveEnemiesInFrontWithinReachOnly) {
  vMeleeCombatInput* melee = MakeFighter();  // faces +z
  vHealthController* inFront = MakeEnemy("InFront", {0, 0, 1.5f});
  vHealthController* aside = MakeEnemy("Aside", {1.2f, 0, 1.2f});
  // Behind is as close as InFront, so only the arc spares it, while Far lies straight ahead and
  // only the reach spares it.
  vHealthController* behind = MakeEnemy("Behind", {0, 0, -1.5f});
  vHealthController* far = MakeEnemy("Far", {0, 0, 6});
  Step();
  melee->Attack();
  EXPECT_FLOAT_EQ(inFront->currentHealth, 75);
  EXPECT_FLOAT_EQ(aside->currentHealth, 75) << "45 degrees off is inside the arc";
  EXPECT_FLOAT_EQ(behind->currentHealth, 100);
  EXPECT_FLOAT_EQ(far->currentHealth, 100);
}

TEST_F(MeleeTest, TheKeyStrikesOncePerCooldownAndNotWhileDisabled) {
  vMeleeCombatInput* melee = MakeFighter();
  vHealthController* enemy = MakeEnemy("Enemy", {0, 0, 1});
  Step();
  Input::PressKey("F");
  Step();
  melee->Attack();  // inside the cooldown
  EXPECT_FLOAT_EQ(enemy->currentHealth, 75);
  // Half a second outlasts the cooldown, so the next strike can fail only because the component is
  // disabled.
  StepSeconds(0.5);
  melee->SetEnabled(false);
  melee->Attack();
  EXPECT_FLOAT_EQ(enemy->currentHealth, 75) << "the rocket switches the attack off";
  melee->SetEnabled(true);
  melee->Attack();
  EXPECT_FLOAT_EQ(enemy->currentHealth, 50);
}

TEST_F(MeleeTest, TheAiStrikesItsTargetEveryIntervalWhileInReachAndStopsWhenDead) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  // The AI is itself a health controller, which is why MakeEnemy can build it and ChangeHealth can
  // kill it later.
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 1});
  ai->attackDamage = 10;
  ai->attackInterval = 1.5f;
  Step();
  EXPECT_TRUE(ai->isAttacking());
  EXPECT_TRUE(ai->isWindingUp());
  EXPECT_FLOAT_EQ(target->currentHealth, 100) << "the first blow is wound up first";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
  // The first blow landed within the first 0.5 s. At 1.9 s the second is not yet due, and by 2.1 s
  // it has landed, which brackets the 1.5 s interval.
  StepSeconds(1.4);
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(target->currentHealth, 80) << "the next one an interval after the first";

  ai->ChangeHealth(0);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(target->currentHealth, 80) << "a dead AI does nothing";
  EXPECT_FALSE(ai->isAttacking());

  // Clearing the flag comes before refilling, as health alone does not revive. The 3 s spent dead
  // outlast the interval, so only a new wind-up delays the next blow.
  ai->isDead = false;
  ai->ChangeHealth(100);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(target->currentHealth, 70) << "revived, it fights again";
}

TEST_F(MeleeTest, AWoundUpBlowMissesATargetThatSteppedAway) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 1});
  Step();
  ASSERT_TRUE(ai->isWindingUp());
  player->transform()->SetPosition({0, 0, 4});  // out of reach before the blow lands
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(target->currentHealth, 100);
  EXPECT_FALSE(ai->isWindingUp());
}

TEST_F(MeleeTest, AnAiRefusedLeaveToAttackKeepsOffAndStrikesNothing) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 1});
  bool leave = false;
  // The callback captures leave by reference, so the test can grant permission later while the AI
  // keeps running.
  ai->mayAttack = [&](const vControlAIMelee&) { return leave; };
  StepSeconds(3);
  EXPECT_TRUE(ai->isCircling());
  EXPECT_FALSE(ai->isAttacking());
  EXPECT_FLOAT_EQ(target->currentHealth, 100);
  leave = true;
  StepSeconds(0.6);
  EXPECT_FALSE(ai->isCircling());
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
}

TEST_F(MeleeTest, AStrikeTurnsTheFighterToTheNearestEnemyRoughlyInFront) {
  vMeleeCombatInput* melee = MakeFighter();  // faces +z
  vHealthController* offToTheRight = MakeEnemy("Right", {2.5f, 0, 1.5f});  // about 60 degrees off, beyond the arc's reach
  vHealthController* behind = MakeEnemy("Behind", {0, 0, -1.2f});         // nearer, but behind: not turned to
  Step();
  melee->Attack();
  const Vector3 facing = melee->transform()->forward();
  // A dot product above 0.99 puts the facing within about 8 degrees of the enemy on the right.
  EXPECT_GT(glm::dot(facing, glm::normalize(Vector3(2.5f, 0, 1.5f))), 0.99f);
  // At 1.2 m this enemy is within reach, but after the turn it lies about 120 degrees off the
  // facing, outside the arc.
  EXPECT_FLOAT_EQ(behind->currentHealth, 100);
  EXPECT_FLOAT_EQ(offToTheRight->currentHealth, 100) << "2.9 m is beyond the 2.2 m reach: turned to, not yet hit";
  EXPECT_GE(melee->lastSwingTime(), 0);
}

TEST_F(MeleeTest, TheAiLeavesADeadTargetAloneAndIgnoresOneOutOfRange) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 40});
  Step();
  EXPECT_FALSE(ai->isAttacking());
  EXPECT_FALSE(ai->isChasing());
  // At 1 m a living target would be struck, so the target's death is the only thing holding the AI
  // back.
  ai->transform()->SetPosition({0, 0, 1});
  target->ChangeHealth(0);
  StepSeconds(2);
  EXPECT_FALSE(ai->isAttacking());
}

}  // namespace
