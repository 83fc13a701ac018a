// The garage: ownership and the "Locked" / "Selected" labels, browsing with its guard, buying
// against the balance, the heads and pets tabs, the coin videos and the ways out.
#include <gtest/gtest.h>

#include "content/character_looks.h"
#include "front_end_scene.h"
#include "core/pref_data.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Drives the garage screen through its buttons, and through direct calls where a button cannot
// reach, then checks three places: the trace of labels and stage objects, the stored coins and
// ownership, and the static choices that the game plays with. OpenGarage has to come after a test
// has stored its ownership, since it builds the scene and lets the first tile finish rising. The
// item on show (playerIndex, headIndex, petIndex) and the confirmed one (PlayerNumber,
// selectedHead, selectedPet) are separate, and most tests turn on that difference.
class GarageTest : public FrontEndTest {
 protected:
  Garage* OpenGarage(int coins = 0) {
    // Zero writes nothing, so the balance key stays absent as on a fresh install.
    if (coins != 0) PlayerPrefs::SetInt(PrefData::Coins, coins);
    Open(paths::kCharacterSelection);
    StepSeconds(0.3);  // the first tile's rise
    return Find<Garage>();
  }
  static std::string Status(int i) { return "Canvas/_headsPanel/Tile" + std::to_string(i) + "/Status"; }
  Json Shown(const std::string& object) const { return Last("active", object); }
  // Playing is judged by what the player sees: the way on is open when the Next button was last
  // made active. A locked item on show hides it.
  bool Usable() const { return Shown(paths::kNextButton) == true; }
  // Steps the characters forward as a finger would, waiting out each tile's rise.
  void NextCharacter(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      ASSERT_TRUE(Press(paths::kGarageNextButton));
      // The wait outlasts the 0.2 s rise; a press made sooner would be ignored and the index would
      // fall behind the loop.
      StepSeconds(0.25);
    }
  }
};

TEST_F(GarageTest, ANewPlayerOwnsTheFirstCharacterAndSeesThePriceOfTheNext) {
  Garage* garage = OpenGarage();
  EXPECT_EQ(PlayerPrefs::GetString("Player0"), "Unlock");
  EXPECT_EQ(Last("text", Status(0)), "Selected");
  // Character 0 is granted on opening, so the locked ones start at 1.
  for (int i = 1; i < kCharacterCount; ++i) EXPECT_EQ(Last("text", Status(i)), "Locked") << i;
  EXPECT_TRUE(Usable());
  EXPECT_EQ(Shown("Canvas/unlockPanelForVideos"), false);
  EXPECT_EQ(GameConstants::PlayerNumber, 0);

  NextCharacter();
  EXPECT_EQ(Garage::playerIndex, 1);
  EXPECT_EQ(Last("text", Status(1)), "Selected");
  EXPECT_EQ(Last("text", Status(0)), "Unlocked");
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), std::to_string(kCharacterLooks[1].price));
  EXPECT_FALSE(Usable());
  EXPECT_EQ(Shown("Canvas/_lockedText"), true);
  EXPECT_EQ(Shown("GarageStage/Character1"), true);
  EXPECT_EQ(Shown("GarageStage/Character0"), false);
  EXPECT_EQ(GameConstants::PlayerNumber, 0) << "a locked character is not the one that plays";
  // The bars follow the character on show, even a locked one, so its strengths can be compared
  // before buying.
  EXPECT_FLOAT_EQ(garage->_bars[2]->fillAmount(), kCharacterLooks[1].specs[2]);
}

TEST_F(GarageTest, BrowsingStopsAtBothEndsAndTakesOneStepPerTileRise) {
  OpenGarage();
  ASSERT_TRUE(Press(paths::kGarageNextButton));
  ASSERT_TRUE(Press(paths::kGarageNextButton));  // within the 0.2 s rise: ignored
  EXPECT_EQ(Garage::playerIndex, 1);
  StepSeconds(0.25);
  // One step is already taken, so count - 2 more reach the last index: 1 + (count - 2) = count -
  // 1.
  NextCharacter(kCharacterCount - 2);
  EXPECT_EQ(Garage::playerIndex, kCharacterCount - 1);
  EXPECT_EQ(Shown(paths::kGarageNextButton), false);
  Find<Garage>()->NextPlayer();  // a script can still call it on the last one
  StepSeconds(0.25);
  EXPECT_EQ(Garage::playerIndex, kCharacterCount - 1);
  EXPECT_EQ(Last("text", Status(kCharacterCount - 1)), "Selected");
  // From the last index, count - 1 calls reach 0 and the two left over must change nothing. The
  // method is called directly because the button is hidden at the start of the list and could not
  // be pressed there.
  for (int i = 0; i < kCharacterCount + 1; ++i) {
    Find<Garage>()->PrePlayer();
    StepSeconds(0.25);
  }
  EXPECT_EQ(Garage::playerIndex, 0);
  EXPECT_EQ(Shown("Canvas/prev"), false);
}

