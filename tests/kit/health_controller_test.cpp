// The kit's health: the health-change operation, the damage step and its events, recovery.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace {

// These tests drive a vHealthController through ChangeHealth and TakeDamage, then read
// currentHealth, isDead and the events raised. MakeHealth subscribes to onDead before a test
// touches the controller, so deaths records each death in order, and controllers made in the same
// test share that list. Most tests about damage Step once first, because Start is what fills
// health to its maximum; a value set before that frame has to survive it.
class HealthTest : public KitTest {
 protected:
  vHealthController* MakeHealth() {
    vHealthController* health = MakeEnemy("Target", {0, 0, 0});
    health->onDead.AddListener([this](GameObject* dead) { deaths.push_back(dead); });
    return health;
  }
  std::vector<GameObject*> deaths;
};

TEST_F(HealthTest, ChangeHealthSetsTheValueClampedToTheRange) {
  struct Case {
    float value;
    float expected;
    bool dead;
  };
  // The range here is 0 to the default maximum of 100, so 150 is stored as 100 and -1 as 0. The
  // 0.5 case pins the edge of death: health must reach 0, and a fraction of a point still counts
  // as alive.
  const Case cases[] = {{50, 50, false}, {150, 100, false}, {0, 0, true}, {-1, 0, true}, {0.5f, 0.5f, false}};
  for (const Case& c : cases) {
    vHealthController* health = MakeHealth();
    health->ChangeHealth(c.value);
    EXPECT_FLOAT_EQ(health->currentHealth, c.expected) << "ChangeHealth(" << c.value << ")";
    EXPECT_EQ(health->isDead, c.dead) << "ChangeHealth(" << c.value << ")";
  }
}

TEST_F(HealthTest, DeathIsRaisedOnceWithTheOwnerUntilTheDeadFlagIsCleared) {
  vHealthController* health = MakeHealth();
  health->ChangeHealth(0);
  // Both further blows reach an owner already dead, one through each entry point, and neither may
  // add a second entry to deaths.
  health->ChangeHealth(-1);
  health->TakeDamage({30, nullptr});
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0], health->gameObject());

  // Health alone does not revive: the dead flag stays until it is cleared.
  health->ChangeHealth(100);
  EXPECT_TRUE(health->isDead);
  health->ChangeHealth(0);
  EXPECT_EQ(deaths.size(), 1u);

  // The flag is cleared before health is raised, and ChangeHealth must leave it cleared. The 100
  // damage then takes 100 to 0 and raises onDead a second time.
  health->isDead = false;
  health->ChangeHealth(100);
  EXPECT_FALSE(health->isDead);
  health->TakeDamage({100, nullptr});
  EXPECT_EQ(deaths.size(), 2u) << "a revived owner dies again";
}

TEST_F(HealthTest, NonFiniteValuesLeaveHealthAlone) {
  vHealthController* health = MakeHealth();
  health->ChangeHealth(40);
  // NaN compares false with every number, so clamping alone cannot be relied on to stop it.
  // Infinite damage would otherwise clamp to 0 and kill, which is why 40 must survive both calls.
  health->ChangeHealth(std::numeric_limits<float>::quiet_NaN());
  health->TakeDamage({std::numeric_limits<float>::infinity(), nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 40);
  EXPECT_FALSE(health->isDead);
  EXPECT_FALSE(Trace("log").empty()) << "each refusal is logged";
}

TEST_F(HealthTest, StartFillsHealthToTheMaximumUnlessItWasSetBefore) {
  vHealthController* fresh = MakeHealth();
  fresh->maxHealth = 80;
  vHealthController* hurt = MakeHealth();
  // This value is set before the first frame, so Start must not overwrite 30 with the maximum of
  // 100.
  hurt->ChangeHealth(30);
  Step();
  EXPECT_FLOAT_EQ(fresh->currentHealth, 80);
  EXPECT_FLOAT_EQ(hurt->currentHealth, 30);
}

TEST_F(HealthTest, TheDamageStepRaisesItsEventsInOrder) {
  vHealthController* health = MakeHealth();
  Step();
  std::vector<std::string> order;
  // Each listener records health as it is when called, which shows that onStartReceiveDamage comes
  // before the subtraction and onReceiveDamage after it.
  health->onStartReceiveDamage.AddListener([&](const vDamage&) { order.push_back("start " + std::to_string(int(health->currentHealth))); });
  health->onReceiveDamage.AddListener([&](const vDamage&) { order.push_back("damage " + std::to_string(int(health->currentHealth))); });
  health->onDead.AddListener([&](GameObject*) { order.push_back("dead"); });
  health->TakeDamage({60, nullptr});
  // A hit of 0 raises only the start event, hence "start 40" twice in a row: once for this hit and
  // once for the next. That last hit takes 40 - 60, clamped to 0, and onDead follows
  // onReceiveDamage.
  health->TakeDamage({0, nullptr});
  health->TakeDamage({60, nullptr});
  EXPECT_EQ(order, (std::vector<std::string>{"start 100", "damage 40", "start 40", "start 40", "damage 0", "dead"}));
}

TEST_F(HealthTest, AnImmortalOwnerHearsTheHitButKeepsItsHealth) {
  vHealthController* health = MakeHealth();
  health->isImmortal = true;
  int hits = 0;
  health->onReceiveDamage.AddListener([&](const vDamage&) { ++hits; });
  Step();
  health->TakeDamage({500, nullptr});
  EXPECT_EQ(hits, 1);
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
  EXPECT_TRUE(deaths.empty());
}

TEST_F(HealthTest, TheRuleDecidesWhatAHitTakesAndCanIgnoreItEntirely) {
  vHealthController* health = MakeHealth();
  Step();
  int started = 0;
  health->onStartReceiveDamage.AddListener([&](const vDamage&) { ++started; });
  // The rule is set on the class, not on one controller. It turns 40 into 20, leaving 80, and
  // answers -1 for 90, which drops the hit before onStartReceiveDamage.
  vHealthController::SetDamageRule([](const vHealthController&, float damage) { return damage > 50 ? -1.0f : damage / 2; });
  health->TakeDamage({40, nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 80);
  health->TakeDamage({90, nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 80) << "a result below 0 ignores the hit";
  EXPECT_EQ(started, 1) << "an ignored hit raises nothing";
}

TEST_F(HealthTest, RecoveryResumesAfterTheDelayAndNeverRevives) {
  vHealthController* health = MakeHealth();
  health->healthRecovery = 10;
  health->healthRecoveryDelay = 1;
  Step();
  health->TakeDamage({50, nullptr});
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(health->currentHealth, 50) << "still inside the delay";
  // Three seconds have now passed since the hit, one of them the delay, so two seconds at 10 a
  // second turn 50 into 70. The tolerance absorbs a frame or so at the edge of the delay.
  StepSeconds(2.1);
  EXPECT_NEAR(health->currentHealth, 70, 1.0f);
  StepSeconds(10);
  EXPECT_FLOAT_EQ(health->currentHealth, 100) << "stops at the maximum";

  health->ChangeHealth(0);
  // Three seconds outlast the one second delay, so only death can be what holds health at 0.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(health->currentHealth, 0) << "the dead do not recover";
}

}  // namespace
