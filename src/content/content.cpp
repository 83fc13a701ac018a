#include "content/content.h"

#include "ads/ads_operations.h"
#include "content/gameplay_scene.h"
#include "content/mode_selection_scene.h"
#include "content/scene_paths.h"
#include "frontend/frontend_operations.h"
#include "gameplay/gameplay_operations.h"
#include "modes/modes_operations.h"
#include "platform/engine/scene.h"

void RegisterContent() {
  RegisterAdsOperations();
  RegisterFrontendOperations();
  RegisterModesOperations();
  RegisterGameplayOperations();
  SceneManager::ClearBuild();
  SceneManager::AddToBuild(paths::kModeSelection, BuildModeSelection);
  SceneManager::AddToBuild(paths::kBrakvold, BuildBrakvold);
  SceneManager::AddToBuild(paths::kBossFight, BuildBossFight);
  SceneManager::AddToBuild(paths::kHideAndSeek, BuildHideAndSeek);
}
