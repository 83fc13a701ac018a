// The mode screen: the mode number, the scene that plays it, and the new-item badge.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include "engine_fixture.h"
#include "core/game_mode.h"
#include "frontend/loading_script.h"
#include "frontend/sound_manager.h"
#include "modes/mode_manager.h"
#include "modes/modes_operations.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"

namespace {

// Builds the mode screen in code and judges it by the stored mode, the objects switched on, and
// the sound, scene and log records in the trace.
class ModeManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // ModeIndex is static and outlives a test, so it is reset here and again in TearDown.
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    SoundManager::SoundCheckState = SoundManager::MusicCheckState = true;
    // The scenes are registered with empty builders: the tests need only the record of which name
    // was loaded, not any content.
    for (const char* scene : {"ModeSelection", "Brakvold", "BossFight", "HideAndSeek"}) {
      SceneManager::AddToBuild(scene, [](Scene&) {});
    }
  }
  void TearDown() override {
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    EngineTest::TearDown();
  }

  // Wires up the whole screen without stepping, so a test can still change fields, such as
  // clearing loadingScript, before the first frame runs.
  ModeManager* BuildScreen(int badges = 4) {
    GameObject* sounds = Make("SoundManager");
    auto* sound = sounds->AddComponent<SoundManager>();
    sound->Sound = Make("Sound", sounds->transform())->AddComponent<AudioSource>();
    sound->Music = Make("Music", sounds->transform())->AddComponent<AudioSource>();
    sound->Sfx = {std::make_shared<AudioClip>(AudioClip{"click", 0.1f})};
    sound->Musics = {std::make_shared<AudioClip>(AudioClip{"mainmenumusic", 60})};

    auto* manager = Make("ModeManager")->AddComponent<ModeManager>();
    GameObject* loader = Make("LoadingScript");
    loader->traced = true;
    // Starting inactive matters: a loader found active later must have been switched on by
    // ModeNum.
    loader->SetActive(false);
    auto* loading = loader->AddComponent<LoadingScript>();
    loading->loadingScreen = Make("loadingScreen", loader->transform());
    loading->loadingSlider = Make("loadingSlider", loader->transform())->AddComponent<Image>();
    loading->loadingSlider->SetFillAmount(0);
    manager->loadingScript = loading;
    // Badges start hidden, so any that is active after a Step was picked by the manager. Passing 0
    // leaves the list empty.
    for (int i = 0; i < badges; ++i) {
      GameObject* badge = Make("NewIcon" + std::to_string(i));
      badge->SetActive(false);
      manager->_newIcons.push_back(badge);
    }
    return manager;
  }

  bool LogMentions(const std::string& part) const {
    for (const Json& line : Trace("log")) {
      if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Names come back in load order, and an empty list means no load was recorded.
  std::vector<std::string> LoadedScenes() const {
    std::vector<std::string> names;
    for (const Json& line : Trace("scene", "op", "load")) names.push_back(line["name"]);
    return names;
  }
};

TEST_F(ModeManagerTest, EachModeLoadsItsSceneThroughTheLoader) {
  struct Case {
    int mode;
    const char* scene;  // null: no scene plays the mode
  };
  // Modes 0 to 3 share a scene, and the out-of-range -1 falls back to it too. Mode 6 has no scene,
  // yet the click still sounds and the loader still comes up.
  for (const Case c : {Case{0, "Brakvold"}, Case{1, "Brakvold"}, Case{2, "Brakvold"}, Case{3, "Brakvold"},
                       Case{-1, "Brakvold"}, Case{4, "BossFight"}, Case{5, "HideAndSeek"}, Case{6, nullptr}}) {
    ModeManager* manager = BuildScreen();
    Step();
    // Capture starts after the screen's first frame, so the checks below concern what ModeNum sets
    // off.
    EventTrace::StartCapture();

    manager->ModeNum(c.mode);
    Step(3);
    EXPECT_EQ(GameMode::ModeIndex, GameMode::FromNumber(c.mode));
    EXPECT_EQ(Trace("sound", "name", "click").size(), 1u) << "mode " << c.mode;
    EXPECT_TRUE(manager->loadingScript->gameObject()->activeSelf()) << "mode " << c.mode;
    const auto expected = c.scene ? std::vector<std::string>{c.scene} : std::vector<std::string>{};
    EXPECT_EQ(LoadedScenes(), expected) << "mode " << c.mode;
    Relaunch();
  }
}

TEST_F(ModeManagerTest, TheScreenPicksOneOfTheFirstBadgesAndPlaysTheMenuMusic) {
  std::set<std::string> picked;
  // Fixed seeds keep the run repeatable, and 40 of them give both eligible badges ample chance to
  // turn up.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    ModeManager* manager = BuildScreen();
    Step();
    int shown = 0;
    for (const auto& badge : manager->_newIcons) {
      if (badge->activeSelf()) {
        ++shown;
        picked.insert(badge->name());
      }
    }
    EXPECT_EQ(shown, 1) << "seed " << seed;
    Relaunch();
  }
  // Comparing whole sets checks two things: both of the first two badges do get picked, and
  // NewIcon2 and NewIcon3 never are.
  EXPECT_EQ(picked, (std::set<std::string>{"NewIcon0", "NewIcon1"}));

  BuildScreen();
  // Here capture must start before the first Step, because that is the frame in which the music
  // begins.
  EventTrace::StartCapture();
  Step();
  const auto music = Trace("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["name"], "mainmenumusic");
  EXPECT_EQ(music[0]["slot"], 0);
}

TEST_F(ModeManagerTest, ABadgeListShorterThanTheGuessIsReported) {
  ModeManager* manager = BuildScreen(0);
  // With a guess range of 2 and no badges, whichever index is drawn lies outside the list. The
  // manager must log that and carry on.
  manager->guessCount = 2;
  Step();
  EXPECT_TRUE(LogMentions("_newIcons"));
}

TEST_F(ModeManagerTest, AScreenWithoutALoaderStillStoresTheMode) {
  ModeManager* manager = BuildScreen();
  manager->loadingScript = nullptr;
  Step();
  // The mode is stored even though nothing can load it; the gap is reported in the log.
  manager->ModeNum(4);
  Step(2);
  EXPECT_EQ(GameMode::ModeIndex, GameMode::Mode::BossFight);
  EXPECT_TRUE(LoadedScenes().empty());
  EXPECT_TRUE(LogMentions("no loadingScript"));
}

TEST_F(ModeManagerTest, TheModeButtonsReachModeNumByName) {
  RegisterModesOperations();
  BuildScreen();
  Step();
  // The call goes by component and method name with JSON arguments, and an empty optional means it
  // reported no error.
  EXPECT_EQ(Operations::Call("ModeManager", "ModeNum", Json::array({4})), std::nullopt);
  Step(2);
  EXPECT_EQ(GameMode::ModeIndex, GameMode::Mode::BossFight);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"BossFight"});
  // One registration call covers other mode components as well, even though this screen has no
  // TargetManager object.
  EXPECT_NE(Operations::Find("TargetManager", "ShowTargetsPanel"), nullptr);
}

}  // namespace
