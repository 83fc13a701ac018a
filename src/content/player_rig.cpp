#include "content/player_rig.h"

#include <memory>

#include "core/layers.h"
#include "core/powers.h"
#include "gameplay/game_manager.h"
#include "platform/engine/scene.h"
#include "platform/input/touch_input.h"
#include "platform/kit/dodge.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "player/grapple.h"
#include "player/missile_controller.h"
#include "player/player_collision_checker.h"
#include "player/player_controller.h"

namespace {
std::shared_ptr<vCameraStateList> StateList(const char* name, float fieldOfView, float distance, float height) {
  return std::make_shared<vCameraStateList>(vCameraStateList{name, {vCameraState{"Default", fieldOfView, distance, height}}});
}

constexpr int kCrowdRoundTheHero = 256;  // enemies the hero's detection keeps room for
constexpr float kRocketSpeed = 60;     // metres per second
constexpr float kRocketLifetime = 2;   // seconds of flight before a missed rocket is gone

// The rocket is a single particle fired along the rocket's forward: its hit is the rocket's hit.
// The rocket is spent on its first hit or when its particle's lifetime runs out.
GameObject* BuildRocket(Transform* parent) {
  GameObject* rocket = GameObject::Create("Rocket", parent);
  auto* look = rocket->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Capsule;
  look->size = {0.25f, 0.4f, 0.25f};
  look->material = Material{"Rocket", {0.9f, 0.9f, 0.2f, 1}};
  rocket->AddComponent<Look>(Look::Kind::Rocket);  // drawn where its particle flies
  auto* particles = rocket->AddComponent<ParticleSystem>();
  particles->startSpeed = kRocketSpeed;
  particles->startLifetime = kRocketLifetime;
  particles->coneAngle = 0;
  particles->maxParticles = 1;
  particles->emissionRate = 1000;  // the one particle leaves at the first physics step
  particles->collidesWith = Layers::kBesidesPlayer;
  particles->playOnAwake = true;
  auto* missile = rocket->AddComponent<MissileController>();
  // The missile calls both while it lives, so they hold it by pointer: a handle would not fit in
  // the callback's own room and each shot would allocate.
  missile->OnCollide.AddListener([missile] {
    if (auto* emitter = missile->gameObject()->GetComponent<ParticleSystem>()) emitter->Stop();
    Destroy(missile->gameObject());
  });
  missile->Invoke("Expire", [missile] { Destroy(missile->gameObject()); }, kRocketLifetime);
  return rocket;
}

// Buildings ("FreeClimb"), roads ("Road") and the ground are on the default layer; the player's
// own layer is left out so the rope never catches the player.
void AddGrapple(Scene& scene, GameObject* player, Camera* camera) {
  GameObject* ropeObject = scene.CreateObject("GrappleRope", player->transform());
  auto* rope = ropeObject->AddComponent<LineRenderer>();
  rope->startWidth = 0.05f;
  rope->endWidth = 0.05f;
  rope->material = Material{"Rope", {0.35f, 0.25f, 0.15f, 1}};
  ropeObject->AddComponent<Look>(Look::Kind::Rope);
  auto* grapple = player->AddComponent<Grapple>();
  grapple->cam = camera;
  grapple->lr = rope;
  grapple->grappleMask = Layers::GetMask({"Default"});
  grapple->rig = player->GetComponent<Rigidbody>();
}

// The water check sits on a child with its own (kinematic) body: the contacts of any collider on
// the player's body also reach every component on the player, so without that body the player
// controller would hear of every enemy and road the water check touches.
void AddWaterCheck(Scene& scene, GameObject* player) {
  GameObject* check = scene.CreateObject("WaterCheck", player->transform());
  check->layer = Layers::Player;
  check->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* volume = check->AddComponent<CapsuleCollider>();
  volume->isTrigger = true;
  volume->radius = 0.45f;
  volume->height = 1.9f;
  volume->center = {0, 0.9f, 0};  // reaches just below the feet, into the water underfoot
  check->AddComponent<PlayerCollisionChecker>();
}

// The grappling button reports itself as the key "5", as the touch kit does.
void BindGrapplingButton(GameManager* gm) {
  Button* button = gm->GrapplingBtn ? gm->GrapplingBtn->GetComponent<Button>() : nullptr;
  if (button != nullptr) button->onClick.AddListener([] { Input::PressKey(Grapple::kGrappleKey); });
}

void AddBody(GameObject* player) {
  player->layer = Layers::Player;
  auto* body = player->AddComponent<Rigidbody>();
  body->mass = 80;
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* capsule = player->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  auto* health = player->AddComponent<vHealthController>();
  health->maxHealth = 100;
  health->healthRecovery = 8;  // a hero shakes off the crowd's blows
  health->healthRecoveryDelay = 2;
}
}  // namespace

