#pragma once
// Covers the screen with the no-internet panel when a scene is entered offline (from 3 s after the
// app started, with the settings switch on, never in debug mode). It stays up, with game time and
// audio stopped when the switches say so, until a retry finds the network.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class NoInternetPopup final : public Component {
  COMPONENT(NoInternetPopup)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr double kQuietSeconds = 3;  // real time after the app started

  Ref<GameObject> Popup;          // the panel with a retry button
  bool PauseTimeScale = false;    // stop game time while the panel is shown
  bool MuteAudioListner = false;  // pause all audio while the panel is shown

  void OnEnable() override;

  void Retry();  // the retry button
  void CheckInternet();
  void ShowPopup(bool value);
  void ShowToast();
  void OpenWifiSettings();

 private:
  // The engine has no unsubscribe: the listener outlives the panel and checks it each time.
  bool subscribed_ = false;
};
