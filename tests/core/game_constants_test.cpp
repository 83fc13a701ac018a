// The garage's stored choice: read back as it was stored when the items are owned, and never an
// item the player does not own (a store edited by hand, a purchase that was not saved).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/game_constants.h"
#include "engine_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace {

class GameConstantsTest : public EngineTest {
 protected:
  void TearDown() override {
    GameConstants::PlayerNumber = GameConstants::selectedHead = GameConstants::selectedPet = GameConstants::selectedTexture = 0;
    EngineTest::TearDown();
  }
  std::size_t NotOwnedWarnings() const {
    std::size_t n = 0;
    for (const Json& line : Trace("log")) n += line["text"].get<std::string>().find("is not owned") != std::string::npos ? 1 : 0;
    return n;
  }
  static void Choose(int player, int head, int pet) {
    PlayerPrefs::SetInt(GameConstants::ChosenPlayer, player);
    PlayerPrefs::SetInt(GameConstants::ChosenHead, head);
    PlayerPrefs::SetInt(GameConstants::ChosenPet, pet);
  }
};

TEST_F(GameConstantsTest, AnOwnedChoiceIsReadBackAndOneNotOwnedIsTheFirstItem) {
  struct Case {
    const char* name;
    bool owned;
    int player, head, pet;  // expected after loading a stored 3, 2, 1
  };
  const Case cases[] = {{"not owned", false, 0, 0, 0}, {"owned", true, 3, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t warnings = NotOwnedWarnings();
    if (c.owned) {
      for (const char* key : {"Player3", "Player_Heads2", "Player_Pets1"}) PlayerPrefs::SetString(key, "Unlock");
    }
    Choose(3, 2, 1);
    GameConstants::LoadChoice();
    EXPECT_EQ(GameConstants::PlayerNumber, c.player);
    EXPECT_EQ(GameConstants::selectedTexture, c.player);
    EXPECT_EQ(GameConstants::selectedHead, c.head);
    EXPECT_EQ(GameConstants::selectedPet, c.pet);
    EXPECT_EQ(NotOwnedWarnings() - warnings, c.owned ? 0u : 3u);
  }
}

TEST_F(GameConstantsTest, NoPetIsAChoiceAndNothingStoredIsTheFirstOfEach) {
  GameConstants::PlayerNumber = 2;
  GameConstants::LoadChoice();
  EXPECT_EQ(GameConstants::PlayerNumber, 0) << "nothing stored: a fresh install";
  Choose(0, 0, -1);
  GameConstants::LoadChoice();
  EXPECT_EQ(GameConstants::selectedPet, -1);
  // Stored back unchanged, nothing is written again.
  const std::size_t writes = Trace("prefs").size();
  GameConstants::StoreChoice();
  EXPECT_EQ(Trace("prefs").size(), writes);
}

}  // namespace
