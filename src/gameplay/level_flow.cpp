/*
 * Moves a level between its phases by switching groups of scene objects, the global clock, the ads
 * and the loading screen. The drop ends in the play layout; from there play can pause, fail or
 * reach the first play's success, and those last two wait in coroutines on the host before they
 * show their panel and stop the clock. failed_ links the failure to the focus and playing checks
 * until a revive clears it. Changes to another screen go through LoadWithLoader, while a revive
 * reloads the active scene directly.
 */
#include "gameplay/level_flow.h"

#include <string>

#include "ads/ads_manager.h"
#include "core/level.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/loading_script.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "gameplay/level_ads.h"
#include "gameplay/level_powers.h"
#include "gameplay/level_progression.h"
#include "gameplay/level_references.h"
#include "modes/mode_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "platform/ui/text.h"
#include "player/player_controller.h"

namespace {
// The caller's name goes into the lookup for its warning; without a sound manager the click is
// skipped.
void Click(const Component& level, const char* caller) {
  if (SoundManager* sound = SoundOrWarn(level, caller)) sound->PlaySoundsOneShot("click");
}
}  // namespace

// ---- The drop ----

void LevelFlow::OnStart(bool check) {
  if (check) {
    Show(refs_.Player, false);
    ShowAll(refs_.PlayerActiveAssets, false);
    ShowAll(refs_.SpaceShipAssets, true);
    return;
  }
  // The player is detached before the vehicle's assets are hidden below; a child of a hidden
  // object would vanish with it.
  LeaveTheSeat();
  Show(refs_.FadeScreen, true);
  ShowAll(refs_.PlayerActiveAssets, true);
  ShowAll(refs_.SpaceShipAssets, false);
}

// The seat and the player leave the drop vehicle, keeping their places in the world.
void LevelFlow::LeaveTheSeat() {
  if (refs_.PlayerSpawnPoint) refs_.PlayerSpawnPoint->transform()->SetParent(nullptr);
  if (refs_.Player) refs_.Player->transform()->SetParent(nullptr);
  Show(refs_.Player, true);
  Show(refs_.PlayerSpawnPoint, false);
}

// Out of the seat into the play layout; the parachute opens half a second later.
void LevelFlow::StartParachute() {
  OnStart(false);
  host_.StartCoroutine(DelayActivePlayer(0.5f));
}

// The launch flag is set before the wait, not after it, because OnApplicationQuit reads it to
// decide whether the player's place and kills are stored.
Coroutine LevelFlow::DelayActivePlayer(float time) {
  PrefData::SetGameLaunch(true);
  co_await Wait{time};
  Show(refs_.ParachuteMesh, true);
  if (PlayerController* player = host_.Service<PlayerController>()) player->ChangeParachuteAnimator();
  if (refs_.ParachuteController) {
    refs_.ParachuteController->OpenParachute();
    refs_.ParachuteController->canUseParachute(true);
  }
}

// Opens the parachute controls at once, without the half-second wait of StartParachute.
// OnStart(false) runs LeaveTheSeat a second time, which finds the player and the seat already
// detached and changes nothing.
void LevelFlow::JumpOverPlane() {
  LeaveTheSeat();
  if (PlayerController* player = host_.Service<PlayerController>()) player->ChangeParachuteAnimator();
  if (refs_.ParachuteController) {
    refs_.ParachuteController->SetEnabled(true);
    refs_.ParachuteController->canMove = true;
    refs_.ParachuteController->canUseParachute(true);
  }
  OnStart(false);
}

// ---- Pause and leaving ----

void LevelFlow::GamePause() {
  // With the clock at 0, OnApplicationFocus returns early, so losing the focus during the pause or
  // its ads does not open the panel again.
  Time::SetTimeScale(0);
  ads_.ShowMREC("GameManager.GamePause");
  ads_.ShowInterstitial("GamePause");
  Click(host_, "GameManager.GamePause");
  Show(refs_.LevelPausePanel, true);
}

// Only play that runs is held: a pop-up, a failure or a success already stopped the clock, and the
// failure's closing camera leads to its own screen.
void LevelFlow::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || failed_ || Time::timeScale() == 0) return;
  Time::SetTimeScale(0);
  Show(refs_.LevelPausePanel, true);
}

void LevelFlow::GameResume() {
  Time::SetTimeScale(1);
  ads_.HideMREC("GameManager.GameResume");
  Click(host_, "GameManager.GameResume");
  Show(refs_.LevelPausePanel, false);
}

