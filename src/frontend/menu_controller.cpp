/*
 * Turns the menu's button presses into changes of settings, coins, panels and scenes. The slider
 * setters first hand the new value to SoundManager, CameraSettings or DisplaySettings and then
 * call ShowSliders, which reads the values back, so the screen shows what was accepted rather than
 * what was asked for. Start loads the stored quality and camera settings before it draws them.
 * Widgets a scene leaves unset are skipped, and the ads and sound managers are looked up again at
 * each use because either may be absent. Coins live in the stored balance, which UpdateCoins
 * rereads after a change.
 */
#include "frontend/menu_controller.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ads/ads_manager.h"
#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/camera_settings.h"
#include "frontend/display_settings.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "frontend/stored_coins.h"
#include "platform/engine/application.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/device.h"

namespace {
void ShowSwitch(const Ref<Image>& image, const std::vector<std::string>& sprites, const Ref<Text>& state, bool on) {
  // Both sprites must be there before either is used; with a shorter list the picture stays as it
  // is and only the words change.
  if (image && sprites.size() >= 2) image->sprite = sprites[on ? 0 : 1];
  if (state) state->SetText(on ? "On" : "Off");
}

// Guards the levels used to pick a picture or applied from storage: 0, 1 and 2 pass, while 3 and
// the -1 used as a default do not.
bool IsQualityOption(int level) { return level >= 0 && level < MenuController::kQualityOptions; }

// A slider's bar filled to where the value stands in its range, and the value in words.
void ShowSlider(const Ref<Image>& bar, const Ref<Text>& label, float value, float min, float max, const std::string& words) {
  // The range must not be empty, as its width is the divisor. A sensitivity of 1 in a range of
  // 0.25 to 2.5 gives 0.75 / 2.25, a third of the bar.
  if (bar) bar->SetFillAmount((value - min) / (max - min));
  if (label) label->SetText(words);
}

// Rounds to the nearest whole percent; a bare cast would drop the fraction, so a product just
// under 70 would show as 69 %.
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + " %"; }

// Steps land on the grid of the step, so ten presses from any value reach the end exactly.
float Stepped(float value, int steps, float step) { return (std::round(value / step) + static_cast<float>(steps)) * step; }
}  // namespace

void MenuController::Start() {
  // The test balance has to be written before UpdateCoins reads the stored coins below.
  if (giveFreeCoinForTest == GiveFreeCoinForTest::Yes) PlayerPrefs::SetInt(PrefData::Coins, 1000);
  // HideMrec waits in scaled time, so its wait would never end if the menu ran at a time scale of
  // 0.
  Time::SetTimeScale(1);
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController.Start")) ads->ShowBanner();
  // With music switched off this plays nothing, but the sound manager keeps the track if it has
  // none yet, so that MusicStateChanger can start it later.
  if (SoundManager* sound = SoundOrWarn(*this, "MenuController.Start")) sound->PlayMusic("gameplaymusic");
  UpdateCoins();
  HideMREC();
  ShowSwitchPictures();
  ApplyStoredQuality();
  // Must come before ShowSliders, which draws the camera's sensitivity and inverted look from
  // these settings.
  CameraSettings::Load();
  ShowSliders();
}

// A choice made in an earlier run is applied again, so the game looks as the player left it;
// either way the level in force is the one marked, before any is picked.
void MenuController::ApplyStoredQuality() {
  LoadStoredQuality();
  ShowQualityOption(Device::qualityLevel());
}

// Static and free of widgets: it touches only the preferences and the device, so it needs no menu.
// Marking the option is left to ApplyStoredQuality.
void MenuController::LoadStoredQuality() {
  if (!PlayerPrefs::HasKey(QualityIndex)) return;
  // The default of -1 is not a valid option, so falling back to it leads to the warning below
  // instead of passing for level 0.
  const int level = PlayerPrefs::GetInt(QualityIndex, -1);
  if (IsQualityOption(level)) {
    Device::SetQualityLevel(level);
  } else {
    Debug::LogWarning("MenuController: the stored QualityIndex is not 0, 1 or 2; the default quality level " +
                      std::to_string(Device::qualityLevel()) + " stays");
  }
}

void MenuController::PlayBtn() {
  PlayClickSound();
  // Checked before anything is stored, so a menu without a loader does not use up the player's
  // first play.
  if (!_LoadingScript) {
    Debug::LogError("MenuController: no loading screen in the menu; Play does nothing");
    return;
  }
  _LoadingScript->gameObject()->SetActive(true);
  const std::string firstTime = PlayerPrefs::GetString(GameConstants::First_Time);
  // Either mark counts as having played before; any other value takes the first-play route. This
  // method itself writes only "ok".
  if (firstTime != "ok" && firstTime != "played") {
    // Stored on the way into the first game, so that the next press of Play takes the other route.
    PlayerPrefs::SetString(GameConstants::First_Time, "ok");
    GameMode::ModeIndex = GameMode::Mode::Story;
    _LoadingScript->Scene("Brakvold");
    return;
  }
  _LoadingScript->Scene("CharaterSelection");
}

