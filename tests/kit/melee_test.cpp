// The player's melee attack and the enemies' melee AI, without a navigation mesh.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/melee_combat_input.h"

namespace {

class MeleeTest : public KitTest {
 protected:
  vMeleeCombatInput* MakeFighter() {
    GameObject* player = Make("Player");
    player->tag = "Player";
    auto* melee = player->AddComponent<vMeleeCombatInput>();
    melee->attackDamage = 25;
    return melee;
  }
};

TEST_F(MeleeTest, AStrikeHurtsLiveEnemiesInFrontWithinReachOnly) {
  vMeleeCombatInput* melee = MakeFighter();  // faces +z
  vHealthController* inFront = MakeEnemy("InFront", {0, 0, 1.5f});
  vHealthController* aside = MakeEnemy("Aside", {1.2f, 0, 1.2f});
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
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 1});
  ai->attackDamage = 10;
  ai->attackInterval = 1.5f;
  Step();
  EXPECT_TRUE(ai->isAttacking());
  EXPECT_FLOAT_EQ(target->currentHealth, 90) << "the first strike comes at once";
  StepSeconds(1.4);
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(target->currentHealth, 80);

  ai->ChangeHealth(0);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(target->currentHealth, 80) << "a dead AI does nothing";
  EXPECT_FALSE(ai->isAttacking());

  ai->isDead = false;
  ai->ChangeHealth(100);
  Step();
  EXPECT_FLOAT_EQ(target->currentHealth, 70) << "revived, it fights again";
}

TEST_F(MeleeTest, TheAiLeavesADeadTargetAloneAndIgnoresOneOutOfRange) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 40});
  Step();
  EXPECT_FALSE(ai->isAttacking());
  EXPECT_FALSE(ai->isChasing());
  ai->transform()->SetPosition({0, 0, 1});
  target->ChangeHealth(0);
  StepSeconds(2);
  EXPECT_FALSE(ai->isAttacking());
}

}  // namespace
