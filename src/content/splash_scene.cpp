/*
 * Builds the first scene's objects and ties acceptance of the privacy policy to the load of the
 * next scene. The SplashPopup holds the hidden panel and takes its buttons' clicks; its
 * OnPolicyAccept event runs a listener that shows the loading screen and asks it for the main
 * menu.
 */
#include "content/splash_scene.h"

#include "ads/app_open_adapter.h"
#include "ads/splash_popup.h"
#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/scene_paths.h"
#include "content/ui_builder.h"
#include "frontend/loading_script.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/look.h"
#include "platform/ui/button.h"

namespace {
const std::string& kNextScene = paths::kMainMenu;
}  // namespace

SplashPopup* AddPolicyPanel(Transform* canvas) {
  GameObject* panel = ui::Panel("PolicyPanel", canvas, false);
  // The component sits on the canvas, not on the panel, so hiding the panel leaves its object
  // active.
  auto* splash = canvas->gameObject()->AddComponent<SplashPopup>();
  splash->PolicyPanel = panel;
  ui::Label("Text", panel->transform(), "Please read and accept our privacy policy to continue.");
  Operations::Bind(ui::MakeButton("AcceptButton", panel->transform())->onClick, splash, &SplashPopup::Accept);
  Operations::Bind(ui::MakeButton("ReadButton", panel->transform())->onClick, splash, &SplashPopup::VisitWebsite);
  return splash;
}

void BuildSplash(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Look>(Look::Kind::TitleLogo);
  SplashPopup* splash = AddPolicyPanel(canvas->transform());
  LoadingScript* loader = AddLoadingScreen(canvas->transform());
  loader->IsSplash = true;
  // The Ref lets the listener test that the loader still exists when the event comes. The loader's
  // object is made active before Scene is called on it.
  splash->OnPolicyAccept.AddListener([loader = Ref<LoadingScript>(loader)] {
    if (!loader) return;
    loader->gameObject()->SetActive(true);
    loader->Scene(kNextScene);
  });
  scene.CreateObject("AppOpenAdapter")->AddComponent<AppOpenAdapter>();
}