void MenuController::OpenSettingPanel() {
  ShowMREC();
  PlayClickSound();
  Show(SettingPanel, true);
}

void MenuController::CloseSettingPanel() {
  PlayClickSound();
  Show(SettingPanel, false);
  HideMREC();
  // The second hide, one second later, also takes down an ad that came up only after the first.
  StartCoroutine(HideMrec());
}

// There is nothing left to store here, since each setter has already written its value at the
// moment it was changed.
void MenuController::SaveSettingData() {
  PlayClickSound();
  Show(SettingPanel, false);
}

// Turning effects off is silent; turning them on clicks at once.
void MenuController::SoundStateChanger() {
  const bool on = !SoundManager::SoundCheckState;
  // The switch has to be set before the click below, because PlaySoundsOneShot reads it and stays
  // silent while it is off.
  SoundManager::SetSoundState(on);
  ShowSwitch(SoundImage, SoundsSprites, SoundStateText, on);
  if (on) PlayClickSound();
}

// "mainmenu" names no track: with music off it stops the music, with music on it restarts the
// track that was playing.
void MenuController::MusicStateChanger() {
  const bool on = !SoundManager::MusicCheckState;
  // PlayMusic reads this switch to choose between stopping and restarting, so it must change
  // first. It is static, so the choice is stored and the picture follows even when there is no
  // manager to play anything.
  SoundManager::SetMusicState(on);
  if (SoundManager* sound = SoundOrWarn(*this, "MenuController.MusicStateChanger")) sound->PlayMusic("mainmenu");
  ShowSwitch(MusicImage, MusicSprites, MusicStateText, on);
}

// Index is expected to be 0, 1 or 2. The device and the pictures both take the level read back
// from the preferences, so what is shown and what is in force match what the next start will find.
void MenuController::SetQuality(int Index) {
  PlayerPrefs::SetInt(QualityIndex, Index);
  Device::SetQualityLevel(PlayerPrefs::GetInt(QualityIndex));
  ShowQualityOption(PlayerPrefs::GetInt(QualityIndex));
  PlayClickSound();
}

// For a level outside the three options the pictures are left as they are.
void MenuController::ShowQualityOption(int level) {
  if (!IsQualityOption(level)) return;
  // With level 1, options 0 and 2 get the Emptybox background and their ticks are hidden, while
  // option 1 gets SelectedImage and a visible TickMark.
  for (int k = 0; k < kQualityOptions; ++k) {
    const bool chosen = k == level;
    // The lists come from the scene and may be shorter than three or hold unset entries; those
    // options are passed over one by one.
    if (k < static_cast<int>(QualityCheckBoxesSelected.size()) && QualityCheckBoxesSelected[k]) {
      QualityCheckBoxesSelected[k]->sprite = chosen ? SelectedImage : Emptybox;
    }
    if (k < static_cast<int>(QualityCheckBoxes.size()) && QualityCheckBoxes[k]) {
      // Only the chosen tick needs its sprite, as the others are deactivated on the next line.
      if (chosen) QualityCheckBoxes[k]->sprite = TickMark;
      QualityCheckBoxes[k]->gameObject()->SetActive(chosen);
    }
  }
}

// The sound manager clamps the volume and ignores one that is not finite, so the slider shows the
// volume in force: a call with 1.4 draws a full bar and 100 %.
void MenuController::SetMusicVolume(float volume) {
  SoundManager::SetMusicVolume(volume);
  ShowSliders();
}

void MenuController::SetEffectsVolume(float volume) {
  SoundManager::SetEffectsVolume(volume);
  ShowSliders();
  PlayClickSound();  // heard at the new volume
}

void MenuController::SetCameraSensitivity(float sensitivity) {
  CameraSettings::SetSensitivity(sensitivity);
  ShowSliders();
}

void MenuController::SetCameraInvertY(bool inverted) {
  CameraSettings::SetInvertY(inverted);
  ShowSliders();
}

// From 0.73, one press up rounds to 7 tenths, adds one and gives 0.8. A press down at 0 asks for
// -0.1, which the sound manager clamps back to 0.
void MenuController::StepMusicVolume(int steps) { SetMusicVolume(Stepped(SoundManager::MusicVolume, steps, kVolumeStep)); }
void MenuController::StepEffectsVolume(int steps) { SetEffectsVolume(Stepped(SoundManager::EffectsVolume, steps, kVolumeStep)); }
void MenuController::StepCameraSensitivity(int steps) {
  // From 1.1, one press up rounds 4.4 steps to 4, adds one and gives 1.25.
  SetCameraSensitivity(Stepped(CameraSettings::sensitivity(), steps, kSensitivityStep));
}
// The click belongs to the button press; SetCameraInvertY, which can also be called by name, is
// silent.
void MenuController::ToggleCameraInvertY() {
  SetCameraInvertY(!CameraSettings::invertY());
  PlayClickSound();
}

