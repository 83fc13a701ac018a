#include "content/hide_and_seek_scene.h"

#include <iterator>
#include <string>

#include "content/city_layout.h"
#include "content/gameplay_scene.h"
#include "content/ui_builder.h"
#include "gameplay/game_manager.h"
#include "modes/door_open.h"
#include "modes/enemy.h"
#include "modes/exit_zone.h"
#include "modes/hide_and_seek_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// The building runs north from the start hall: three rooms in a row, then the exit hall.
constexpr float kHalfWidth = 8;
constexpr float kStart = -6;                    // south wall of the start hall
constexpr float kRoomWalls[] = {4, 18, 32, 46};  // each room lies between two of these walls
constexpr float kEnd = 54;                      // north wall of the exit hall
constexpr float kWallHeight = 4;
constexpr float kDoorway = 1.5f;                // half the width of a doorway
constexpr float kSeekerReach = 1.2f;            // metres from a seeker's centre that catch
const glm::vec4 kPlaster{0.82f, 0.78f, 0.7f, 1};

// A wall across the building at z, with a doorway in the middle.
void AddCrossWall(Scene& scene, Transform* parent, int n, float z) {
  const float length = kHalfWidth - kDoorway;
  for (float side : {-1.0f, 1.0f}) {
    Block(scene, "Wall" + std::to_string(n) + (side < 0 ? "West" : "East"), parent,
          {side * (kDoorway + length / 2), kWallHeight / 2, z}, {length, kWallHeight, 0.4f}, kPlaster);
  }
}

void AddBuilding(Scene& scene) {
  GameObject* building = scene.CreateObject("Building");
  Transform* parent = building->transform();
  const float depth = kEnd - kStart;
  const float middle = (kEnd + kStart) / 2;
  Block(scene, "Ground", parent, {0, -0.5f, middle}, {2 * kHalfWidth + 4, 1, depth + 4}, {0.45f, 0.35f, 0.25f, 1});
  // Plain walls, not climbable: the only way on is through the rooms.
  Block(scene, "WallSouth", parent, {0, kWallHeight / 2, kStart}, {2 * kHalfWidth, kWallHeight, 0.4f}, kPlaster);
  Block(scene, "WallNorth", parent, {0, kWallHeight / 2, kEnd}, {2 * kHalfWidth, kWallHeight, 0.4f}, kPlaster);
  Block(scene, "WallWest", parent, {-kHalfWidth, kWallHeight / 2, middle}, {0.4f, kWallHeight, depth}, kPlaster);
  Block(scene, "WallEast", parent, {kHalfWidth, kWallHeight / 2, middle}, {0.4f, kWallHeight, depth}, kPlaster);
  for (int i = 0; i < static_cast<int>(std::size(kRoomWalls)); ++i) AddCrossWall(scene, parent, i, kRoomWalls[i]);
}

// The door leaf turns about its hinge at the doorway's west edge; it is only seen, never in the way.
GameObject* AddDoor(Scene& scene, int room, float z) {
  GameObject* hinge = scene.CreateObject("Door" + std::to_string(room));
  hinge->transform()->localPosition = {-kDoorway, 0, z};
  GameObject* leaf = scene.CreateObject("Leaf", hinge->transform());
  leaf->transform()->localPosition = {kDoorway, kWallHeight * 0.45f, 0};
  auto* look = leaf->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Box;
  look->size = {2 * kDoorway, kWallHeight * 0.9f, 0.15f};
  look->material = Material{"Door", {0.45f, 0.28f, 0.15f, 1}};
  return hinge;
}

// A seeker waits in the room's far corner, away from the straight way through.
GameObject* AddSeeker(Scene& scene, int room, const Vector3& post) {
  GameObject* seeker = scene.CreateObject("Seeker" + std::to_string(room));
  seeker->transform()->localPosition = post;
  seeker->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* reach = seeker->AddComponent<CapsuleCollider>();
  reach->isTrigger = true;
  reach->radius = kSeekerReach;
  reach->height = 2.4f;
  reach->center = {0, 1, 0};
  auto* look = seeker->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Capsule;
  look->size = {0.9f, 1.1f, 0.9f};
  look->material = Material{"Seeker", {0.25f, 0.1f, 0.35f, 1}};
  auto* agent = seeker->AddComponent<NavMeshAgent>();
  agent->speed = 5;
  agent->acceleration = 20;
  agent->SetEnabled(false);  // waits at its post until its room is entered
  auto* enemy = seeker->AddComponent<Enemy>();
  enemy->agent = agent;
  enemy->animator = seeker->AddComponent<Animator>();
  enemy->animator->runtimeAnimatorController = "Seeker";
  return seeker;
}

