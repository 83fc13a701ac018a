// The main menu: Play's first-play routing, the panels and their MREC, the sound switches, the
// quality levels, the coin offers and the outside links.
#include <gtest/gtest.h>

#include "front_end_scene.h"
#include "core/game_mode.h"
#include "core/pref_data.h"
#include "frontend/camera_settings.h"
#include "frontend/display_settings.h"
#include "frontend/menu_controller.h"
#include "frontend/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/kit/third_person_input.h"
#include "platform/engine/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/device.h"
#include "platform/engine/scene.h"

namespace {

// Opens the main menu as the game builds it, presses its buttons and checks what follows in the
// trace, in the stored preferences and in the static settings of sound, camera and display. Tests
// of stored settings write them first and open the menu afterwards, because they are read at the
// start. Counts of clicks and ad events are compared with a value taken just before the action,
// since opening the menu can add its own. Restart gives a fresh install between the rows of a
// table, while Relaunch keeps the store and begins a new run.
class MenuControllerTest : public FrontEndTest {
 protected:
  MenuController* OpenMenu() {
    Open(paths::kMainMenu);
    return Find<MenuController>();
  }
  std::size_t Clicks() const { return Trace("sound", "name", "click").size(); }
  std::size_t MrecShows() const { return Count("ad", {{"op", "request"}, {"format", "MREC"}}); }
  std::size_t MrecHides() const { return Count("ad", {{"op", "hide"}, {"format", "MREC"}}); }
};

TEST_F(MenuControllerTest, PlayTakesANewPlayerIntoTheStoryAndEveryoneElseToTheGarage) {
  struct Case {
    const char* stored;  // "First_Time" before Play
    const std::string& scene;
    int mode;
  };
  // The stored word is compared exactly: "ok" and "played" lead to the garage, while "OK" counts
  // as a new player and goes into the story in mode 1.
  const Case cases[] = {{"", paths::kBrakvold, 1}, {"ok", paths::kCharacterSelection, 0}, {"played", paths::kCharacterSelection, 0},
                        {"OK", paths::kBrakvold, 1}};
  for (const Case& c : cases) {
    Restart();
    // An empty word stores nothing, so that row tests a missing key.
    if (*c.stored) PlayerPrefs::SetString("First_Time", c.stored);
    OpenMenu();
    ASSERT_TRUE(Press(paths::kPlayButton));
    Step(2);
    EXPECT_EQ(Loads().back(), c.scene) << "stored " << c.stored;
    EXPECT_EQ(GameMode::ModeIndex, GameMode::FromNumber(c.mode)) << "stored " << c.stored;
    // Going into the story writes "ok", so "OK" becomes "ok" there. On the way to the garage the
    // stored word is left alone, and "played" stays "played".
    const std::string expected = c.scene == paths::kBrakvold ? "ok" : c.stored;
    EXPECT_EQ(PlayerPrefs::GetString("First_Time"), expected);
  }
}

TEST_F(MenuControllerTest, EachPanelShowsTheMrecAndClosingHidesItAgainASecondLater) {
  struct Case {
    const char *open, *close, *panel;
    bool clicks;
    bool hidesAgain;
  };
  const Case cases[] = {
      {"Canvas/SettingsButton", "Canvas/SettingPanel/CloseButton", "Canvas/SettingPanel", true, true},
      {"Canvas/ExitButton", "Canvas/ExitPanel/NoButton", "Canvas/ExitPanel", true, true},
      {"Canvas/CoinsButton", "Canvas/CoinPanel/CloseButton", "Canvas/CoinPanel", false, false},
  };
  for (const Case& c : cases) {
    Restart();
    OpenMenu();
    // Lets the ad calls of the menu's own opening pass, so they do not fall into the counts taken
    // next.
    StepSeconds(2);
    const std::size_t clicks = Clicks(), shows = MrecShows(), hides = MrecHides();
    ASSERT_TRUE(Press(c.open)) << c.open;
    EXPECT_EQ(Last("active", c.panel), true);
    EXPECT_EQ(MrecShows(), shows + 1);
    ASSERT_TRUE(Press(c.close)) << c.close;
    EXPECT_EQ(Last("active", c.panel), false);
    EXPECT_EQ(MrecHides(), hides + 1);
    // Opening and closing make one click each, two in all; the coin panel makes none.
    EXPECT_EQ(Clicks(), clicks + (c.clicks ? 2 : 0)) << c.panel;
    StepSeconds(1.05);
    // The step goes just past the one-second delay. Settings and exit hide the ad again then, for
    // two hides in all; the coin panel stays at the one made on closing.
    EXPECT_EQ(MrecHides(), hides + (c.hidesAgain ? 2 : 1)) << c.panel;
  }
}

TEST_F(MenuControllerTest, SavingTheSettingsClosesThePanelButLeavesTheMrecUp) {
  OpenMenu();
  ASSERT_TRUE(Press(paths::kSettingsButton));
  // Counted with the panel already open, so a hide found later would come from saving.
  const std::size_t hides = MrecHides();
  ASSERT_TRUE(Press(paths::kSaveSettingsButton));
  // Longer than the second after which the close button would hide the ad, so a delayed hide would
  // be seen too.
  StepSeconds(1.5);
  EXPECT_EQ(Last("active", paths::kSettingPanel), false);
  EXPECT_EQ(MrecHides(), hides);
}

TEST_F(MenuControllerTest, TurningEffectsOffIsSilentAndOnAgainClicksAndBothAreKept) {
  MenuController* menu = OpenMenu();
  ASSERT_TRUE(Press(paths::kSettingsButton));
  // Opening the settings clicked as well, so the count is taken after it.
  const std::size_t clicks = Clicks();
  ASSERT_TRUE(Press(paths::kSoundSwitch));
  EXPECT_FALSE(SoundManager::SoundCheckState);
  EXPECT_EQ(menu->SoundImage->sprite, "SoundOff");
  // The switch is already off when the click would sound, so turning effects off is silent.
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::SoundStateKey, -1), 0);
  // The next launch starts with effects off, as the player left them.
  SoundManager::SoundCheckState = true;
  // The static was set back to true by hand, so the false that follows can come only from the
  // stored 0.
  SoundManager::LoadSwitches();
  EXPECT_FALSE(SoundManager::SoundCheckState);

  ASSERT_TRUE(Press(paths::kSoundSwitch));
  EXPECT_TRUE(SoundManager::SoundCheckState);
  EXPECT_EQ(menu->SoundImage->sprite, "SoundOn");
  // Turning effects on changes the state first, so this press is heard.
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::SoundStateKey, -1), 1);
}

