#pragma once
// The mode screen: one button per playable mode stores the mode number for the whole run of the
// app (GameMode::ModeIndex) and loads the scene that plays it.
#include <vector>

#include "core/game_mode.h"
#include "frontend/loading_script.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

class ModeManager final : public Component {
  COMPONENT(ModeManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<LoadingScript> loadingScript;
  Ref<Button> _vrentaModeBtn, _targetModeBtn, _bossFightModeBtn, _hideAndSeekModeBtn;  // bound to ModeNum in the scene
  Ref<GameObject> _vrentaModeLockBtn, _targetModeLockBtn, _bossFightModeLockBtn, _hideAndSeekModeLockBtn;  // scene content
  std::vector<Ref<GameObject>> _newIcons;  // one new-item badge per mode button
  int guessCount = 2;                      // how many of the first badges take part in the pick

  // The scene that plays a mode: 5 and below (negative ones included) have one; above 5, none.
  static const char* SceneForMode(int mode);

  void Start() override;
  void ModesCheck();
  void ModeNum(int _modeNum);

 private:
  static const char* SceneOf(GameMode::Mode mode);  // null for a number no mode has
};