void MenuController::SetFullScreen(bool on) {
  DisplaySettings::SetFullScreen(on);
  ShowSliders();
}

void MenuController::SetVSync(bool on) {
  DisplaySettings::SetVSync(on);
  ShowSliders();
}

void MenuController::ToggleFullScreen() {
  // The state that is flipped is the one Device reports; the menu keeps no copy that could drift
  // from it.
  SetFullScreen(!Device::fullScreen());
  PlayClickSound();
}

void MenuController::ToggleVSync() {
  SetVSync(!Device::vSync());
  PlayClickSound();
}

// Redraws all the sliders and toggle captions whichever one changed, so a new setting needs its
// drawing added here once and its setter only calls this.
void MenuController::ShowSliders() {
  ShowSlider(MusicVolumeBar, MusicVolumeText, SoundManager::MusicVolume, 0, 1, Percent(SoundManager::MusicVolume));
  ShowSlider(EffectsVolumeBar, EffectsVolumeText, SoundManager::EffectsVolume, 0, 1, Percent(SoundManager::EffectsVolume));
  char speed[16];
  // "1.25x" takes 6 bytes with its terminator; snprintf would cut a longer text rather than write
  // past the buffer.
  std::snprintf(speed, sizeof speed, "%.2fx", CameraSettings::sensitivity());
  ShowSlider(CameraSensitivityBar, CameraSensitivityText, CameraSettings::sensitivity(), CameraSettings::kMinSensitivity,
             CameraSettings::kMaxSensitivity, speed);
  if (CameraInvertYText) CameraInvertYText->SetText(CameraSettings::invertY() ? "Invert look: On" : "Invert look: Off");
  if (FullScreenText) FullScreenText->SetText(Device::fullScreen() ? "Full screen: On" : "Full screen: Off");
  if (VSyncText) VSyncText->SetText(Device::vSync() ? "VSync: On" : "VSync: Off");
}

// The switches are static members of SoundManager, so they can be drawn even when no manager
// exists.
void MenuController::ShowSwitchPictures() {
  ShowSwitch(SoundImage, SoundsSprites, SoundStateText, SoundManager::SoundCheckState);
  ShowSwitch(MusicImage, MusicSprites, MusicStateText, SoundManager::MusicCheckState);
}

void MenuController::OpenExitPanel() {
  ShowMREC();
  PlayClickSound();
  Show(ExitPanel, true);
}

void MenuController::CloseExitPanel() {
  PlayClickSound();
  Show(ExitPanel, false);
  HideMREC();
  // The same delayed second hide as in CloseSettingPanel.
  StartCoroutine(HideMrec());
}

void MenuController::GameQuit() { Application::Quit(); }

void MenuController::OpenCoinPanel() {
  ShowMREC();
  Show(CoinPanel, true);
}

void MenuController::CloseCoinPanel() {
  HideMREC();
  Show(CoinPanel, false);
}

void MenuController::CallReward1000CoinsVideo() { AskForCoinsVideo(1000); }
void MenuController::CallReward2000CoinsVideo() { AskForCoinsVideo(2000); }

// The reward may come after the player has left the menu: the coins are earned all the same.
void MenuController::AskForCoinsVideo(int coins) {
  AdsManager* ads = AdsOrWarn(*this, "MenuController.CallRewardCoinsVideo");
  // Without an ads manager there is no video to watch, so no coins are given either.
  if (ads == nullptr) return;
  // The callback captures a Ref instead of a bare this, because the menu may be destroyed before
  // the video ends and the pointer would then dangle. The amount is copied for the same reason.
  ads->ShowRewarded(
      [self = Ref<MenuController>(this), coins] {
        if (!self) {
          // With the menu gone only the stored balance can change: there is no panel to close and
          // no text to refresh.
          PrefData::AddCoins(coins);
          return;
        }
        // Each amount needs its own branch: anything other than 2000 is paid out by
        // GetFree1000Coins.
        if (coins == 2000) self->GetFree2000Coins();
        else self->GetFree1000Coins();
      },
      "FreeCoins");
}

void MenuController::GetFree1000Coins() {
  // The coins must be added before UpdateCoins, which shows whatever balance is stored at that
  // moment.
  PrefData::AddCoins(1000);
  UpdateCoins();
  HideMREC();
}

// Unlike the 1000-coin reward, this one closes the coin panel as well.
void MenuController::GetFree2000Coins() {
  Show(CoinPanel, false);
  PrefData::AddCoins(2000);
  UpdateCoins();
  HideMREC();
}