// The switches say how they stand, from the moment the panel opens, as the player left them.
TEST_F(MenuControllerTest, EachSoundSwitchSaysOnOrOffFromTheStart) {
  for (bool effectsOn : {true, false}) {
    Restart();
    PlayerPrefs::SetInt(SoundManager::SoundStateKey, effectsOn ? 1 : 0);
    // Loaded before the menu is built, so the label has the stored state to show when the panel
    // first opens.
    SoundManager::LoadSwitches();
    OpenMenu();
    ASSERT_TRUE(Press(paths::kSettingsButton));
    EXPECT_EQ(Last("text", paths::kSoundSwitch + "/State"), effectsOn ? "On" : "Off");
    EXPECT_EQ(Last("text", paths::kMusicSwitch + "/State"), "On");
    ASSERT_TRUE(Press(paths::kSoundSwitch));
    ASSERT_TRUE(Press(paths::kMusicSwitch));
    EXPECT_EQ(Last("text", paths::kSoundSwitch + "/State"), effectsOn ? "Off" : "On");
    // The music switch was not stored, so in both passes it starts on and one press turns it off.
    EXPECT_EQ(Last("text", paths::kMusicSwitch + "/State"), "Off");
  }
}

TEST_F(MenuControllerTest, MusicOffStopsTheTrackAndOnRestartsTheSameOne) {
  OpenMenu();
  ASSERT_EQ(Trace("music").back()["name"], "gameplaymusic");
  ASSERT_TRUE(Press(paths::kSettingsButton));
  ASSERT_TRUE(Press(paths::kMusicSwitch));
  EXPECT_EQ(Trace("music").back()["op"], "stop");
  EXPECT_EQ(PlayerPrefs::GetInt(SoundManager::MusicStateKey, -1), 0);
  ASSERT_TRUE(Press(paths::kMusicSwitch));
  EXPECT_EQ(Trace("music").back()["op"], "restart");
  // Stopping keeps the clip on the source; without it there would be no track to restart.
  EXPECT_EQ(SceneManager::ActiveService<SoundManager>()->Music->clip->name, "gameplaymusic");
}

