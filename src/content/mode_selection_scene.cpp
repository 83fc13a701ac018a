/*
 * Builds the mode screen: a canvas of buttons that report to one ModeManager. A table gives each
 * button's name, its lock panel's name and the number a press hands to ModeNum, and a loop creates
 * the objects and stores them in the manager's fields. The loading screen comes last, since the
 * back button needs it.
 */
#include "content/mode_selection_scene.h"

#include "content/loading_screen.h"
#include "content/player_looks.h"
#include "content/process_managers.h"
#include "content/scene_paths.h"
#include "content/ui_builder.h"
#include "modes/mode_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace {
// Both names are also keys in the screen layout, and the button's name ends its path in
// scene_paths.h, so a rename has to reach those tables too.
struct ModeButton {
  const char* button;
  const char* lock;
  int mode;
};
// The open-world button plays mode 0; target, boss fight and hide-and-seek pass 3, 4 and 5.
constexpr ModeButton kButtons[] = {
    {"_vrentaModeBtn", "_vrentaModeLockBtn", 0},
    {"_targetModeBtn", "_targetModeLockBtn", 3},
    {"_bossFightModeBtn", "_bossFightModeLockBtn", 4},
    {"_hideAndSeekModeBtn", "_hideAndSeekModeLockBtn", 5},
};
}  // namespace

void BuildModeSelection(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* manager = scene.CreateObject("ModeManager")->AddComponent<ModeManager>();
  // Entry i here and in locks belongs to row i of kButtons: row 1 fills _targetModeBtn and
  // _targetModeLockBtn and passes 3. A new row needs an entry in both arrays, or the loop reads
  // past their ends.
  Ref<Button>* fields[] = {&manager->_vrentaModeBtn, &manager->_targetModeBtn, &manager->_bossFightModeBtn,
                           &manager->_hideAndSeekModeBtn};
  Ref<GameObject>* locks[] = {&manager->_vrentaModeLockBtn, &manager->_targetModeLockBtn,
                              &manager->_bossFightModeLockBtn, &manager->_hideAndSeekModeLockBtn};
  for (std::size_t i = 0; i < std::size(kButtons); ++i) {
    Button* button = ui::MakeButton(kButtons[i].button, canvas->transform());
    Operations::Bind(button->onClick, manager, &ModeManager::ModeNum, Json::array({kButtons[i].mode}));
    *fields[i] = button;
    *locks[i] = ui::Panel(kButtons[i].lock, button->transform(), false);
    manager->_newIcons.push_back(ui::Panel("NewIcon", button->transform(), false));
  }
  manager->guessCount = 2;
  // Back to the garage, where the mode screen was reached from.
  Button* back = ui::MakeButton("BackButton", canvas->transform());
  ui::Place(back->gameObject(), {0, 1}, {20, -20}, {160, 64});
  // Made last, so that it is drawn over the cards while a mode loads.
  manager->loadingScript = AddLoadingScreen(canvas->transform());
  // Reads loadingScript, so it has to follow the assignment above.
  BindSceneChange(back, manager->loadingScript.get(), paths::kCharacterSelection);
  AddChosenHero(scene);
}
