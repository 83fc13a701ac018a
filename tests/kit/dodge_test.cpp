// The hero's dodge: the dash away from the attacker, the moment in which no blow lands, the rest.
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/dodge.h"

namespace {

class DodgeTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeGround();
    hero = MakeCharacter();
    health = hero->gameObject()->AddComponent<vHealthController>();
    dodge = hero->gameObject()->AddComponent<vDodge>();
    // Lets the hero come to rest on the ground first, because a dodge is refused in the air.
    Settle(hero);
  }
  vThirdPersonController* hero = nullptr;
  vHealthController* health = nullptr;
  vDodge* dodge = nullptr;
};

TEST_F(DodgeTest, TheDashCarriesTheHeroAwayFromTheEnemyWindingUpAndItsBlowMisses) {
  auto* idler = MakeEnemy<vControlAIMelee>("Idler", {-1.2f, 0, 0});
  // The two enemies stand on different axes, so the direction of the dash tells which one was
  // chosen: away from the striker is -z, away from the idler would be +x.
  idler->mayAttack = [](const vControlAIMelee&) { return false; };  // near, but waiting its turn
  auto* striker = MakeEnemy<vControlAIMelee>("Striker", {0, 0, 1.2f});
  Step();
  ASSERT_TRUE(striker->isWindingUp());
  // Goes through the key, while the other tests call Dodge() directly.
  Input::PressKey("Q");
  Step();
  EXPECT_TRUE(dodge->isDashing());
  StepSeconds(0.6);
  const Vector3 at = hero->transform()->position();
  EXPECT_LT(at.z, -2.0f) << "away from the blow, not from the nearer idler";
  EXPECT_NEAR(at.x, 0, 0.3f);
  EXPECT_FALSE(dodge->isDashing());
  EXPECT_FALSE(hero->lockMovement) << "the controller has the body back";
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
}

TEST_F(DodgeTest, NoBlowLandsInTheDodgesMomentEvenInReach) {
  bool heard = false;
  health->onStartReceiveDamage.AddListener([&](const vDamage&) { heard = true; });
  ASSERT_TRUE(dodge->Dodge());
  StepSeconds(0.1);
  // Dealt straight to the health controller, so distance plays no part and only the dodge can stop
  // it.
  health->TakeDamage(vDamage{30, nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
  EXPECT_FALSE(heard) << "a dodged blow raises nothing";
  // Half a second after the dodge began the same blow counts in full: 100 - 30 = 70.
  StepSeconds(0.4);
  health->TakeDamage(vDamage{30, nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 70) << "after the moment, blows land again";
}

TEST_F(DodgeTest, ItRestsBetweenDodgesAndNeverStartsInTheAirOrWhileSomethingElseSteers) {
  ASSERT_TRUE(dodge->Dodge());
  EXPECT_FALSE(dodge->Dodge()) << "resting";
  EXPECT_NEAR(dodge->restLeft(), dodge->restSeconds, 1e-3f);
  StepSeconds(0.6);
  // Half the rest is over after 0.6 s, so the whole takes about 1.2 s; the 0.7 s below brings the
  // total to 1.3 s, just past it.
  EXPECT_NEAR(dodge->restShare(), 0.5f, 0.02f);
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(dodge->restLeft(), 0);
  // The rest has run out by now, so the refusals that follow come from the lock and from the jump,
  // not from resting.
  hero->lockMovement = true;  // climbing or gliding
  EXPECT_FALSE(dodge->Dodge());
  hero->lockMovement = false;
  hero->Jump();
  StepSeconds(0.2);
  ASSERT_FALSE(hero->isGrounded);
  EXPECT_FALSE(dodge->Dodge());
}

TEST_F(DodgeTest, WithNobodyNearItDashesAlongTheStickElseBackwards) {
  hero->input = Vector2(1, 0);  // the stick held right; no camera: world axes
  ASSERT_TRUE(dodge->Dodge());
  StepSeconds(0.3);
  // Released before the second dodge, which must find no direction from the stick.
  hero->input = Vector2(0, 0);
  EXPECT_GT(hero->transform()->position().x, 2.0f);
  // With the 0.3 s above this makes 1.5 s, enough for the rest to end.
  StepSeconds(1.2);
  const float z = hero->transform()->position().z;
  ASSERT_TRUE(dodge->Dodge());
  StepSeconds(0.3);
  EXPECT_LT(hero->transform()->position().z, z - 2.0f) << "facing +z, it dashes back";
}

}  // namespace
