#include "content/main_menu_scene.h"

#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/menu_controller.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

void BuildMainMenu(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* menu = scene.CreateObject("MenuController")->AddComponent<MenuController>();
  ui::Label("Title", canvas->transform(), "Brakvold");
  menu->CoinsText = ui::Label("CoinsText", canvas->transform());
  menu->_LoadingScript = AddLoadingScreen(canvas->transform());
  Operations::Bind(ui::MakeButton("PlayButton", canvas->transform())->onClick, menu, "PlayBtn");
}
