// The gameplay HUD at every rank, in every mode, on a desktop window and two phone screens: with all
// seven powers earned and each mode's own boxes up (the kill counter, the tutorial's objective, the
// boss bar, the hunt's clock, hide-and-seek's goal), no button, badge or box covers another or the
// hero's health bar, and each lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scene_paths.h"
#include "content/screen_layout.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/powers.h"
#include "engine_fixture.h"
#include "modes/mode_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/screen/screen_elements.h"
#include "platform/screen/ui_layout.h"
#include "platform/ui/button.h"

namespace {

struct Box {
  std::string name;
  Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

class HudLayoutTest : public EngineTest {
 protected:
  // The level as a player at the last rank finds it in that mode, with the mode's boxes up.
  void OpenLevel(int mode, const std::vector<std::string>& boxes) {
    Relaunch();
    PlayerPrefs::SetInt("GameLaunch", 1);
    PlayerPrefs::SetInt("PlayerRank", static_cast<int>(powers::kPowers.size()));
    PlayerPrefs::SetString(GameConstants::First_Time, "played");
    GameMode::ModeIndex = GameMode::FromNumber(mode);
    RegisterContent();
    SceneManager::LoadScene(ModeManager::SceneForMode(mode));
    Step(3);
    for (const UiPlacement* modal : Modals()) {
      for (const auto& object : SceneManager::GetActiveScene()->objects()) {
        if (UiLayout::Find(*object) == modal) object->SetActive(false);
      }
    }
    std::vector<std::string> shown = boxes;
    for (const char* path : {"Canvas/ActionButtons", "Canvas/HUD", "Canvas/HUD/PauseButton", "Canvas/Coins"}) shown.push_back(path);
    for (const std::string& path : paths::kPowerButtons) shown.push_back(path);
    for (const PowerInfo& power : powers::kPowers) {
      if (power.firstUse.badge != nullptr) shown.push_back(std::string("Canvas/ActionButtons/") + power.button + "/" + power.firstUse.badge);
    }
    for (const std::string& path : shown) {
      if (GameObject* object = GameObject::Find(path)) object->SetActive(true);
    }
  }
  static std::vector<const UiPlacement*> Modals() {
    std::vector<const UiPlacement*> modals;
    for (const char* path : {"UnlockAbilityPopUp", "WhatsNextPopup", "RankUp_PopUp", "FirstTimePlayPanel", "_targetPanel", "popupPanel",
                             "LevelPausePanel", "LevelFailed", "loadingScreen"}) {
      if (const UiPlacement* p = UiLayout::Find(std::string_view(path))) modals.push_back(p);
    }
    return modals;
  }
  // Every button and every box with a background that is not part of another: a badge or a label
  // belongs to its button or box, whose room it widens.
  static std::vector<Box> Boxes(const ScreenElements& screen) {
    std::vector<Box> boxes;
    std::vector<const GameObject*> owners;
    for (const ScreenElement& e : screen.elements()) {
      const bool full = e.placement != nullptr && e.placement->anchorMin == Vector2(0, 0) && e.placement->anchorMax == Vector2(1, 1);
      const bool box = e.button != nullptr || (e.placement != nullptr && e.placement->background.a > 0);
      std::size_t owner = owners.size();
      for (std::size_t i = 0; i < owners.size(); ++i) {
        if (e.object->transform()->IsChildOf(owners[i]->transform())) owner = i;
      }
      if (owner < owners.size()) {
        boxes[owner].rect = Union(boxes[owner].rect, e.rect);
      } else if (box && !full) {
        boxes.push_back({e.object->Path(), e.rect});
        owners.push_back(e.object);
      }
    }
    return boxes;
  }
};

TEST_F(HudLayoutTest, NothingOnTheHudCoversAnythingElseInAnyModeOnAnyScreen) {
  struct Mode {
    int mode;
    std::vector<std::string> boxes;  // the mode's own, shown at once
  };
  const Mode modes[] = {
      {0, {"Canvas/KillEnemysPanel"}},
      {1, {"Canvas/KillEnemysPanel", "Canvas/HUD/TutorialObjective", "Canvas/BossBar"}},
      {2, {}},
      {3, {"Canvas/_bgBar"}},
      {4, {"Canvas/BossBar"}},
      {5, {"Canvas/HUD/GoalText"}},
  };
  const Vector2 screens[] = {{1280, 720}, {2400, 1080}, {1600, 720}};
  for (const Mode& m : modes) {
    OpenLevel(m.mode, m.boxes);
    for (const Vector2 size : screens) {
      SCOPED_TRACE("mode " + std::to_string(m.mode) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      ScreenElements screen;
      screen.Collect(size);
      std::vector<Box> boxes = Boxes(screen);
      boxes.push_back({"the hero's health bar", UiLayout::ScreenRectOf(*UiLayout::Find(std::string_view(kHeroHealthBar)), size)});
      for (const std::string& path : m.boxes) {
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.name == path; })) << path << " is not up";
      }
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& r = boxes[i].rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y) << boxes[i].name << " leaves the screen";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          EXPECT_FALSE(Overlap(r, boxes[j].rect)) << boxes[i].name << " covers " << boxes[j].name;
        }
      }
    }
  }
}

// The kill counter's three lines sit inside its box, one under the other.
TEST_F(HudLayoutTest, TheKillCountersLinesStayInsideTheirBox) {
  OpenLevel(0, {"Canvas/KillEnemysPanel"});
  ScreenElements screen;
  screen.Collect({1280, 720});
  Rect panel;
  std::vector<Rect> lines;
  for (const ScreenElement& e : screen.elements()) {
    if (e.object->Path() == "Canvas/KillEnemysPanel") panel = e.rect;
    else if (e.object->transform()->parent() != nullptr && e.object->transform()->parent()->gameObject()->Path() == "Canvas/KillEnemysPanel")
      lines.push_back(e.rect);
  }
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].y >= panel.y && lines[i].y + lines[i].height <= panel.y + panel.height + 0.5f) << "line " << i;
    for (std::size_t j = i + 1; j < lines.size(); ++j) EXPECT_FALSE(Overlap(lines[i], lines[j])) << i << " and " << j;
  }
}

}  // namespace
