// The HUD's coin label follows the balance: each frame in which the balance changed writes it once,
// with the balance at the frame's end; a frame without a change writes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/pref_data.h"
#include "engine_fixture.h"
#include "gameplay/coin_label.h"
#include "platform/ui/text.h"

namespace {

class CoinLabelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* object = Make("Coins");
    object->traced = true;
    label = object->AddComponent<Text>();
    object->AddComponent<CoinLabel>();
  }
  std::vector<Json> Writes() const { return Trace("text", "object", "Coins"); }
  Text* label = nullptr;
};

TEST_F(CoinLabelTest, EachFrameWithAChangeWritesTheLabelOnceWithTheFramesLastBalance) {
  PrefData::SetCoins(100);
  Step();
  ASSERT_EQ(Writes().size(), 1u) << "the start shows the stored balance";
  EXPECT_EQ(label->text(), "100");
  Step(3);
  EXPECT_EQ(Writes().size(), 1u) << "no change, no write";
  PrefData::AddCoins(30);
  PrefData::AddCoins(50);
  Step();
  ASSERT_EQ(Writes().size(), 2u) << "two changes in one frame write once";
  EXPECT_EQ(Writes().back()["value"], "180");
  PrefData::SetCoins(180);
  Step();
  EXPECT_EQ(Writes().size(), 3u) << "a write that changes nothing is still shown, as the trace wants";
}

TEST_F(CoinLabelTest, AGoneLabelHearsNothing) {
  Step();
  Destroy(label->gameObject());
  Step();
  PrefData::AddCoins(30);  // would reach a freed label if it still listened
  Step();
  EXPECT_EQ(Writes().size(), 1u);
}

}  // namespace
