/*
 * Builds the hidden loading panel with its bar and percentage label, and wires buttons that show
 * the loader's holder and then ask it for a named scene.
 */
#include "content/loading_screen.h"

#include "content/ui_builder.h"
#include "frontend/loading_script.h"
#include "platform/render/look.h"
#include "platform/ui/button.h"

LoadingScript* AddLoadingScreen(Transform* canvas) {
  // Hidden until a caller shows it: the loader's sequence runs only on an active object.
  GameObject* holder = ui::Panel("LoadingScript", canvas, false);
  auto* loader = holder->AddComponent<LoadingScript>();
  GameObject* panel = ui::Panel("loadingScreen", holder->transform(), false);
  panel->AddComponent<Look>(Look::Kind::LoadingArt);
  loader->loadingScreen = panel;
  loader->loadingSlider = ui::Bar("loadingSlider", panel->transform(), 0.0f);
  loader->loadingText = ui::Label("loadingText", panel->transform(), "0%");
  return loader;
}

void BindSceneChange(Button* button, LoadingScript* loader, const std::string& scene) {
  // The click comes long after this call, so the listener keeps its own copy of the name and a Ref
  // it tests before use.
  button->onClick.AddListener([loader = Ref<LoadingScript>(loader), scene] {
    if (!loader) return;
    loader->gameObject()->SetActive(true);
    loader->Scene(scene);
  });
}
