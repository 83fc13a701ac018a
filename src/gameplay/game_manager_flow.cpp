// Level flow: the drop, pause and resume, leaving, failure, revive, the tutorial's end, the coin
// offer and the save on quit.
#include <string>

#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "gameplay/game_manager.h"
#include "modes/mode_manager.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "player/player_controller.h"

namespace {
// The caller's name is passed on for the warning; without a sound manager the click is skipped and
// the caller goes on.
void Click(const char* caller) {
  if (SoundManager* sound = SoundOrWarn(caller)) sound->PlaySoundsOneShot("click");
}
}  // namespace

// ---- The drop ----

// Out of the seat into the play layout; the parachute opens half a second later.
void GameManager::StartParachute() {
  OnStart(false);
  StartCoroutine(DelayActivePlayer(0.5f));
}

Coroutine GameManager::DelayActivePlayer(float time) {
  // Stored before the wait, so a level left within that half second still counts as jumped, and
  // the next start takes StartDirect().
  PrefData::SetGameLaunch(true);
  co_await Wait{time};
  Show(ParachuteMesh, true);
  if (PlayerController* player = PlayerController::instance.get()) player->ChangeParachuteAnimator();
  if (ParachuteController) {
    ParachuteController->OpenParachute();
    ParachuteController->canUseParachute(true);
  }
}

// Readies the parachute without opening it: the controller is enabled and allowed to move and to
// use the parachute, while OpenParachute() is called in DelayActivePlayer(). The seat is left
// first and the play layout comes last.
void GameManager::JumpOverPlane() {
  LeaveTheSeat();
  if (PlayerController* player = PlayerController::instance.get()) player->ChangeParachuteAnimator();
  if (ParachuteController) {
    ParachuteController->SetEnabled(true);
    ParachuteController->canMove = true;
    ParachuteController->canUseParachute(true);
  }
  OnStart(false);
}

// Turns the player upright step by step while keeping its heading. The forward direction is
// flattened to the ground, and the rotation moves towards it by at most 120 times the fixed step,
// which is 2.4 for a step of 0.02 seconds. One call makes one such step, so it has to be repeated
// to finish the turn.
void GameManager::ResetRotation(Transform* playerTransform) {
  if (playerTransform == nullptr) return;
  Vector3 forward = playerTransform->forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-6f) return;  // looking straight up or down: no yaw to keep
  const Quaternion level = LookRotation(glm::normalize(forward), Vec3::up);
  playerTransform->SetRotation(RotateTowards(playerTransform->rotation(), level, Time::fixedDeltaTime * 120));
}

// ---- Pause and leaving ----

void GameManager::GamePause() {
  // A scale of 0 is also how OnApplicationFocus() knows that play is already held.
  Time::SetTimeScale(0);
  ShowMREC("GameManager.GamePause");
  ShowInterstitial("GamePause");
  Click("GameManager.GamePause");
  Show(LevelPausePanel, true);
}

// Only play that runs is held: a pop-up, a failure or a success already stopped the clock, and the
// failure's closing camera leads to its own screen.
void GameManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || failed_ || Time::timeScale() == 0) return;
  Time::SetTimeScale(0);
  // Getting the focus back does not resume play: the panel stays until GameResume() is called.
  // Unlike GamePause(), this shows no ad and plays no click.
  Show(LevelPausePanel, true);
}

void GameManager::GameResume() {
  Time::SetTimeScale(1);
  HideMREC("GameManager.GameResume");
  Click("GameManager.GameResume");
  Show(LevelPausePanel, false);
}

void GameManager::Home() {
  // The scale is global and may be 0 after a pause or a failure; scaled waits started from here on
  // would not end without this.
  Time::SetTimeScale(1);
  HideFailedPanel();
  progression.SaveKillTotal();
  Click("GameManager.Home");
  DisableAllPanels();
  LoadWithLoader("MainMenu");
  HideMREC("GameManager.Home");
  StartCoroutine(HideMrec());
}

void GameManager::RestartLevel() {
  HideFailedPanel();
  Click("GameManager.RestartLevel");
  if (_loadingScript) _loadingScript->gameObject()->SetActive(true);
  DisableAllPanels();
  StartCoroutine(HideMrec());
  // The mode stored by Start() decides what is loaded, whereas ReloadScene() takes the scene that
  // is active.
  const int mode = PrefData::ModeNumber();
  const char* scene = ModeManager::SceneForMode(mode);  // the mode screen's own table
  if (scene == nullptr) {
    Debug::LogWarning("GameManager.RestartLevel: mode " + std::to_string(mode) + " has no scene; nothing is loaded");
    return;
  }
  LoadWithLoader(scene);
}

void GameManager::LoadWithLoader(const char* scene) {
  if (!_loadingScript) {
    Debug::LogError(std::string("GameManager: no loading screen in the scene; cannot load ") + scene);
    return;
  }
  // The loader's object is switched on before it is asked to load. While it is active,
  // IsPlayerPlaying() answers false.
  _loadingScript->gameObject()->SetActive(true);
  _loadingScript->Scene(scene);
}

void GameManager::ReloadScene() {
  if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadScene(active->buildIndex());
}

void GameManager::DisableAllPanels() {
  Show(LevelPausePanel, false);
  Show(FirstTimePlayPanel, false);
  Show(LevelFailed, false);
  Show(_successPanel, false);
}

bool GameManager::IsPlayerPlaying() const {
  // Asked of the hierarchy, so a loader under a hidden parent does not count as loading.
  const bool loading = _loadingScript && _loadingScript->gameObject()->activeInHierarchy();
  return PlayerLanded && !failed_ && !loading;
}

// ---- Failure and revive ----