void LevelFlow::Home() {
  // The time scale is global and outlives the scene, so a pause or failure that left it at 0 would
  // otherwise carry over into the menu.
  Time::SetTimeScale(1);
  HideFailedPanel();
  // Saved before the scene change, while this level's progression still exists.
  progression_.SaveKillTotal();
  Click(host_, "GameManager.Home");
  DisableAllPanels();
  LoadWithLoader("MainMenu");
  ads_.HideMREC("GameManager.Home");
  ads_.HideMrecSoon();
}

void LevelFlow::RestartLevel() {
  HideFailedPanel();
  Click(host_, "GameManager.RestartLevel");
  if (refs_._loadingScript) refs_._loadingScript->gameObject()->SetActive(true);
  DisableAllPanels();
  ads_.HideMrecSoon();
  const int mode = PrefData::ModeNumber();
  const char* scene = ModeManager::SceneForMode(mode);  // the mode screen's own table
  if (scene == nullptr) {
    Debug::LogWarning("GameManager.RestartLevel: mode " + std::to_string(mode) + " has no scene; nothing is loaded");
    return;
  }
  LoadWithLoader(scene);
}

// The loading object is activated before Scene is called on it, and while it is active
// IsPlayerPlaying answers false. Without a loading screen the scene does not change at all; there
// is no direct load to fall back on.
void LevelFlow::LoadWithLoader(const char* scene) {
  if (!refs_._loadingScript) {
    Debug::LogError(std::string("GameManager: no loading screen in the scene; cannot load ") + scene);
    return;
  }
  refs_._loadingScript->gameObject()->SetActive(true);
  refs_._loadingScript->Scene(scene);
}

void LevelFlow::ReloadScene() {
  if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadScene(active->buildIndex());
}

// Leaves the failure's canvas and camera alone; HideFailedPanel handles those, which is why Home
// and RestartLevel call both.
void LevelFlow::DisableAllPanels() {
  Show(refs_.LevelPausePanel, false);
  Show(refs_.FirstTimePlayPanel, false);
  Show(refs_.LevelFailed, false);
  Show(refs_._successPanel, false);
}

bool LevelFlow::IsPlayerPlaying() const {
  // Tested through the hierarchy, so a loading screen under an inactive parent does not count as
  // loading.
  const bool loading = refs_._loadingScript && refs_._loadingScript->gameObject()->activeInHierarchy();
  return PlayerLanded && !failed_ && !loading;
}

// ---- Failure and revive ----

// Once per level: the kit's death, the water, a seeker's catch or the target mode's clock may
// all report the same failure, and each report would add a failure screen and an interstitial.
void LevelFlow::PlayerFailed() {
  if (failed_) return;
  // Raised before the closing camera starts, so a second report during its five seconds is dropped
  // too. RevivePlayer lowers it again.
  failed_ = true;
  ShowAll(refs_.PlayerActiveAssetsToDisable, false);
  powers_.EnableRotationCamera();
  host_.StartCoroutine(ShowCameraRotation());
}

// The clock keeps running for the five seconds the camera circles the player, and stops only once
// the panel and the ads have been requested.
Coroutine LevelFlow::ShowCameraRotation() {
  co_await Wait{5.0f};
  ShowFailedPanel();
  ads_.ShowMREC("GameManager.ShowCameraRotation");
  ads_.ShowInterstitial("_PlayerDied");
  Time::SetTimeScale(0);
}

// Swaps the play view for the failure view: the main camera goes off and the failure camera comes
// on, so the screen is still drawn while the player is hidden.
void LevelFlow::ShowFailedPanel() {
  ShowAll(refs_.PlayerActiveAssets, false);
  Show(refs_.LevelFailed, true);
  Show(refs_._failedCanvas, true);
  Show(refs_.MainPlayerCam, false);
  Show(refs_.Player, false);
  Show(refs_._failedCamera, true);
}

// Home and RestartLevel call this whether or not a failure was shown, so it must also work when
// the panel is already hidden.
void LevelFlow::HideFailedPanel() {
  ShowAll(refs_.PlayerActiveAssets, true);
  Show(refs_.LevelFailed, false);
  Show(refs_._failedCanvas, false);
  Show(refs_.MainPlayerCam, true);
  Show(refs_._failedCamera, false);
}

void LevelFlow::RewardRevive() {
  AdsManager* ads = AdsOrWarn(host_, "GameManager.RewardRevive");
  if (ads == nullptr) return;
  // The callback may run long after this method returns. It tests the host through this Ref before
  // it touches any member, because this object goes away with the level.
  Ref<Component> level = &host_;
  ads->ShowRewarded(
      [level, this] {
        if (!level) return;  // the level was left before the reward came back
        RevivePlayer();
        HideFailedPanel();
      },
      "RevivePlayer");
}