TEST_F(GarageTest, BuyingWithExactlyThePriceLeavesNothingAndMakesTheCharacterThePlayersOwn) {
  const int price = kCharacterLooks[1].price;
  Garage* garage = OpenGarage(price);
  NextCharacter();
  Transform* tile = garage->_cameraHeadOptions[1]->transform();
  // Taken after the rise has ended. The purchase selects the same tile again, and a rise started a
  // second time would leave it higher than this.
  const float risen = tile->position().y;
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  // The -1 default tells a stored balance of 0 from a missing key, which would also read as 0 with
  // a plain default.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Player1"), "Unlock");
  // Buying a character writes a second key, for its textures, beside its own.
  EXPECT_EQ(PlayerPrefs::GetString("Player_Textures1"), "Unlock");
  EXPECT_EQ(Last("text", "Canvas/currency"), "0");
  EXPECT_EQ(Last("text", Status(1)), "Selected");
  EXPECT_TRUE(Usable());
  EXPECT_EQ(GameConstants::PlayerNumber, 1);
  const auto toasts = Trace("toast");
  ASSERT_EQ(toasts.size(), 1u) << "the purchase says what it got";
  EXPECT_EQ(toasts[0]["text"], std::string(kCharacterLooks[1].name) + " is yours!");
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(tile->position().y, risen) << "no second rise after a purchase";
  // A later visit, even of a later launch, opens on it: the choice is stored.
  EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::ChosenPlayer, -1), 1);
  GameConstants::PlayerNumber = 0;  // a new run of the app
  // PlayerNumber was just put back to 0, so the 1 expected below has to come from the stored
  // choice.
  SceneManager::LoadScene(paths::kCharacterSelection);
  Step(2);
  EXPECT_EQ(Last("text", Status(1)), "Selected");
  EXPECT_EQ(Garage::playerIndex, 1);
  EXPECT_EQ(GameConstants::PlayerNumber, 1);
  EXPECT_TRUE(Shown("GarageStage/Character1"));
  EXPECT_FALSE(Shown("GarageStage/Character0"));
}

TEST_F(GarageTest, TooFewCoinsOffersTheVideosAndChargesNothing) {
  OpenGarage(100);
  Debug::SetLogEnabled(true);  // the ads manager keeps the debug lines off outside debug mode
  NextCharacter();
  // Opening the screen may have asked for this format already, so the test compares with a count
  // taken just before the press.
  const std::size_t mrec = Count("ad", {{"op", "request"}, {"format", "MREC"}});
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 100);
  EXPECT_NE(PlayerPrefs::GetString("Player1"), "Unlock");
  EXPECT_EQ(Shown("Canvas/watchVideoPanel"), true);
  EXPECT_TRUE(Logged("Not Enough Cash"));
  EXPECT_EQ(Count("ad", {{"op", "request"}, {"format", "MREC"}}), mrec + 1);
  EXPECT_EQ(Last("text", "Canvas/currency"), "100");
  EXPECT_FALSE(Usable());

  // The 2000-coin video credits 2000 and closes the offer; the other credits 1000.
  ASSERT_TRUE(Press("Canvas/watchVideoPanel/DoubleButton"));
  EXPECT_EQ(Count("ad", {{"op", "request"}, {"format", "Rewarded"}, {"placement", "DoubleCoins"}}), 1u);
  // Stands for the video having been watched to its end: the reward waiting from the last press is
  // paid now, 100 + 2000 = 2100.
  SceneManager::ActiveService<AdsManager>()->InvokeReward();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 2100);
  EXPECT_EQ(Shown("Canvas/watchVideoPanel"), false);
  // This button lies on the price panel and not on the offer that just closed, so it can still be
  // pressed. Its 1000 makes 2100 + 1000 = 3100.
  ASSERT_TRUE(Press("Canvas/unlockPanelForVideos/CoinsVideoButton"));
  SceneManager::ActiveService<AdsManager>()->InvokeReward();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 3100);
  EXPECT_EQ(Last("text", "Canvas/currency"), "3100");
  // The same button that refused at 100 coins now sells, and takes the price once from 3100.
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 3100 - kCharacterLooks[1].price);
}

TEST_F(GarageTest, AnOwnedCharacterIsNeverChargedAgain) {
  // Stored before the garage opens, so the screen is built with character 1 owned.
  PlayerPrefs::SetString("Player1", "Unlock");
  Garage* garage = OpenGarage(5000);
  NextCharacter();
  // A direct call goes round whatever the screen offers for an owned character, so the refusal
  // must come from BuyPlayer itself.
  garage->BuyPlayer();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 5000);
  EXPECT_TRUE(Logged("is owned already"));
}