void MenuController::GiveExtraCoins(int Amount) {
  PrefData::AddCoins(Amount);
  UpdateCoins();
}

// The text does not follow the balance by itself, so code that changes the coins while the menu is
// up has to call this afterwards.
void MenuController::UpdateCoins() {
  if (CoinsText) CoinsText->SetText(std::to_string(StoredCoins()));
}

void MenuController::PlayClickSound() {
  if (SoundManager* sound = SoundOrWarn(*this, "MenuController")) sound->PlaySoundsOneShot("click");
}

// The addresses are the ads manager's configuration, shared with the policy screen.
void MenuController::MoreGames() {
  // OpenPage is static; the instance is needed only for the address it holds, and without one the
  // button does nothing beyond the warning.
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController.MoreGames")) AdsManager::OpenPage(ads->MoreGames);
}

void MenuController::RateUsGames() {
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController.RateUsGames")) AdsManager::OpenPage(ads->RateUsLink());
}

void MenuController::PrivacyPolicyGames() {
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController.PrivacyPolicyGames")) AdsManager::OpenPage(ads->PrivacyPolicy);
}

// Differs from HideMREC only in the case of its letters: this is the coroutine that waits and then
// calls it, so it must be started with StartCoroutine.
Coroutine MenuController::HideMrec() {
  co_await Wait{1.0f};
  HideMREC();
}

void MenuController::ShowMREC() {
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController")) ads->ShowMREC();
}

void MenuController::HideMREC() {
  if (AdsManager* ads = AdsOrWarn(*this, "MenuController")) ads->HideMREC();
}

// The strings are what scenes and scripts refer to: a C++ method can be renamed freely, but
// changing its string breaks the bindings that use it.
void MenuController::RegisterOperations() {
  Operations::Add("PlayBtn", &MenuController::PlayBtn);
  Operations::Add("OpenSettingPanel", &MenuController::OpenSettingPanel);
  Operations::Add("CloseSettingPanel", &MenuController::CloseSettingPanel);
  Operations::Add("SaveSettingData", &MenuController::SaveSettingData);
  Operations::Add("SoundStateChanger", &MenuController::SoundStateChanger);
  Operations::Add("MusicStateChanger", &MenuController::MusicStateChanger);
  Operations::Add("SetQuality", &MenuController::SetQuality);
  Operations::Add("SetMusicVolume", &MenuController::SetMusicVolume);
  Operations::Add("SetEffectsVolume", &MenuController::SetEffectsVolume);
  Operations::Add("SetCameraSensitivity", &MenuController::SetCameraSensitivity);
  Operations::Add("SetCameraInvertY", &MenuController::SetCameraInvertY);
  Operations::Add("StepMusicVolume", &MenuController::StepMusicVolume);
  Operations::Add("StepEffectsVolume", &MenuController::StepEffectsVolume);
  Operations::Add("StepCameraSensitivity", &MenuController::StepCameraSensitivity);
  Operations::Add("ToggleCameraInvertY", &MenuController::ToggleCameraInvertY);
  Operations::Add("SetFullScreen", &MenuController::SetFullScreen);
  Operations::Add("SetVSync", &MenuController::SetVSync);
  Operations::Add("ToggleFullScreen", &MenuController::ToggleFullScreen);
  Operations::Add("ToggleVSync", &MenuController::ToggleVSync);
  Operations::Add("OpenExitPanel", &MenuController::OpenExitPanel);
  Operations::Add("CloseExitPanel", &MenuController::CloseExitPanel);
  Operations::Add("GameQuit", &MenuController::GameQuit);
  Operations::Add("OpenCoinPanel", &MenuController::OpenCoinPanel);
  Operations::Add("CloseCoinPanel", &MenuController::CloseCoinPanel);
  Operations::Add("CallReward1000CoinsVideo", &MenuController::CallReward1000CoinsVideo);
  Operations::Add("CallReward2000CoinsVideo", &MenuController::CallReward2000CoinsVideo);
  Operations::Add("GetFree1000Coins", &MenuController::GetFree1000Coins);
  Operations::Add("GetFree2000Coins", &MenuController::GetFree2000Coins);
  Operations::Add("GiveExtraCoins", &MenuController::GiveExtraCoins);
  Operations::Add("UpdateCoins", &MenuController::UpdateCoins);
  Operations::Add("PlayClickSound", &MenuController::PlayClickSound);
  Operations::Add("MoreGames", &MenuController::MoreGames);
  Operations::Add("RateUsGames", &MenuController::RateUsGames);
  Operations::Add("PrivacyPolicyGames", &MenuController::PrivacyPolicyGames);
  Operations::Add("HideMrec", &MenuController::HideMrec);
}
