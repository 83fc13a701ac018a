#pragma once
// The front end's screens as the game builds them (the scene builders of src/content), with their
// process-wide managers, opened on the deterministic clock. The scenes they lead to are empty, so
// a test sees which one a button asks for. Every test starts as a fresh install: both sound
// switches on, the garage's choices at 0 and the default quality level.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_operations.h"
#include "content/character_selection_scene.h"
#include "content/main_menu_scene.h"
#include "content/scene_paths.h"
#include "content/vehicle_selection_scene.h"
#include "engine_fixture.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "frontend/frontend_operations.h"
#include "frontend/garage.h"
#include "frontend/sound_manager.h"
#include "platform/engine/operations.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"

class FrontEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterAdsOperations();
    RegisterFrontendOperations();
    SoundManager::SoundCheckState = SoundManager::MusicCheckState = true;
    SoundManager::MusicVolume = SoundManager::EffectsVolume = 1;
    Garage::playerIndex = Garage::headIndex = Garage::petIndex = 0;
    GameConstants::PlayerNumber = GameConstants::selectedHead = GameConstants::selectedPet = GameConstants::selectedTexture = 0;
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    Device::SetQualityLevel(2);
    for (const std::string* target : {&paths::kBrakvold, &paths::kModeSelection}) SceneManager::AddToBuild(*target, [](Scene&) {});
  }
  void TearDown() override {
    Device::SetQualityLevel(2);
    SoundManager::SoundCheckState = SoundManager::MusicCheckState = true;
    SoundManager::MusicVolume = SoundManager::EffectsVolume = 1;
    EngineTest::TearDown();
  }

  // A fresh install again, for the next row of a table of cases.
  void Restart() {
    TearDown();
    SetUp();
  }

  // Opens one of the front end's screens: the switch at the end of a frame, then its first frame.
  void Open(const std::string& name) {
    if (name == paths::kMainMenu) {
      SceneManager::AddToBuild(name, BuildMainMenu);
      SceneManager::AddToBuild(paths::kCharacterSelection, [](Scene&) {});
    } else if (name == paths::kCharacterSelection) {
      SceneManager::AddToBuild(name, BuildCharacterSelection);
      SceneManager::AddToBuild(paths::kMainMenu, [](Scene&) {});
      SceneManager::AddToBuild(paths::kVehicleSelection, [](Scene&) {});
    } else {
      SceneManager::AddToBuild(name, BuildVehicleSelection);
      SceneManager::AddToBuild(paths::kCharacterSelection, [](Scene&) {});
    }
    SceneManager::LoadScene(name);
    Step(2);
  }

  // Presses the button at that path as a finger would; false when it cannot be pressed now.
  static bool Press(const std::string& path) {
    Button* button = Button::PressableAt(path);
    return button != nullptr && button->Press();
  }

  template <class T>
  static T* Find() {
    return static_cast<T*>(Operations::FindTarget(T::kTypeName));
  }

  // The scenes asked for so far, in order.
  std::vector<std::string> Loads() const {
    std::vector<std::string> names;
    for (const Json& line : Trace("scene", "op", "load")) names.push_back(line["name"]);
    return names;
  }

  std::size_t Count(const std::string& kind, const Json& match) const {
    std::size_t n = 0;
    for (const Json& line : Trace(kind)) {
      bool all = true;
      for (const auto& [key, value] : match.items()) all = all && line.contains(key) && line[key] == value;
      n += all ? 1 : 0;
    }
    return n;
  }

  bool Logged(const std::string& part) const {
    for (const Json& line : Trace("log")) {
      if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
  }

  // The last value a traced object or label was given; null when none was.
  Json Last(const std::string& kind, const std::string& object) const {
    const auto lines = Trace(kind, "object", object);
    return lines.empty() ? Json(nullptr) : lines.back()["value"];
  }
};
