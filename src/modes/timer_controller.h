#pragma once
// The in-game pop-up: totalTime seconds of play after the level starts, and again after each
// close, a panel comes up with the game paused behind it and a medium-rectangle ad beside it.
// It shows only while the remote settings allow rewarded ads; closing it always resumes the game.
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

class TimerController final : public Component {
  COMPONENT(TimerController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  float totalTime = 5;          // seconds of scaled time before the pop-up
  Ref<GameObject> popupPanel;   // when absent, nothing is shown
  bool isTimerRunning = false;  // a wait is in progress
  CoroutineHandle refWait;      // the current wait

  void Start() override;
  void StartTimer();
  void ShowPopupPanel();
  void DisablePopUpPanel();  // the panel's close button

 private:
  Coroutine WaitAndShow();
};
