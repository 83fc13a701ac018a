/*
 * Prepares the program before any level runs: it starts physics, navigation and visibility,
 * registers the operations of each area of the game and then fills the scene list. Scenes are
 * handed over as a path and a builder function, not as finished objects. A new scene needs an
 * entry here, and a new group of bindable operations needs its register call here too.
 */
#include "content/content.h"

#include "ads/ads_operations.h"
#include "content/character_selection_scene.h"
#include "content/ad_test_scene.h"
#include "content/boss_fight_scene.h"
#include "content/gameplay_scene.h"
#include "content/hide_and_seek_scene.h"
#include "content/main_menu_scene.h"
#include "content/mode_selection_scene.h"
#include "content/scene_paths.h"
#include "content/screen_layout.h"
#include "content/splash_scene.h"
#include "content/vehicle_selection_scene.h"
#include "core/wallet.h"
#include "frontend/frontend_operations.h"
#include "gameplay/gameplay_operations.h"
#include "modes/modes_operations.h"
#include "enemies/enemies_operations.h"
#include "platform/engine/scene.h"
#include "platform/kit/kit_operations.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/render/visibility.h"
#include "player/player_operations.h"

void RegisterContent() {
  Physics::Initialize();
  NavMesh::Initialize();
  Visibility::Initialize();
  RegisterKitOperations();
  RegisterPlayerOperations();
  RegisterEnemiesOperations();
  RegisterAdsOperations();
  RegisterFrontendOperations();
  RegisterModesOperations();
  RegisterGameplayOperations();
  wallet::HearKills();
  InstallScreenLayout();
  // The list is emptied before the first entry is added. The entries stand in build order, so
  // moving a line changes a scene's place in that order.
  SceneManager::ClearBuild();
  SceneManager::AddToBuild(paths::kSplash, BuildSplash);
  SceneManager::AddToBuild(paths::kMainMenu, BuildMainMenu);
  SceneManager::AddToBuild(paths::kCharacterSelection, BuildCharacterSelection);
  SceneManager::AddToBuild(paths::kModeSelection, BuildModeSelection);
  SceneManager::AddToBuild(paths::kBrakvold, BuildBrakvold);
  SceneManager::AddToBuild(paths::kBossFight, BuildBossFight);
  SceneManager::AddToBuild(paths::kHideAndSeek, BuildHideAndSeek);
  SceneManager::AddToBuild(paths::kAdTest, BuildAdTest);
  SceneManager::AddToBuild(paths::kVehicleSelection, BuildVehicleSelection);
}
