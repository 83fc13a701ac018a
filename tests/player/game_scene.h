#pragma once
// A small gameplay level for the player's and the enemies' components: the ads manager, a game
// manager with its labels and the player's models, a player carrying the whole controller kit,
// its detection sphere and its PlayerController, the orbit camera, the HUD objects the player
// switches (traced), and enemies built as the enemy templates build them. Physics, navigation and
// the visibility pass run; the level starts as a first launch (nothing pauses the game) and the
// level's first frame is the first Step().
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "core/game_mode.h"
#include "core/layers.h"
#include "enemies/enemy_ai.h"
#include "engine_fixture.h"
#include "core/pref_data.h"
#include "core/wallet.h"
#include "gameplay/game_manager.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/visibility.h"
#include "platform/ui/text.h"
#include "player/player_controller.h"

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::Initialize();
    Visibility::Initialize();
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    PrefData::ModeNumber(0);
    wallet::HearKills();  // as the runner opens it
  }
  void TearDown() override {
    EngineTest::TearDown();
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
  }

  static GameObject* Traced(const std::string& name, Transform* parent, bool visible) {
    GameObject* object = GameObject::Create(name, parent);
    object->traced = true;
    object->SetActive(visible);
    return object;
  }
  static Text* Label(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->traced = true;
    return object->AddComponent<Text>();
  }

  // The settings of the scene's ads manager.
  static AdsRemoteSettings& AdsSettings() { return SceneManager::ActiveService<AdsManager>()->Settings(); }

  void MakeAds() {
    GameObject* object = Make("AdsManager");
    auto* ads = object->AddComponent<AdsManager>();
    ads->Admob = Make("AdNetworkAdmob", object->transform())->AddComponent<AdNetworkAdmob>(*ads);
  }

  void MakeGameManager() {
    gm = Make("GameManager")->AddComponent<GameManager>();
    GameObject* canvas = Make("Canvas");
    gm->KillEnemysPanel = Traced("KillEnemysPanel", canvas->transform(), false);
    gm->EnemysToKill = Label("EnemysToKill", gm->KillEnemysPanel->transform());
    gm->EnemysKilled = Label("EnemysKilled", gm->KillEnemysPanel->transform());
    gm->TotalEnemysKilled = Label("TotalEnemysKilled", gm->KillEnemysPanel->transform());
    for (int i = 0; i < 7; ++i) gm->progression._EnemysToKillForNextAbility.push_back({"laser", "Objective", 3, false});
    gm->Parachute = Traced("Parachute", nullptr, true);
  }

  // The player stands with its feet at `feet`; its detection sphere has a 6 m radius.
  void MakePlayer(Vector3 feet = {0, 0, 0}) {
    GameObject* object = MakePlayerBody(feet);
    animator = object->GetComponent<Animator>();
    health = object->AddComponent<vHealthController>();
    controller = object->AddComponent<vThirdPersonController>();
    auto* melee = object->AddComponent<vMeleeCombatInput>();
    auto* lockOn = object->AddComponent<vLockOn>();
    controller->groundLayers = Layers::kBesidesPlayer;
    auto* climb = object->AddComponent<vFreeClimb>();
    climb->climbLayers = Layers::kBesidesPlayer;
    auto* parachute = object->AddComponent<vParachuteController>();
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 6;
    sphere->center = {0, 1, 0};

    GameObject* cameraObject = Make("MainPlayerCam");
    cameraObject->AddComponent<Camera>();
    orbit = cameraObject->AddComponent<vThirdPersonCamera>();
    orbit->target = object->transform();
    lockOn->tpCamera = orbit;
    controller->cameraTransform = cameraObject->transform();

    gm->MainCharacter = Traced("MainCharacter", object->transform(), true);
    gm->GrapplingCharacter = Traced("GrapplingCharacter", object->transform(), false);
    gm->SpecialAttack = Traced("SpecialAttack", object->transform(), false);
    GameObject* spawnPoint = Make("RocketSpawnPoint", object->transform());
    spawnPoint->transform()->localPosition = {0, 1.5f, 1};

    GameObject* hud = Make("HUD");
    player = object->AddComponent<PlayerController>();
    player->Collider = sphere;
    player->RocketSpawnPoint = spawnPoint->transform();
    player->MainPlayer = object->transform();
    player->PlayerCamera = cameraObject->transform();
    player->MainAnimatorController = "FreeWalk";
    player->ParachuteAnimator = "Parachute";
    player->FreeClimbAnimator = "FreeClimb";
    player->PlayerAnimator = animator;
    player->lockOn = lockOn;
    player->thirdPersonController = controller;
    player->meleeCombatInput = melee;
    player->freeClimb = climb;
    player->ParachuteController = parachute;
    player->tpCamera = orbit;
    player->DefaultCamState = std::make_shared<vCameraStateList>(vCameraStateList{"Default", {{"Default", 60, 5, 1.8f}}});
    player->ParachuteCameraState = std::make_shared<vCameraStateList>(vCameraStateList{"Parachute", {{"Glide", 70, 8, 2.5f}}});
    orbit->ChangeStateList(player->DefaultCamState);
    player->AiControllerAfterJumpEffect.emplace();
    player->CrackParticle = Traced("CrackParticle", hud->transform(), false);
    player->_rocketAdIcon = Traced("_rocketAdIcon", hud->transform(), false);
    player->RocketButton = Traced("RocketButton", hud->transform(), true);
    player->ActionButtons = Traced("ActionButtons", hud->transform(), true);
    player->RocketTemplate = [this](Transform* parent) {
      GameObject* rocket = GameObject::Create("Rocket", parent);
      rockets.push_back(rocket);
      return rocket;
    };
  }

  // The ads manager, the game manager and the player, made together as a scene builder makes
  // them (every Awake runs once all fields are set).
  void BuildLevel(Vector3 feet = {0, 0, 0}) {
    Lifecycle::BeginBatch();
    MakeAds();
    MakeGameManager();
    MakePlayer(feet);
    Lifecycle::EndBatch();
    Debug::SetLogEnabled(true);  // the ads manager's Awake silences the game's lines outside debug builds
  }

  // As the enemy templates build an enemy: tagged "Enemy" on its layer, a kinematic body held
  // upright, a capsule, an agent, the fire effect (hidden) and the death handler bound.
  EnemyAI* MakeEnemy(const std::string& name, Vector3 at, bool bindDeathHandler = true) {
    Lifecycle::BeginBatch();
    GameObject* object = Make(name);
    object->tag = "Enemy";
    object->layer = Layers::Enemy;
    object->transform()->SetPosition(at);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
    object->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    auto* agent = object->AddComponent<NavMeshAgent>();
    auto* enemy = object->AddComponent<EnemyAI>();
    enemy->Rb = body;
    enemy->navMeshAgent = agent;
    enemy->BurningFire = Make("BurningFire", object->transform());
    enemy->BurningFire->SetActive(false);
    if (bindDeathHandler) enemy->BindDeathHandler();
    Lifecycle::EndBatch();
    return enemy;
  }

  // Steps until the clock reaches the given time (StepSeconds rounds each call up to a frame).
  void StepUntil(double time) {
    while (Time::unscaledTime < time - 1e-9) Step();
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const Json& line : Trace("log")) lines.push_back(line["text"].get<std::string>());
    return lines;
  }
  bool Logged(const std::string& text) const { return !Trace("log", "text", text).empty(); }
  bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }

  GameManager* gm = nullptr;
  PlayerController* player = nullptr;
  vThirdPersonController* controller = nullptr;
  vThirdPersonCamera* orbit = nullptr;
  vHealthController* health = nullptr;
  Animator* animator = nullptr;
  std::vector<Ref<GameObject>> rockets;
};
