#pragma once
// A level's flow: the drop from the vehicle, pause and resume, leaving for another screen, the
// failure with its revive, the first play's success, the coin offer and the save on quit. The
// game manager owns one; its timed steps run on the level.
#include "platform/engine/coroutine.h"

class Component;
class LevelAds;
class LevelPowers;
class Level;
class LevelProgression;
class LevelReferences;

class LevelFlow {
 public:
  LevelFlow(Component& host, Level& level, LevelReferences& refs, LevelAds& ads, LevelPowers& powers,
            LevelProgression& progression)
      : host_(host), level_(level), refs_(refs), ads_(ads), powers_(powers), progression_(progression) {}

  bool PlayerLanded = false;  // on the ground and playing; enemy spawning waits for it

  // The drop.
  void OnStart(bool check);  // true: the drop-vehicle layout; false: the play layout
  void StartParachute();
  Coroutine DelayActivePlayer(float time);
  void JumpOverPlane();

  // Pause and leaving.
  void GamePause();
  void GameResume();
  // The window losing focus in the middle of play shows the pause panel (without the pause
  // button's ads): the player comes back to a game that waited.
  void OnApplicationFocus(bool hasFocus);
  void Home();
  void RestartLevel();
  void ReloadScene();
  void DisableAllPanels();
  // Landed, not failed and no scene loading over the level.
  bool IsPlayerPlaying() const;

  // Failure and revive.
  void PlayerFailed();
  Coroutine ShowCameraRotation();
  void ShowFailedPanel();
  void HideFailedPanel();
  void RewardRevive();
  void RevivePlayer();

  // The first play's end.
  void ShowSuccess();
  Coroutine ShowPanel();
  void HideFirstPlayPanel();

  // The coin offer.
  void CallReward2000CoinsVideo();
  void GetFree2000Coins();
  Coroutine DisableCoinPopUp();
  void DisablePopUp();

  void OnApplicationQuit();

 private:
  void LeaveTheSeat();
  void LoadWithLoader(const char* scene);  // shows the loading screen and changes scene through it

  Component& host_;  // runs the timed steps; a reward that comes back after it went does nothing
  Level& level_;     // keeps the player unhurt through the success sequence
  LevelReferences& refs_;
  LevelAds& ads_;
  LevelPowers& powers_;
  LevelProgression& progression_;
  bool failed_ = false;  // PlayerFailed has run in this level
};