TEST_F(GarageTest, HeadsAndPetsShowTheirPricesUntilBoughtAndCharactersShowPlayAgain) {
  Garage* garage = OpenGarage(3000);
  ASSERT_TRUE(Press("Canvas/Tabs/HeadsTab"));
  EXPECT_EQ(Shown("Canvas/_headsPanel"), true);
  EXPECT_TRUE(Usable()) << "head 0 is the character's own";
  ASSERT_TRUE(Press(paths::kGarageNextButton));  // the tab bound the list's buttons to the heads
  EXPECT_EQ(Garage::headIndex, 1);
  EXPECT_EQ(Shown("GarageStage/Head1"), true);
  EXPECT_FALSE(Usable());
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), std::to_string(kHeads[1].price));
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  EXPECT_EQ(PlayerPrefs::GetString("Player_Heads1"), "Unlock");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 3000 - kHeads[1].price);
  EXPECT_TRUE(Usable());
  // Buying also confirms the head, so it is the one that plays without a further press.
  EXPECT_EQ(GameConstants::selectedHead, 1);

  ASSERT_TRUE(Press("Canvas/Tabs/PetsTab"));
  EXPECT_EQ(Shown("Canvas/_petsPanel"), true);
  // Opening the tab puts pet 0 on show although it is not owned. Unlike head 0 it has a price, so
  // playing is held back until it is bought or put away.
  EXPECT_EQ(Shown("GarageStage/Pet0"), true);
  EXPECT_FALSE(Usable());
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), std::to_string(kPets[0].price));
  ASSERT_TRUE(Press("Canvas/_petsPanel/NoPetButton"));
  EXPECT_TRUE(Usable());
  // -1 stands for no pet. It counts as owned, which is why the way on opens again.
  EXPECT_EQ(GameConstants::selectedPet, -1);
  EXPECT_EQ(Shown("GarageStage/Pet0"), false);
  ASSERT_TRUE(Press(paths::kGarageNextButton));  // from no pet to the first
  EXPECT_EQ(Garage::petIndex, 0);
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  EXPECT_EQ(PlayerPrefs::GetString("Player_Pets0"), "Unlock");
  EXPECT_EQ(GameConstants::selectedPet, 0);
  // Buying a pet leaves the head chosen on the other tab alone.
  EXPECT_EQ(GameConstants::selectedHead, 1);

  ASSERT_TRUE(Press("Canvas/Tabs/CharactersTab"));
  // The open tab is tinted yellow and the one just left goes back to white.
  EXPECT_EQ(garage->_textureImg->color, glm::vec4(1, 0.92156863f, 0.015686275f, 1));
  EXPECT_EQ(garage->_petsImg->color, glm::vec4(1, 1, 1, 1));
  EXPECT_TRUE(Usable());
}

// No pet is always owned, but a locked character on show still cannot be played.
TEST_F(GarageTest, NoPetOnALockedCharacterOffersNoPlayAndKeepsTheLastOwnedOne) {
  Garage* garage = OpenGarage();
  NextCharacter(2);
  EXPECT_FALSE(Usable());
  // The call comes while the characters tab is open. It must not take the price of character 2 off
  // the panel or open the way on, though the choice of no pet itself is kept.
  garage->DisablePets();
  EXPECT_FALSE(Usable());
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), std::to_string(kCharacterLooks[2].price));
  EXPECT_EQ(GameConstants::PlayerNumber, 0);
  EXPECT_EQ(GameConstants::selectedPet, -1);
}

// The heads tab lists the heads, not the heroes: their names and prices on the tiles, the tiles
// past the last head hidden, and a tile picks a head while the hero stays.
TEST_F(GarageTest, TheHeadsTabShowsItsOwnItemsWithTheirPricesAndATilePicksAHead) {
  OpenGarage(1000);
  EXPECT_EQ(Last("text", "Canvas/_headsPanel/Tile1/Name"), kCharacterLooks[1].name);
  EXPECT_EQ(Last("text", "Canvas/_headsPanel/Tile1/Price"), std::to_string(kCharacterLooks[1].price) + " coins");
  EXPECT_EQ(Last("text", "Canvas/_headsPanel/Tile0/Price"), "") << "an owned one shows no price";
  ASSERT_TRUE(Press("Canvas/Tabs/HeadsTab"));
  for (std::size_t i = 0; i < kHeads.size(); ++i) {
    const std::string tile = "Canvas/_headsPanel/Tile" + std::to_string(i);
    EXPECT_EQ(Last("text", tile + "/Name"), kHeads[i].name);
    EXPECT_EQ(Last("text", tile + "/Price"), i == 0 ? "" : std::to_string(kHeads[i].price) + " coins");
  }
  // Both lists share one row of tiles. Those beyond the heads would otherwise keep a character's
  // name and price.
  for (std::size_t i = kHeads.size(); i < kCharacterCount; ++i) EXPECT_EQ(Shown("Canvas/_headsPanel/Tile" + std::to_string(i)), false);
  // On the characters tab a tile picks a character; here the open tab turns the same press into a
  // head.
  ASSERT_TRUE(Press("Canvas/_headsPanel/Tile2"));
  EXPECT_EQ(Garage::headIndex, 2);
  EXPECT_EQ(Garage::playerIndex, 0) << "the hero stays";
  EXPECT_EQ(Shown("GarageStage/Head2"), true);
  EXPECT_FALSE(Usable());
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), std::to_string(kHeads[2].price));
}

