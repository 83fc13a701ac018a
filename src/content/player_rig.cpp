#include "content/player_rig.h"

#include <memory>

#include "gameplay/game_manager.h"
#include "platform/engine/scene.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_input.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "player/player_controller.h"

namespace {
std::shared_ptr<vCameraStateList> StateList(const char* name, float fieldOfView, float distance, float height) {
  return std::make_shared<vCameraStateList>(vCameraStateList{name, {vCameraState{"Default", fieldOfView, distance, height}}});
}

// A simple rocket for now: a body that flies along its forward and is gone after a few seconds.
GameObject* BuildRocket(Transform* parent) {
  GameObject* rocket = GameObject::Create("Rocket", parent);
  auto* look = rocket->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Capsule;
  look->size = {0.25f, 0.4f, 0.25f};
  look->material = Material{"Rocket", {0.9f, 0.9f, 0.2f, 1}};
  auto* body = rocket->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  rocket->AddComponent<SphereCollider>()->radius = 0.3f;
  return rocket;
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
  auto* lockOn = player->AddComponent<vLockOn>();
  auto* climb = player->AddComponent<vFreeClimb>();
  auto* melee = player->AddComponent<vMeleeCombatInput>();
  melee->attackDamage = 50;
  gm->ParachuteController->tpController = controller;

  GameObject* cameraObject = gm->MainPlayerCam.get();
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();
  auto* orbit = cameraObject->AddComponent<vThirdPersonCamera>();
  orbit->target = player->transform();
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
  orbit->ChangeStateList(pc->DefaultCamState);
  pc->AiControllerAfterJumpEffect.emplace();
  pc->RocketButton = gm->Rocketbtn;
  pc->ActionButtons = gm->ActionButtons;
  pc->_rocketAdIcon = gm->Rocketbtn ? scene.CreateObject("_rocketAdIcon", gm->Rocketbtn->transform()) : nullptr;
  if (pc->_rocketAdIcon) {
    pc->_rocketAdIcon->SetActive(false);
    pc->_rocketAdIcon->traced = true;
  }
}