void LevelFlow::RevivePlayer() {
  // An enabled controller means the player failed while still under the parachute, so it is shut
  // down before the player is moved.
  if (refs_.ParachuteController && refs_.ParachuteController->enabled()) {
    if (refs_.Player) refs_.Player->transform()->SetParent(nullptr);
    refs_.ParachuteController->canUseParachute(false);
    refs_.ParachuteController->SetEnabled(false);
    Show(refs_.Parachute, false);
  }
  if (refs_._vThirdPersonController) {
    if (auto* health = refs_._vThirdPersonController->gameObject()->GetComponent<vHealthController>()) health->ChangeHealth(100);
  }
  Show(refs_.LevelFailed, false);
  if (refs_.Player && refs_.RevivePos) refs_.Player->transform()->SetPosition(refs_.RevivePos->position());
  // The load is asynchronous, so the steps after it still act on the present level: the clock runs
  // again and a new failure can be reported.
  if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadSceneAsync(active->buildIndex());
  Time::SetTimeScale(1);
  failed_ = false;
}

// ---- The first play's end ----

void LevelFlow::ShowSuccess() {
  // Keeps the player unhurt from here until ShowPanel clears the flag, when its panel appears.
  level_.NotDamagePlayer = true;
  ShowAll(refs_.PlayerActiveAssetsToDisable, false);
  host_.StartCoroutine(ShowPanel());
}

// The Hulk pose is held for the first second and the camera circles for four more, so the panel
// comes after 1 + 4 = 5 seconds. Damage is allowed again in the same step that stops the clock, so
// no play runs in between.
Coroutine LevelFlow::ShowPanel() {
  powers_.EnableRotationCamera();
  powers_.PlayHulk();
  co_await Wait{1.0f};
  powers_.StopHulk();
  co_await Wait{4.0f};
  ads_.ShowMREC("GameManager.ShowPanel");
  Show(refs_.FirstTimePlayPanel, true);
  level_.NotDamagePlayer = false;
  Time::SetTimeScale(0);
}

void LevelFlow::HideFirstPlayPanel() {
  ads_.HideMREC("GameManager.HideFirstPlayPanel");
  Time::SetTimeScale(1);
  Show(refs_.FirstTimePlayPanel, false);
  DisableAllPanels();
  // Scenes are loaded by name, so this spelling has to match the scene's own.
  LoadWithLoader("CharaterSelection");
  ads_.HideMrecSoon();
  ads_.ShowInterstitial("_Gameplay_Loading");
}

// ---- The coin offer ----

void LevelFlow::CallReward2000CoinsVideo() {
  // With rewarded ads switched off in the settings the offer does nothing: the clock and the
  // banner stay as they are.
  if (!AdsSettingsOrWarn(host_, "GameManager.CallReward2000CoinsVideo").ShowRewardedAd) return;
  AdsManager* ads = AdsOrWarn(host_, "GameManager.CallReward2000CoinsVideo");
  if (ads == nullptr) return;
  ads->HideMREC();
  Time::SetTimeScale(1);
  Ref<Component> level = &host_;
  ads->ShowRewarded(
      [level, this] {
        if (level) GetFree2000Coins();
      },
      "FreeCoins");
}

void LevelFlow::GetFree2000Coins() {
  Time::SetTimeScale(1);
  Show(refs_.CoinsPopUp, false);
  ads_.HideMREC("GameManager.GetFree2000Coins");
  // The label shows the number AddCoins returns, so it needs no second read of the store.
  const int coins = PrefData::AddCoins(2000);
  if (refs_.Coins) refs_.Coins->SetText(std::to_string(coins));
  host_.StartCoroutine(DisableCoinPopUp());
}

// Hides the pop-up once more a second after the reward, so one shown again within that second
// closes too.
Coroutine LevelFlow::DisableCoinPopUp() {
  co_await Wait{1.0f};
  DisablePopUp();
}

void LevelFlow::DisablePopUp() { Show(refs_.CoinsPopUp, false); }

// ---- Quit ----

void LevelFlow::OnApplicationQuit() {
  // DelayActivePlayer sets this flag. While it is not above zero, neither the position nor the
  // kill total is written on quit.
  if (PrefData::GetGameLaunch() > 0) {
    Debug::Log("SavePos");
    if (refs_.Player) PrefData::SetPlayerPos(refs_.Player->transform());
    progression_.SaveKillTotal();
  }
  Debug::Log("Working");
}