// The room's zone reaches a little out of its doorway, so the door swings as the player comes.
void AddRoom(Scene& scene, GameManager* gm, int room) {
  const float south = kRoomWalls[room];
  const float north = kRoomWalls[room + 1];
  const float side = room % 2 == 0 ? 1.0f : -1.0f;
  GameObject* postObject = scene.CreateObject("SeekerPost" + std::to_string(room));
  postObject->transform()->localPosition = {side * (kHalfWidth - 1.5f), 0.1f, north - 2};
  GameObject* seeker = AddSeeker(scene, room, postObject->transform()->localPosition);

  GameObject* zone = scene.CreateObject("RoomZone" + std::to_string(room));
  zone->transform()->localPosition = {0, kWallHeight / 2, (south - 2 + north - 0.3f) / 2};
  zone->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {2 * kHalfWidth - 0.6f, kWallHeight, north - 0.3f - (south - 2)};
  auto* door = zone->AddComponent<DoorOpen>();
  door->_doorObject = AddDoor(scene, room, south);
  door->_enemyAgnet = seeker->GetComponent<NavMeshAgent>();
  door->_enemyAnimator = seeker->GetComponent<Animator>();
  door->_enemyTransfrom = seeker->transform();
  door->_normalPosition = postObject->transform();
  door->player = gm->Player->transform();
  door->_openValue = 100;
  door->_closeValue = 0;
}

void AddExit(Scene& scene, GameManager* gm) {
  const float middle = (kRoomWalls[std::size(kRoomWalls) - 1] + kEnd) / 2;
  GameObject* pad = Block(scene, "ExitPad", nullptr, {0, 0.02f, middle + 1}, {6, 0.04f, 4}, {0.2f, 0.85f, 0.3f, 1});
  pad->GetComponent<BoxCollider>()->SetEnabled(false);  // a marking on the floor
  GameObject* exit = scene.CreateObject("Exit");
  exit->transform()->localPosition = {0, 1, middle + 1};
  exit->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = exit->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {6, 2, 4};
  Operations::Bind(exit->AddComponent<ExitZone>()->OnReached, gm, &GameManager::ShowSuccess);
}

void AddScreens(Scene& scene) {
  Transform* canvas = scene.Find("Canvas")->transform();
  auto* manager = scene.CreateObject("HideAndSeekManager")->AddComponent<HideAndSeekManager>();
  GameObject* overlay = ui::Panel("_damageImage", canvas, false);
  manager->_damageImage = overlay->AddComponent<Image>();
  manager->_damageImage->color = {0.9f, 0.05f, 0.05f, 0.45f};
  ui::Label("GoalText", scene.Find("Canvas/HUD")->transform(), "Reach the EXIT at the far end without being caught.");
  // The game manager's success and failure end the level; their panels say what happened here,
  // where a seeker's touch is what fails it.
  if (GameObject* title = scene.Find("Canvas/FirstTimePlayPanel/Title")) {
    title->GetComponent<Text>()->SetText("You got out without being caught!");
  }
  if (GameObject* title = scene.Find("Canvas/LevelFailed/Title")) {
    title->GetComponent<Text>()->SetText("You were caught! Watch an ad to slip away, or try again.");
  }
}
}  // namespace

void BuildHideAndSeek(Scene& scene) {
  AddBuilding(scene);
  GameManager* gm = BuildLevel(scene);
  for (int room = 0; room + 1 < static_cast<int>(std::size(kRoomWalls)); ++room) AddRoom(scene, gm, room);
  AddExit(scene, gm);
  AddScreens(scene);
}