TEST_F(MenuControllerTest, MusicSwitchedOnAfterALaunchWithMusicOffPlaysTheMenusTrack) {
  PlayerPrefs::SetInt(SoundManager::MusicStateKey, 0);
  OpenMenu();
  EXPECT_EQ(Trace("music").back()["op"], "stop");
  ASSERT_TRUE(Press(paths::kSettingsButton));
  ASSERT_TRUE(Press(paths::kMusicSwitch));
  EXPECT_EQ(Trace("music").back()["op"], "restart");
  // The menu's track has to be put on the source even when the launch is silent, or switching
  // music on later would have nothing to play.
  ASSERT_NE(SceneManager::ActiveService<SoundManager>()->Music->clip, nullptr);
  EXPECT_EQ(SceneManager::ActiveService<SoundManager>()->Music->clip->name, "gameplaymusic");
  EXPECT_TRUE(SceneManager::ActiveService<SoundManager>()->Music->isPlaying());
}

TEST_F(MenuControllerTest, AStoredSwitchThatIsNotZeroOrOneLeavesTheSoundOnWithAWarning) {
  // One value has the wrong type and the other is a number out of range. Both are passed over, so
  // the switches keep their default of on.
  PlayerPrefs::SetString(SoundManager::MusicStateKey, "off");
  PlayerPrefs::SetInt(SoundManager::SoundStateKey, 7);
  OpenMenu();
  EXPECT_TRUE(SoundManager::SoundCheckState);
  EXPECT_TRUE(SoundManager::MusicCheckState);
  EXPECT_TRUE(Logged("MusicState is not 0 or 1"));
  EXPECT_TRUE(Logged("SoundState is not 0 or 1"));
}

TEST_F(MenuControllerTest, TheVolumeAndCameraSlidersApplyAtOnceAndAtTheNextStart) {
  MenuController* menu = OpenMenu();
  ASSERT_TRUE(Press(paths::kSettingsButton));
  // Each press takes off a tenth: 1, 0.9, 0.8, 0.7.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("Canvas/SettingPanel/MusicVolumeDown"));
  EXPECT_FLOAT_EQ(SceneManager::ActiveService<SoundManager>()->Music->volume, 0.7f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SoundManager::MusicVolumeKey), 0.7f);
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/MusicVolumeText"), "70 %");
  EXPECT_FLOAT_EQ(menu->MusicVolumeBar->fillAmount(), 0.7f);
  ASSERT_TRUE(Press("Canvas/SettingPanel/EffectsVolumeUp"));
  EXPECT_FLOAT_EQ(SoundManager::EffectsVolume, 1) << "a slider stops at its end";
  menu->SetEffectsVolume(0.25f);
  EXPECT_FLOAT_EQ(SceneManager::ActiveService<SoundManager>()->Sound->volume, 0.25f);
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/EffectsVolumeText"), "25 %");
  // Values past the ends are held to the range, so 5 gives 1 and -1 gives 0.
  for (float outside : {5.0f, -1.0f}) {
    menu->SetMusicVolume(outside);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume, outside > 0 ? 1 : 0);
  }
  // Leaves a value that is neither the default nor an end, so reading it back after the relaunch
  // proves that it was stored.
  menu->SetMusicVolume(0.4f);
  // Two presses take the speed from 1 to 1.5, a quarter each.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Press("Canvas/SettingPanel/CameraSensitivityUp"));
  EXPECT_FLOAT_EQ(vThirdPersonInput::lookSpeed(), 1.5f);
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/CameraSensitivityText"), "1.50x");
  ASSERT_TRUE(Press("Canvas/SettingPanel/CameraInvertYButton"));
  EXPECT_TRUE(vThirdPersonInput::invertLookY());
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/CameraInvertYButton/Caption"), "Invert look: On");

  // The next launch: a new process starts from the defaults and reads the store.
  Relaunch();
  // The volumes are statics and would still hold the old values here, so they are put back by
  // hand; otherwise the checks below would pass without the store being read.
  SoundManager::MusicVolume = SoundManager::EffectsVolume = 1;
  EXPECT_FLOAT_EQ(vThirdPersonInput::lookSpeed(), 1);
  OpenMenu();
  EXPECT_FLOAT_EQ(SceneManager::ActiveService<SoundManager>()->Music->volume, 0.4f);
  EXPECT_FLOAT_EQ(SceneManager::ActiveService<SoundManager>()->Sound->volume, 0.25f);
  EXPECT_FLOAT_EQ(vThirdPersonInput::lookSpeed(), 1.5f);
  EXPECT_TRUE(vThirdPersonInput::invertLookY());
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/MusicVolumeText"), "40 %");
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/CameraInvertYButton/Caption"), "Invert look: On");
}

