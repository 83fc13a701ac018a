// Effects and music by name, the two switches, and the one manager that survives scene loads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "engine_fixture.h"
#include "frontend/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"

namespace {

// Builds a SoundManager by hand and checks each request from two sides: the state of its two
// AudioSources, and the trace lines written for it. A test calls BuildManager first, then asks for
// sounds by name. Where earlier calls would add to the count, the capture is restarted just before
// the call under test. Playing time moves only when a test steps the engine, so several calls
// without a step happen at the same instant.
class SoundManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switches are static and outlive the engine objects, so a test that ends with one off
    // would silence the next without this reset.
    SoundManager::SoundCheckState = SoundManager::MusicCheckState = true;
  }
  void TearDown() override {
    SoundManager::SoundCheckState = SoundManager::MusicCheckState = true;
    EngineTest::TearDown();
  }

  static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<AudioClip>(AudioClip{name, seconds});
  }

  // List order is the slot numbering the tests rely on: click is 0 and typing 5, mainmenumusic 0
  // and gameplaymusic 2. The name lets a second manager be told apart from the first.
  SoundManager* BuildManager(const std::string& name = "SoundManager") {
    GameObject* object = Make(name);
    auto* manager = object->AddComponent<SoundManager>();
    manager->Sound = Make("Sound", object->transform())->AddComponent<AudioSource>();
    manager->Music = Make("Music", object->transform())->AddComponent<AudioSource>();
    manager->Music->loop = true;
    manager->Sfx = {Clip("click", 1), Clip("purchased", 1), Clip("coinpick", 1),
                    Clip("levelcomplete", 1), Clip("levelfailed", 1), Clip("typing", 1)};
    manager->Musics = {Clip("mainmenumusic", 60), Clip("levelselectionmusic", 60), Clip("gameplaymusic", 60)};
    return manager;
  }
};

TEST_F(SoundManagerTest, EffectsPlayByNameInAnyCaseWithoutCuttingEachOtherOff) {
  SoundManager* manager = BuildManager();
  const std::pair<const char*, int> cases[] = {{"click", 0}, {"PURCHASED", 1}, {"CoinPick", 2},
                                               {"levelcomplete", 3}, {"LevelFailed", 4}, {"typing", 5}};
  for (const auto& [name, slot] : cases) {
    EventTrace::StartCapture();
    manager->PlaySoundsOneShot(name);
    const auto sounds = Trace("sound");
    ASSERT_EQ(sounds.size(), 1u) << name;
    EXPECT_EQ(sounds[0]["slot"], slot) << name;
    EXPECT_TRUE(manager->Sound->clip == manager->Sfx[slot]) << name;
  }
  // No frame is stepped in the loop, so none of the one-second clips can run out; a count of 6
  // means they overlap instead of replacing each other.
  EXPECT_EQ(manager->Sound->playingOneShots(), 6);

  EventTrace::StartCapture();
  manager->PlaySoundsOneShot("explosion");
  EXPECT_TRUE(Trace("sound").empty());
}

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothing) {
  SoundManager* manager = BuildManager();
  SoundManager::SoundCheckState = false;
  manager->PlaySoundsOneShot("click");
  EXPECT_TRUE(Trace("sound").empty());
  EXPECT_EQ(manager->Sound->playingOneShots(), 0);

  // The capture is not restarted here, so the single line expected below covers both calls: none
  // while off, one while on.
  SoundManager::SoundCheckState = true;
  manager->PlaySoundsOneShot("click");
  EXPECT_EQ(Trace("sound").size(), 1u);
}

TEST_F(SoundManagerTest, MusicNamesSelectSlotsAfterLowerCasing) {
  SoundManager* manager = BuildManager();
  for (const char* name : {"gameplaymusic", "Gameplaymusic", "GAMEPLAYMUSIC"}) {
    EventTrace::StartCapture();
    // Slot 0 is put back on each pass; otherwise the second and third spellings would find the
    // clip the first one left and prove nothing.
    manager->Music->clip = manager->Musics[0];
    manager->PlayMusic(name);
    EXPECT_TRUE(manager->Music->clip == manager->Musics[2]) << name;
    EXPECT_TRUE(manager->Music->isPlaying()) << name;
    const auto music = Trace("music");
    ASSERT_EQ(music.size(), 1u) << name;
    EXPECT_EQ(music[0]["name"], "gameplaymusic");
    EXPECT_EQ(music[0]["slot"], 2);
    EXPECT_EQ(music[0]["op"], "play");
  }
}