// Once per level: the kit's death, the water, a seeker's catch or the target mode's clock may
// all report the same failure, and each report would add a failure screen and an interstitial.
void GameManager::PlayerFailed() {
  if (failed_) return;
  // Set before the other steps, so a report that arrives during them returns at once.
  // RevivePlayer() clears it.
  failed_ = true;
  ShowAll(PlayerActiveAssetsToDisable, false);
  EnableRotationCamera();
  StartCoroutine(ShowCameraRotation());
}

Coroutine GameManager::ShowCameraRotation() {
  // This wait is scaled, so the clock may stop only at the end of the coroutine; stopped earlier,
  // the failure screen would not come.
  co_await Wait{5.0f};
  ShowFailedPanel();
  ShowMREC("GameManager.ShowCameraRotation");
  ShowInterstitial("_PlayerDied");
  Time::SetTimeScale(0);
}

void GameManager::ShowFailedPanel() {
  ShowAll(PlayerActiveAssets, false);
  Show(LevelFailed, true);
  Show(_failedCanvas, true);
  Show(MainPlayerCam, false);
  Show(Player, false);
  Show(_failedCamera, true);
}

// Also runs on the way out through Home() and RestartLevel(), whether or not the player had
// failed.
void GameManager::HideFailedPanel() {
  ShowAll(PlayerActiveAssets, true);
  Show(LevelFailed, false);
  Show(_failedCanvas, false);
  Show(MainPlayerCam, true);
  Show(_failedCamera, false);
}

void GameManager::RewardRevive() {
  AdsManager* ads = AdsOrWarn("GameManager.RewardRevive");
  if (ads == nullptr) return;
  Ref<GameManager> self = this;
  ads->ShowRewarded(
      [self] {
        if (!self) return;  // the level was left before the reward came back
        self->RevivePlayer();
        self->HideFailedPanel();
      },
      "RevivePlayer");
}

void GameManager::RevivePlayer() {
  // An enabled controller means the failure came during the drop. The player is freed from its
  // parent before the parachute is hidden, since hiding a parent hides its children too.
  if (ParachuteController && ParachuteController->enabled()) {
    if (Player) Player->transform()->SetParent(nullptr);
    ParachuteController->canUseParachute(false);
    ParachuteController->SetEnabled(false);
    Show(Parachute, false);
  }
  if (_vThirdPersonController) {
    if (auto* health = _vThirdPersonController->gameObject()->GetComponent<vHealthController>()) health->ChangeHealth(100);
  }
  Show(LevelFailed, false);
  if (Player && RevivePos) Player->transform()->SetPosition(RevivePos->position());
  if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadSceneAsync(active->buildIndex());
  Time::SetTimeScale(1);
  failed_ = false;
}

// ---- The tutorial's end ----

void GameManager::ShowSuccess() {
  // Held until ShowPanel() lowers it five seconds later, just before it stops the clock.
  NotDamagePlayer = true;
  ShowAll(PlayerActiveAssetsToDisable, false);
  StartCoroutine(ShowPanel());
}

// Plays the Hulk for one second and leaves the rotating camera four more, so the panel opens after
// five. Both waits are scaled, which is why the clock stops last.
Coroutine GameManager::ShowPanel() {
  EnableRotationCamera();
  PlayHulk();
  co_await Wait{1.0f};
  StopHulk();
  co_await Wait{4.0f};
  ShowMREC("GameManager.ShowPanel");
  Show(FirstTimePlayPanel, true);
  NotDamagePlayer = false;
  Time::SetTimeScale(0);
}

void GameManager::HideFirstPlayPanel() {
  HideMREC("GameManager.HideFirstPlayPanel");
  // ShowPanel() stopped the clock; it has to run again before the next scene is loaded.
  Time::SetTimeScale(1);
  Show(FirstTimePlayPanel, false);
  DisableAllPanels();
  LoadWithLoader("CharaterSelection");
  StartCoroutine(HideMrec());
  ShowInterstitial("_Gameplay_Loading");
}

// ---- The coin offer ----

void GameManager::CallReward2000CoinsVideo() {
  // With rewarded ads switched off, or with no ads manager, this returns before the clock or the
  // banner is touched.
  if (!AdsRemoteSettings::Instance().ShowRewardedAd) return;
  AdsManager* ads = AdsOrWarn("GameManager.CallReward2000CoinsVideo");
  if (ads == nullptr) return;
  ads->HideMREC();
  Time::SetTimeScale(1);
  Ref<GameManager> self = this;
  ads->ShowRewarded(
      [self] {
        if (self) self->GetFree2000Coins();
      },
      "FreeCoins");
}

void GameManager::GetFree2000Coins() {
  Time::SetTimeScale(1);
  Show(CoinsPopUp, false);
  HideMREC("GameManager.GetFree2000Coins");
  // The label takes the balance that comes back from the payment, so a balance of 500 shows as
  // 2500.
  const int coins = PrefData::AddCoins(2000);
  if (Coins) Coins->SetText(std::to_string(coins));
  StartCoroutine(DisableCoinPopUp());
}

// Hides the pop-up once more a second after the payment, so one opened again in between closes
// too.
Coroutine GameManager::DisableCoinPopUp() {
  co_await Wait{1.0f};
  DisablePopUp();
}

void GameManager::DisablePopUp() { Show(CoinsPopUp, false); }

// ---- Quit ----

void GameManager::OnApplicationQuit() {
  // Until the first jump is stored there is no position on the ground to keep, so the stored
  // position and kill total are left as they are.
  if (PrefData::GetGameLaunch() > 0) {
    Debug::Log("SavePos");
    if (Player) PrefData::SetPlayerPos(Player->transform());
    progression.SaveKillTotal();
  }
  Debug::Log("Working");
}