TEST_F(MenuControllerTest, AStoredVolumeOrCameraSettingTheSettingsNeverWriteKeepsItsDefaultWithAWarning) {
  // Each of the four is wrong in its own way: text for a number, 3 above the top of 1, 0 below the
  // least speed of 0.25, and 2 for a yes or no.
  PlayerPrefs::SetString(SoundManager::MusicVolumeKey, "loud");
  PlayerPrefs::SetInt(SoundManager::EffectsVolumeKey, 3);
  PlayerPrefs::SetFloat(CameraSettings::SensitivityKey, 0);
  PlayerPrefs::SetInt(CameraSettings::InvertYKey, 2);
  OpenMenu();
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume, 1);
  EXPECT_FLOAT_EQ(SoundManager::EffectsVolume, 1);
  EXPECT_FLOAT_EQ(vThirdPersonInput::lookSpeed(), 1);
  EXPECT_FALSE(vThirdPersonInput::invertLookY());
  for (const char* key : {"MusicVolume is not a number from 0 to 1", "EffectsVolume is not a number from 0 to 1",
                          "CameraSensitivity is not a number from 0.25 to 2.5", "CameraInvertY is not 0 or 1"})
    EXPECT_TRUE(Logged(key)) << key;
  Restart();
  PlayerPrefs::SetInt(SoundManager::MusicVolumeKey, 0);  // --pref MusicVolume=0 stores an integer
  OpenMenu();
  // Zero is the low end of the range and so a valid choice. It must be told apart from a missing
  // or wrong value, which would give 1.
  EXPECT_FLOAT_EQ(SceneManager::ActiveService<SoundManager>()->Music->volume, 0);
}

TEST_F(MenuControllerTest, TheWindowTogglesSayTheirStateAndAreStoredForTheNextLaunch) {
  OpenMenu();
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/FullScreenButton/Caption"), "Full screen: Off");
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/VSyncButton/Caption"), "VSync: On");
  ASSERT_TRUE(Press(paths::kSettingsButton));
  ASSERT_TRUE(Press("Canvas/SettingPanel/FullScreenButton"));
  ASSERT_TRUE(Press("Canvas/SettingPanel/VSyncButton"));
  EXPECT_TRUE(Device::fullScreen());
  EXPECT_FALSE(Device::vSync());
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/FullScreenButton/Caption"), "Full screen: On");
  EXPECT_EQ(Last("text", "Canvas/SettingPanel/VSyncButton/Caption"), "VSync: Off");
  EXPECT_EQ(PlayerPrefs::GetInt(DisplaySettings::FullScreenKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DisplaySettings::VSyncKey), 0);
  Relaunch();
  // The relaunch puts the window back to its default, so the full screen seen after Load comes
  // from the store.
  EXPECT_FALSE(Device::fullScreen());
  DisplaySettings::Load();  // as the game does at its start
  EXPECT_TRUE(Device::fullScreen());
  EXPECT_FALSE(Device::vSync());
  PlayerPrefs::SetString(DisplaySettings::VSyncKey, "yes");
  DisplaySettings::Load();
  // The load before had turned VSync off. A value that cannot be read brings back the default of
  // on and does not keep the state in force.
  EXPECT_TRUE(Device::vSync());
  EXPECT_TRUE(Logged("VSync is not 0 or 1; it stays on"));
}

