// The player's melee attack and the enemies' melee AI, without a navigation mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/render/camera.h"

namespace {

// The player's strike and the AI's blows are both judged here by the health they take away. The
// player strikes at once, by key or through Attack, subject to a cooldown and to being enabled.
// The AI works over frames: it winds up, lands the blow if the target is still in reach, then
// waits out its interval. Tests therefore Step to let Start fill health and the AI decide, and
// pick their waits to fall on either side of those moments.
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
  // This enemy is about 1.7 m away, within reach. The one behind is at 1.5 m, nearer still, so
  // only its direction can spare it, while the far one is spared by distance.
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
  // The key press has already struck during the Step, so this call must be refused: health stays
  // at 75 instead of falling to 50.
  melee->Attack();  // inside the cooldown
  EXPECT_FLOAT_EQ(enemy->currentHealth, 75);
  // Waiting out the cooldown first makes the disabled state the only reason for the next refusal.
  // The strike after enabling again lands at once, so a refused attack starts no cooldown of its
  // own.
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
  EXPECT_TRUE(ai->isWindingUp());
  EXPECT_FLOAT_EQ(target->currentHealth, 100) << "the first blow is wound up first";
  // The first blow lands within this half second. The checks that follow come about 1.9 s and 2.1
  // s after the start, on either side of the second blow, which is due 1.5 s after the first.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
  StepSeconds(1.4);
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(target->currentHealth, 80) << "the next one an interval after the first";

  ai->ChangeHealth(0);
  // Three seconds are two full intervals, so a living AI would have struck again by now.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(target->currentHealth, 80) << "a dead AI does nothing";
  EXPECT_FALSE(ai->isAttacking());

  // The dead flag has to be cleared as well, since raising health alone does not revive. The 0.55
  // s leaves time for a fresh wind-up and one blow, from 80 to 70.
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
  // Reach must be checked again when the blow lands. A check made only at the start of the wind-up
  // would still hurt the target here.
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
  // The lambda reads the local flag by reference, so setting it later changes the answer without
  // assigning mayAttack again.
  ai->mayAttack = [&](const vControlAIMelee&) { return leave; };
  StepSeconds(3);
  EXPECT_TRUE(ai->isCircling());
  EXPECT_FALSE(ai->isAttacking());
  EXPECT_FLOAT_EQ(target->currentHealth, 100);
  leave = true;
  // Long enough to stop circling, wind up and land a single blow of the default damage, 10.
  StepSeconds(0.6);
  EXPECT_FALSE(ai->isCircling());
  EXPECT_FLOAT_EQ(target->currentHealth, 90);
}

// Where the strike turns: the nearest live enemy in any direction; of two about as near, the one
// in the camera's view (the camera looks along +z).
TEST_F(MeleeTest, AStrikeTurnsToTheNearestLiveEnemyInAnyDirection) {
  struct Case {
    const char* what;
    std::vector<Vector3> enemies;  // the first is the one turned to
    bool firstHit;                 // within the 2.2 m reach once turned
  };
  // In the third case the seen enemy is at about 1.61 m and the one behind at 1.5 m, close enough
  // for the view to decide. In the fourth they are at about 1.12 m and 2.5 m, so distance wins
  // although the nearer one is out of view.
  const Case cases[] = {
      {"one behind is turned to and hit", {{0, 0, -1.2f}, {2.5f, 0, 1.5f}}, true},
      {"one beside, beyond the reach: turned to, not yet hit", {{3, 0, 0}}, false},
      {"of two as near, the one the camera sees", {{0.2f, 0, 1.6f}, {0, 0, -1.5f}}, true},
      {"nearer wins over seen", {{-1.0f, 0, -0.5f}, {0, 0, 2.5f}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs between its own SetUp and TearDown, inside the pair the framework calls
    // around the test, because enemies left from one case could be the nearest in the next.
    SetUp();
    GameObject* camera = Make("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    vMeleeCombatInput* melee = MakeFighter();  // faces +z
    std::vector<vHealthController*> enemies;
    for (std::size_t i = 0; i < c.enemies.size(); ++i) enemies.push_back(MakeEnemy("Enemy" + std::to_string(i), c.enemies[i]));
    // At about 0.71 m this one would win every case if the dead were not passed over.
    MakeEnemy("Dead", {0.5f, 0, 0.5f})->ChangeHealth(0);  // the nearest of all, but fallen
    Step();
    melee->Attack();
    // Height is dropped so that only the heading on the ground is compared. A dot product above
    // 0.99 allows about 8 degrees of error.
    Vector3 way = c.enemies[0];
    way.y = 0;
    EXPECT_GT(glm::dot(melee->transform()->forward(), glm::normalize(way)), 0.99f);
    EXPECT_FLOAT_EQ(enemies[0]->currentHealth, c.firstHit ? 75 : 100);
    TearDown();
  }
}

TEST_F(MeleeTest, TheAiLeavesADeadTargetAloneAndIgnoresOneOutOfRange) {
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* target = player->AddComponent<vHealthController>();
  auto* ai = MakeEnemy<vControlAIMelee>("Enemy", {0, 0, 40});
  Step();
  EXPECT_FALSE(ai->isAttacking());
  EXPECT_FALSE(ai->isChasing());
  // The AI now stands at 1 m, where the other tests see it attack, so the target's death is the
  // only thing left to hold it back.
  ai->transform()->SetPosition({0, 0, 1});
  target->ChangeHealth(0);
  StepSeconds(2);
  EXPECT_FALSE(ai->isAttacking());
}

}  // namespace
