// What was earned, counted up on the panel that follows it: a win from the level's start, a
// reward from the panel's opening; nothing said when nothing was earned.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "engine_fixture.h"
#include "frontend/earned_coins.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Checks the earned-coins label from the outside: coins go into the stored balance, a panel opens
// and closes on the deterministic clock, and the texts the label left in the trace are compared
// with what it should have said. Make builds the canvas, a closed panel and its label, then takes
// one step, so coins a test adds come after the component's first frame. Said reads the label's
// texts back in order.
class EarnedCoinsTest : public EngineTest {
 protected:
  EarnedCoins* Make(bool sinceLevelStart) {
    PlayerPrefs::SetInt(PrefData::Coins, 500);  // earlier play's balance
    GameObject* canvas = EngineTest::Make("Canvas");
    GameObject* panel = EngineTest::Make("Panel", canvas->transform());
    panel->SetActive(false);
    GameObject* label = EngineTest::Make("Earned", panel->transform());
    label->traced = true;
    // The component sits on the canvas and not on the panel, so closing the panel does not
    // deactivate it too.
    auto* earned = canvas->AddComponent<EarnedCoins>();
    earned->panel = panel;
    earned->label = label->AddComponent<Text>();
    earned->sinceLevelStart = sinceLevelStart;
    Step();
    return earned;
  }
  std::vector<std::string> Said() const {
    std::vector<std::string> out;
    for (const Json& line : Trace("text", "object", "Canvas/Panel/Earned")) out.push_back(line["value"]);
    return out;
  }
};

TEST_F(EarnedCoinsTest, AWinCountsUpWhatTheLevelBroughtInAFewSteps) {
  EarnedCoins* earned = Make(true);
  // Three additions give one figure, 30 + 30 + 180 = 240, and the 500 held before is left out.
  PrefData::AddCoins(30);
  PrefData::AddCoins(30);
  PrefData::AddCoins(180);
  StepSeconds(1);
  EXPECT_TRUE(Said().empty()) << "nothing until the panel is up";
  earned->panel->SetActive(true);
  StepSeconds(1.5);
  const auto said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_LE(said.size(), static_cast<std::size_t>(EarnedCoins::kSteps));
  EXPECT_EQ(said.back(), "+240 coins");
  EXPECT_NE(said.front(), "+240 coins") << "counted up, not shown at once";
}

TEST_F(EarnedCoinsTest, ARewardCountsFromThePanelsOpeningAndAClosedPanelForgetsIt) {
  EarnedCoins* earned = Make(false);
  PrefData::AddCoins(300);  // before the panel opened: not this panel's
  Step();
  earned->panel->SetActive(true);
  StepSeconds(1);
  EXPECT_TRUE(Said().empty()) << "nothing earned here yet";
  PrefData::AddCoins(1000);  // the video's reward
  StepSeconds(1.5);
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back(), "+1000 coins");
  earned->panel->SetActive(false);
  Step();
  EXPECT_EQ(Said().back(), "");
  // Closing wrote an empty text, which is an entry too, so the size is taken after it.
  const std::size_t before = Said().size();
  earned->panel->SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(Said().size(), before) << "opened again with nothing new, it says nothing";
}

}  // namespace
