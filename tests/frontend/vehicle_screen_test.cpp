// The vehicle screen as the player meets it: upgrades kept for the whole run however often the
// screen is left and opened again, and a locked vehicle that cannot be upgraded.
#include <gtest/gtest.h>

#include <string>

#include "front_end_scene.h"

namespace {

class VehicleScreenTest : public FrontEndTest {
 protected:
  static constexpr const char* kSpeedUpgrade = "Canvas/Stats/speedStat/speedUpgradeButton";
  std::string SpeedLabel() const { return Last("text", "Canvas/Stats/speedStat/speedText").get<std::string>(); }
};

TEST_F(VehicleScreenTest, AnUpgradeIsStillThereWhenThePlayerComesBack) {
  Open(paths::kVehicleSelection);
  const std::string before = SpeedLabel();
  ASSERT_TRUE(Press(kSpeedUpgrade)) << "the first vehicle is unlocked";
  const std::string upgraded = SpeedLabel();
  EXPECT_NE(upgraded, before);
  Open(paths::kCharacterSelection);
  Open(paths::kVehicleSelection);
  EXPECT_EQ(SpeedLabel(), upgraded);
}

TEST_F(VehicleScreenTest, ALockedVehicleCannotBeUpgraded) {
  Open(paths::kVehicleSelection);
  ASSERT_TRUE(Press(paths::kNextBusButton));
  ASSERT_EQ(Last("text", "Canvas/VehicleName"), "Van - Locked");
  const std::string before = SpeedLabel();
  EXPECT_FALSE(Press(kSpeedUpgrade));
  EXPECT_EQ(SpeedLabel(), before);
  // Stepping back to the unlocked one makes its upgrades pressable again.
  ASSERT_TRUE(Press("Canvas/PrevBusButton"));
  EXPECT_TRUE(Press(kSpeedUpgrade));
}

}  // namespace