TEST_F(MenuControllerTest, AQualityChoiceIsStoredAppliedAndTicked) {
  struct Case {
    int index;
    int applied;     // the engine's level afterwards
    int ticked;      // the option that shows its tick; -1: the pictures stay as they were
  };
  // A level past either end is applied as the nearest one, 3 as 2 and -1 as 0, while the ticks
  // stay where they were.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 2, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    Restart();
    MenuController* menu = OpenMenu();
    menu->SetQuality(1);  // a choice the out-of-range ones must leave alone
    const std::size_t clicks = Clicks();
    menu->SetQuality(c.index);
    // The index is stored as it was given, before it is held to a level, so a choice of 3 is
    // stored as 3 although level 2 applies.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuController::QualityIndex, -9), c.index);
    EXPECT_EQ(Device::qualityLevel(), c.applied);
    // For an index out of range the tick expected is still that of option 1, from the choice made
    // first.
    const int shown = c.ticked < 0 ? 1 : c.ticked;
    for (int k = 0; k < MenuController::kQualityOptions; ++k) {
      EXPECT_EQ(Last("active", paths::kQualityOptions[k] + "/Tick"), k == shown) << c.index << " option " << k;
      // A tick is shown in two ways, by an object switched on and by the picture of the box, and
      // the two must agree.
      EXPECT_EQ(menu->QualityCheckBoxesSelected[k]->sprite, k == shown ? "SelectedImage" : "Emptybox");
    }
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

// Before any choice, the level in force (the device's default) is the one ticked.
TEST_F(MenuControllerTest, TheQualityInForceIsTickedBeforeAnyIsPicked) {
  OpenMenu();
  // Opening the menu must not write the key, or the device's default would become a stored choice.
  ASSERT_FALSE(PlayerPrefs::HasKey(MenuController::QualityIndex));
  for (int k = 0; k < MenuController::kQualityOptions; ++k)
    EXPECT_EQ(Last("active", paths::kQualityOptions[k] + "/Tick"), k == Device::qualityLevel()) << "option " << k;
}

TEST_F(MenuControllerTest, TheStoredQualityIsAppliedAtTheNextStartAndABadOneKeepsTheDefault) {
  PlayerPrefs::SetInt(MenuController::QualityIndex, 0);
  OpenMenu();
  EXPECT_EQ(Device::qualityLevel(), 0);
  EXPECT_EQ(Last("active", paths::kQualityOptions[0] + "/Tick"), true);

  for (bool text : {false, true}) {
    Restart();
    // Text and a number past the last level are both turned down, and the level stays at the
    // default of 2.
    if (text) PlayerPrefs::SetString(MenuController::QualityIndex, "high");
    else PlayerPrefs::SetInt(MenuController::QualityIndex, 7);
    OpenMenu();
    EXPECT_EQ(Device::qualityLevel(), 2);
    EXPECT_TRUE(Logged("QualityIndex is not 0, 1 or 2"));
  }
}

TEST_F(MenuControllerTest, TheTwoThousandCoinRewardClosesTheCoinPanelAndTheThousandLeavesItOpen) {
  PlayerPrefs::SetInt(PrefData::Coins, 30);
  OpenMenu();
  ASSERT_TRUE(Press("Canvas/CoinsButton"));
  AdsManager* ads = SceneManager::ActiveService<AdsManager>();
  ASSERT_TRUE(Press("Canvas/CoinPanel/Reward1000Button"));
  EXPECT_EQ(Count("ad", {{"op", "request"}, {"format", "Rewarded"}, {"placement", "FreeCoins"}}), 1u);
  // 30 + 1000 = 1030, and this reward leaves the panel open for another.
  ads->InvokeReward();
  EXPECT_EQ(PrefData::GetCoins(), 1030);
  EXPECT_EQ(Last("text", "Canvas/CoinsText"), "1030");
  EXPECT_EQ(Last("active", "Canvas/CoinPanel"), true);
  ads->InvokeReward();  // granted once
  EXPECT_EQ(PrefData::GetCoins(), 1030);

  ASSERT_TRUE(Press("Canvas/CoinPanel/Reward2000Button"));
  ads->InvokeReward();
  // 1030 + 2000 = 3030, and this reward closes the panel.
  EXPECT_EQ(PrefData::GetCoins(), 3030);
  EXPECT_EQ(Last("active", "Canvas/CoinPanel"), false);
}

TEST_F(MenuControllerTest, ARewardEarnedAfterTheMenuHasGoneIsStillPaid) {
  OpenMenu();
  ASSERT_TRUE(Press("Canvas/CoinsButton"));
  ASSERT_TRUE(Press("Canvas/CoinPanel/Reward2000Button"));
  ASSERT_TRUE(Press(paths::kPlayButton));  // the menu leaves while the video plays
  // Long enough for the loading bar to fill and the next scene to take over.
  StepSeconds(6);
  // Makes sure that the menu is really gone, so the payment below cannot depend on it.
  ASSERT_EQ(Find<MenuController>(), nullptr);
  SceneManager::ActiveService<AdsManager>()->InvokeReward();
  EXPECT_EQ(PrefData::GetCoins(), 2000);
}

TEST_F(MenuControllerTest, TheTestSwitchSetsTheBalanceToAThousandAtEveryStart) {
  PlayerPrefs::SetInt(PrefData::Coins, 4321);
  // The switch is set inside the scene's builder, once the menu exists but before its first frame,
  // because the balance is changed at the start.
  SceneManager::AddToBuild(paths::kMainMenu, [](Scene& scene) {
    BuildMainMenu(scene);
    scene.Find("MenuController")->GetComponent<MenuController>()->giveFreeCoinForTest = GiveFreeCoinForTest::Yes;
  });
  // Loaded directly, since Open would register the plain builder again and lose the switch.
  SceneManager::LoadScene(paths::kMainMenu);
  Step(2);
  // The balance is replaced and not added to: 4321 becomes 1000.
  EXPECT_EQ(PrefData::GetCoins(), 1000);
  EXPECT_EQ(Last("text", "Canvas/CoinsText"), "1000");
}

TEST_F(MenuControllerTest, ABalanceStoredAsTextIsReadAndStoredAgainAsANumber) {
  PlayerPrefs::SetString(PrefData::Coins, "1500");
  OpenMenu();
  EXPECT_EQ(Last("text", "Canvas/CoinsText"), "1500");
  // Text does not read as a number through GetInt, so 1500 in place of the -1 default shows that
  // the value was converted in the store.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefData::Coins, -1), 1500);
  EXPECT_TRUE(Logged("stored again as 1500"));

  Restart();
  PlayerPrefs::SetString(PrefData::Coins, "lots");
  OpenMenu();
  // Text that is no number counts as 0 on screen while the store keeps the word.
  EXPECT_EQ(Last("text", "Canvas/CoinsText"), "0");
  EXPECT_EQ(PlayerPrefs::GetString(PrefData::Coins), "lots") << "nothing is overwritten until the balance changes";
  EXPECT_TRUE(Logged("is not a number"));
}

TEST_F(MenuControllerTest, TheOutsideLinksOpenTheirConfiguredAddressesAndExitQuits) {
  OpenMenu();
  ASSERT_TRUE(Press("Canvas/MoreGamesButton"));
  ASSERT_TRUE(Press("Canvas/RateUsButton"));
  ASSERT_TRUE(Press("Canvas/PrivacyPolicyButton"));
  const auto urls = Trace("url");
  ASSERT_EQ(urls.size(), 3u);
  AdsManager* ads = SceneManager::ActiveService<AdsManager>();
  // The addresses are in the order of the three presses above.
  EXPECT_EQ(urls[0]["address"], ads->MoreGames);
  EXPECT_EQ(urls[1]["address"], ads->RateUsLink());
  // The rating address is put together with the application's own identifier, so the page is that
  // of this game.
  EXPECT_NE(urls[1]["address"].get<std::string>().find(Application::identifier), std::string::npos);
  EXPECT_EQ(urls[2]["address"], ads->PrivacyPolicy);
  // Each says so: the browser opens outside the game, where the player does not see it at once.
  const auto toasts = Trace("toast");
  ASSERT_EQ(toasts.size(), 3u);
  for (const auto& toast : toasts) EXPECT_EQ(toast["text"], "The page opened in your browser.");
  ASSERT_TRUE(Press("Canvas/ExitButton"));
  ASSERT_TRUE(Press("Canvas/ExitPanel/YesButton"));
  // Quitting is recorded in the trace and does not end the process, so the test can count it.
  EXPECT_EQ(Trace("quit").size(), 1u);
}

}  // namespace
