// The game's layer names and the masks scenes ask by them.
#include <gtest/gtest.h>

#include "core/layers.h"

TEST(LayersTest, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 8);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::GetMask({"Enemy", "Player"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(Layers::GetMask({"Enemy", "Nowhere"}), 1 << 8);
  EXPECT_EQ(kDefaultRaycastLayers & (1 << Layers::IgnoreRaycast), 0);
}