TEST_F(SoundManagerTest, PlayingAgainOrAnUnknownNameRestartsTheCurrentTrack) {
  SoundManager* manager = BuildManager();
  manager->PlayMusic("mainmenumusic");
  StepSeconds(10);
  EXPECT_NEAR(manager->Music->time(), 10, 0.05);

  manager->PlayMusic("mainmenumusic");
  EXPECT_NEAR(manager->Music->time(), 0, 1e-6);

  // Moves the track off zero, so that the zero read after the unknown name can only come from a
  // restart.
  StepSeconds(3);
  EventTrace::StartCapture();
  manager->PlayMusic("mainmenu");
  EXPECT_TRUE(manager->Music->clip == manager->Musics[0]);
  EXPECT_NEAR(manager->Music->time(), 0, 1e-6);
  const auto music = Trace("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["name"], "mainmenu");
  // A name that matches no slot is traced with a null slot, and the current clip stays in place.
  EXPECT_TRUE(music[0]["slot"].is_null());
  EXPECT_EQ(music[0]["op"], "restart");
}

TEST_F(SoundManagerTest, MusicSwitchedOffStopsWhateverIsAsked) {
  SoundManager* manager = BuildManager();
  manager->PlayMusic("gameplaymusic");
  SoundManager::MusicCheckState = false;
  EventTrace::StartCapture();
  manager->PlayMusic("mainmenumusic");
  EXPECT_FALSE(manager->Music->isPlaying());
  // The refused request does not select its clip either: slot 2 stays from the earlier call.
  EXPECT_TRUE(manager->Music->clip == manager->Musics[2]);
  const auto music = Trace("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["op"], "stop");
  EXPECT_TRUE(music[0]["slot"].is_null());
}

TEST_F(SoundManagerTest, StopSFXSilencesTheEffects) {
  SoundManager* manager = BuildManager();
  manager->PlaySoundsOneShot("typing");
  // With no step in between, the one-second clip cannot have ended by itself.
  manager->StopSFX();
  EXPECT_EQ(manager->Sound->playingOneShots(), 0);
}

TEST_F(SoundManagerTest, TheFirstManagerSurvivesLoadsAndALaterOneRemovesItself) {
  // The second manager is built while the loaded scene is being set up, when the first already
  // holds the service.
  SceneManager::AddToBuild("MainMenu", [this](Scene&) { BuildManager("SecondSoundManager"); });
  SoundManager* first = BuildManager();
  EXPECT_EQ(SceneManager::ActiveService<SoundManager>(), first);
  first->PlayMusic("gameplaymusic");
  StepSeconds(2);

  SceneManager::LoadScene("MainMenu");
  Step(2);
  EXPECT_EQ(SceneManager::ActiveService<SoundManager>(), first);
  EXPECT_EQ(GameObject::Find("SecondSoundManager"), nullptr);
  EXPECT_NE(GameObject::Find("SoundManager"), nullptr);
  EXPECT_TRUE(first->Music->isPlaying());
  EXPECT_NEAR(first->Music->time(), 2, 0.1);  // the running music was left alone
  // Counts from the start of the test: the one line is the first PlayMusic, so the load neither
  // stopped nor restarted the music.
  EXPECT_EQ(Trace("music").size(), 1u);
}

TEST_F(SoundManagerTest, TheInstanceIsClearedWithItsObject) {
  SoundManager* manager = BuildManager();
  Destroy(manager->gameObject());
  Step();
  EXPECT_FALSE(SceneManager::ActiveService<SoundManager>());
  // With the old instance gone, a new manager must take its place and not remove itself as a
  // duplicate.
  SoundManager* next = BuildManager();
  EXPECT_EQ(SceneManager::ActiveService<SoundManager>(), next);
}

TEST_F(SoundManagerTest, AShortClipListIsReportedNotReadPast) {
  SoundManager* manager = BuildManager();
  // Typing asks for slot 5 of a list of one, and gameplaymusic for slot 2 of an empty list; each
  // request is expected to log one line and play nothing.
  manager->Sfx.resize(1);
  manager->Musics.clear();
  manager->PlaySoundsOneShot("typing");
  manager->PlayMusic("gameplaymusic");
  EXPECT_TRUE(Trace("sound").empty());
  EXPECT_TRUE(Trace("music").empty());
  EXPECT_EQ(Trace("log").size(), 2u);
}

}  // namespace
