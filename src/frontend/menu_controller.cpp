#include "frontend/menu_controller.h"

#include <string>

#include "ads/ads_manager.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "gameplay/game_constants.h"
#include "gameplay/pref_data.h"
#include "modes/mode_manager.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

void MenuController::Start() {
  Time::SetTimeScale(1);
  AdsManager* ads = AdsOrWarn("MenuController.Start");
  if (ads != nullptr) ads->ShowBanner();
  if (SoundManager* sound = SoundOrWarn("MenuController.Start")) sound->PlayMusic("gameplaymusic");
  UpdateCoins();
  if (ads != nullptr) ads->HideMREC();
}

void MenuController::PlayBtn() {
  PlayClickSound();
  if (!_LoadingScript) {
    Debug::LogError("MenuController: no loading screen in the menu; Play does nothing");
    return;
  }
  _LoadingScript->gameObject()->SetActive(true);
  const std::string firstTime = PlayerPrefs::GetString(GameConstants::First_Time);
  if (firstTime != "ok" && firstTime != "played") {
    PlayerPrefs::SetString(GameConstants::First_Time, "ok");
    ModeManager::ModeIndex = 1;
    _LoadingScript->Scene("Brakvold");
    return;
  }
  _LoadingScript->Scene("CharaterSelection");
}

void MenuController::UpdateCoins() {
  if (CoinsText) CoinsText->SetText(std::to_string(PrefData::GetCoins()));
}

void MenuController::PlayClickSound() {
  if (SoundManager* sound = SoundOrWarn("MenuController")) sound->PlaySoundsOneShot("click");
}