// What is not owned cannot be played: leaving its tab, an unbought head or pet gives way to the
// one confirmed, and a locked hero to the one that plays.
TEST_F(GarageTest, AnUnboughtItemLeftOnShowGivesWayToTheConfirmedOne) {
  OpenGarage();
  ASSERT_TRUE(Press("Canvas/Tabs/HeadsTab"));
  ASSERT_TRUE(Press(paths::kGarageNextButton));
  ASSERT_EQ(Shown("GarageStage/Head1"), true);
  ASSERT_TRUE(Press("Canvas/Tabs/CharactersTab"));
  EXPECT_EQ(Shown("GarageStage/Head1"), false);
  EXPECT_EQ(Shown("GarageStage/Head0"), true);
  EXPECT_EQ(Garage::headIndex, 0);
  EXPECT_TRUE(Usable());
  NextCharacter();
  ASSERT_FALSE(Usable());
  // Character 1 is locked and on show when its tab is left, so the stage returns to character 0,
  // the one still confirmed.
  ASSERT_TRUE(Press("Canvas/Tabs/PetsTab"));
  EXPECT_EQ(Garage::playerIndex, 0);
  EXPECT_EQ(Shown("GarageStage/Character1"), false);
  EXPECT_EQ(Shown("GarageStage/Character0"), true);
}

TEST_F(GarageTest, TilePicksOutsideTheListsAndMissingPricesChangeNothing) {
  Garage* garage = OpenGarage(10000);
  // With the characters tab open this call picks a character, which is why the message below names
  // one. The count itself is the first index past the end.
  garage->ShowHeadExternal(kCharacterCount);
  // -1 means no pet as a stored choice, but as a tile pick it is out of range and is refused.
  garage->ShowPetsExternal(-1);
  garage->ShowPlayerExternal(99);
  EXPECT_EQ(Garage::playerIndex, 0);
  EXPECT_TRUE(Logged("there is no character 5"));
  EXPECT_TRUE(Logged("there is no pet -1"));

  ASSERT_TRUE(Press("Canvas/_headsPanel/Tile3"));
  EXPECT_EQ(Garage::playerIndex, 3);
  EXPECT_EQ(Shown("GarageStage/Character3"), true);
  StepSeconds(0.25);
  garage->_catsPrices.resize(2);  // a scene that lost a price
  // Two prices cover indices 0 and 1, so character 3 has none. Choosing it again refreshes the
  // label, which shows a dash in place of a number.
  garage->Player(3);
  EXPECT_EQ(Last("text", "Canvas/unlockPanelForVideos/priceText"), "-");
  // A missing price must not count as free: with 10000 coins in hand the purchase is still refused
  // and ownership stays unwritten.
  ASSERT_TRUE(Press(paths::kGarageBuyButton));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 10000);
  EXPECT_NE(PlayerPrefs::GetString("Player3"), "Unlock");
  EXPECT_TRUE(Logged("character 3 has no price"));
}

TEST_F(GarageTest, TheWaysOutLeadToTheMenuTheModeScreenAndTheVehicles) {
  const std::pair<const std::string*, const std::string*> routes[] = {
      {&paths::kGarageBackButton, &paths::kMainMenu},
      {&paths::kNextButton, &paths::kModeSelection},
      {&paths::kVehiclesButton, &paths::kVehicleSelection}};
  for (const auto& [button, scene] : routes) {
    // Each press leaves the garage, so the next route needs a fresh install and a newly built
    // screen.
    Restart();
    OpenGarage();
    ASSERT_TRUE(Press(*button)) << *button;
    Step();
    // The garage's own load is in the list as well, so the last entry is the one the button asked
    // for.
    EXPECT_EQ(Loads().back(), *scene);
  }
}

}  // namespace