void AddPlayerRig(Scene& scene, GameManager* gm) {
  GameObject* player = gm->Player.get();
  AddBody(player);
  auto* controller = player->AddComponent<vThirdPersonController>();
  auto* input = player->AddComponent<vThirdPersonInput>();
  gm->vThirdPersonInput = input;
  gm->_vThirdPersonController = controller;
  auto* lockOn = player->AddComponent<vLockOn>();
  controller->groundLayers = Layers::kBesidesPlayer;
  auto* climb = player->AddComponent<vFreeClimb>();
  climb->climbLayers = Layers::kBesidesPlayer;
  auto* melee = player->AddComponent<vMeleeCombatInput>();
  melee->attackDamage = 50;
  player->AddComponent<vDodge>();
  gm->ParachuteController->tpController = controller;

  GameObject* cameraObject = gm->MainPlayerCam.get();
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  auto* orbit = cameraObject->AddComponent<vThirdPersonCamera>();
  orbit->target = player->transform();
  orbit->yMaxLimit = 35;  // on foot the view stays over the hero's shoulder, never down on his head
  orbit->obstacleLayers = Layers::GetMask({"Default"});  // the city's walls, not its figures
  controller->cameraTransform = cameraObject->transform();
  input->tpCamera = orbit;
  lockOn->tpCamera = orbit;

  GameObject* sphere = scene.CreateObject("DetectionSphere", player->transform());
  auto* detection = sphere->AddComponent<SphereCollider>();
  detection->isTrigger = true;
  detection->radius = 6;
  GameObject* spawnPoint = scene.CreateObject("RocketSpawnPoint", player->transform());
  spawnPoint->transform()->localPosition = {0.4f, 1.4f, 0.8f};

  auto* pc = player->AddComponent<PlayerController>();
  pc->RocketTemplate = BuildRocket;
  pc->CrackParticle = scene.CreateObject("CrackParticle", player->transform());
  pc->CrackParticle->AddComponent<Look>(Look::Kind::LandingDust);
  pc->CrackParticle->SetActive(false);
  pc->Collider = detection;
  pc->RocketSpawnPoint = spawnPoint->transform();
  pc->MainPlayer = player->transform();
  pc->PlayerCamera = cameraObject->transform();
  pc->GrapplingHookLauncher = spawnPoint->transform();
  pc->MainAnimatorController = "PlayerLocomotion";
  pc->ParachuteAnimator = "PlayerParachute";
  pc->FreeClimbAnimator = "PlayerFreeClimb";
  pc->PlayerAnimator = player->GetComponent<Animator>();
  pc->lockOn = lockOn;
  pc->thirdPersonController = controller;
  pc->meleeCombatInput = melee;
  pc->freeClimb = climb;
  pc->ParachuteController = gm->ParachuteController;
  pc->tpCamera = orbit;
  pc->DefaultCamState = StateList("Default", 60, 5, 1.8f);
  pc->ParachuteCameraState = StateList("Parachute", 70, 8, 2.5f);
  pc->ParachuteCameraState->states[0].followSharpness = 3;  // the glide's sway does not shake the view
  orbit->ChangeStateList(pc->DefaultCamState);
  pc->AiControllerAfterJumpEffect.emplace();
  // Every enemy that comes near until one leaves: room for a crowd pressing round the hero, so
  // that a fight allocates nothing.
  pc->AiControllerAfterJumpEffect->reserve(kCrowdRoundTheHero);
  pc->RocketButton = gm->Rocketbtn;
  pc->ActionButtons = gm->ActionButtons;
  pc->_rocketAdIcon = gm->Rocketbtn ? scene.CreateObject(powers::kPowers[powers::Rocket].firstUse.badge, gm->Rocketbtn->transform()) : nullptr;
  if (pc->_rocketAdIcon) {
    pc->_rocketAdIcon->SetActive(false);
    pc->_rocketAdIcon->traced = true;
  }
  AddGrapple(scene, player, camera);
  AddWaterCheck(scene, player);
  BindGrapplingButton(gm);
}
