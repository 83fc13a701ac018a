#include "app/bot.h"

#include "content/scene_paths.h"
#include "frontend/loading_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"
#include "platform/ui/button.h"

namespace {
constexpr double kThinkSeconds = 1.5;  // between two presses
}  // namespace

void Bot::Act(double unscaledTime) {
  Scene* scene = SceneManager::GetActiveScene();
  if (scene == nullptr) return;
  if (scene->name() != scene_) {  // a new screen: look at it first
    scene_ = scene->name();
    nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  if (unscaledTime < nextActionAt_ || LoadingScreenUp()) return;
  const bool acted = scene_ == paths::kModeSelection ? PressFirstVisible({paths::kOpenWorldModeButton})
                                                      : PressFirstVisible(paths::kPopUpCloseButtons);
  if (acted) nextActionAt_ = unscaledTime + kThinkSeconds;
}

// The loading panel covers the whole screen: nothing under it can be touched until the next scene.
bool Bot::LoadingScreenUp() const {
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    auto* loader = object->GetComponent<LoadingScript>();
    if (loader != nullptr && loader->isActiveAndEnabled() && loader->loadingScreen && loader->loadingScreen->activeInHierarchy())
      return true;
  }
  return false;
}

bool Bot::PressFirstVisible(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    if (Press(path)) return true;
  }
  return false;
}

bool Bot::Press(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  if (object == nullptr || !object->activeInHierarchy()) return false;
  auto* button = object->GetComponent<Button>();
  if (button == nullptr || !button->CanPress()) return false;
  Debug::Log("Bot presses " + path);
  return button->Press();
}
