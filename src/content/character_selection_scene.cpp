#include "content/character_selection_scene.h"

#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/loading_script.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

void BuildCharacterSelection(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  ui::Label("Title", canvas->transform(), "Garage");
  const Ref<LoadingScript> loader = AddLoadingScreen(canvas->transform());
  ui::MakeButton("NextButton", canvas->transform())->onClick.AddListener([loader] {
    if (!loader) return;
    loader->gameObject()->SetActive(true);
    loader->Scene("ModeSelection");
  });
}
