#pragma once
// A small level for the short modes: the game fixture's ads manager, game manager and player, plus
// the screens the modes touch (HUD, the ability pop-up, the failure and success panels), traced as
// the scenes trace them.
#include <string>

#include "core/game_mode.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"
#include "platform/prefs/player_prefs.h"
#include "player/game_scene.h"

class ModesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Time::SetTimeScale(1);
  }

  // The level of a player who has jumped before (placed on the ground at once); nothing runs
  // until the first Step().
  void BuildModeLevel(int mode) {
    GameMode::ModeIndex = GameMode::FromNumber(mode);
    PlayerPrefs::SetInt(PrefData::GameLaunch, 1);
    BuildLevel();
    GameObject* canvas = Make("Screens");
    gm->ActionButtons = Traced("ActionButtons", canvas->transform(), true);
    gm->GrapplingBtn = Traced("GrapplingBtn", gm->ActionButtons->transform(), true);
    gm->HighJumpbtn = Traced("HighJumpbtn", gm->ActionButtons->transform(), true);
    gm->PlayerActiveAssetsToDisable = {gm->ActionButtons};
    gm->UnlockAbilityPopUp = Traced("UnlockAbilityPopUp", canvas->transform(), false);
    gm->LevelFailed = Traced("LevelFailed", canvas->transform(), false);
    gm->_successPanel = Traced("_successPanel", canvas->transform(), false);
    gm->MainPlayerCam = orbit->gameObject();
    gm->Player = controller->gameObject();
  }

  int AdRequests(const std::string& placement) const {
    int requests = 0;
    for (const Json& line : Trace("ad", "placement", placement)) requests += line["op"] == "request" ? 1 : 0;
    return requests;
  }
  int TimesShown(const Ref<GameObject>& object) const {
    int shown = 0;
    for (const Json& line : Trace("active", "object", object->Path())) shown += line["value"] == true ? 1 : 0;
    return shown;
  }
  bool LogMentions(const std::string& part) const {
    for (const std::string& line : LogLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};
