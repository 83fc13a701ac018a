#include "content/city_traffic.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/enemy_template.h"
#include "enemies/boss.h"
#include "enemies/enemy_ai.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer_group.h"
#include "traffic/movement.h"
#include "traffic/npc_vehicle_controller.h"
#include "traffic/population_system.h"
#include "traffic/standing_character.h"
#include "traffic/vehicle_spawner.h"
#include "traffic/waypoint.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;

constexpr int kVehicles = 20;     // on the roads at once
constexpr int kPopulation = 10;   // characters standing in the city
constexpr float kLane = 2.5f;     // a lane's centre from its road's centre line
constexpr float kDeckHeight = 7;  // the fly-over's deck, on top
constexpr float kSensorLength = 4;

// What a kind of vehicle looks like and how fast it drives.
struct VehicleLook {
  const char* name;
  float speed;       // world units per second
  Vector3 body;      // the lower box: width, height, length
  Vector3 cabin;     // the box on top of it
  float cabinAt;     // the cabin's centre along the length, from the middle (+ is the front)
  glm::vec4 paint;
};
constexpr VehicleLook kLooks[] = {
    {"Car", 12, {1.9f, 0.8f, 4.2f}, {1.7f, 0.6f, 2.2f}, -0.2f, {0.75f, 0.12f, 0.12f, 1}},
    {"Van", 10, {2.1f, 1.6f, 5.2f}, {2.0f, 0.5f, 1.4f}, 1.6f, {0.9f, 0.9f, 0.88f, 1}},
    {"Bus", 8, {2.5f, 2.4f, 11}, {2.4f, 0.3f, 10.6f}, 0, {0.95f, 0.75f, 0.1f, 1}},
    {"Truck", 9, {2.4f, 1.0f, 8}, {2.3f, 2.0f, 5.4f}, -1.2f, {0.2f, 0.35f, 0.7f, 1}},
};
constexpr float kWheelClearance = 0.35f;

GameObject* Piece(const std::string& name, Transform* parent, Mesh mesh, Vector3 at, Vector3 size, glm::vec4 colour) {
  GameObject* piece = GameObject::Create(name, parent);
  piece->transform()->localPosition = at;
  auto* look = piece->AddComponent<MeshRenderer>();
  look->mesh = mesh;
  look->size = size;
  look->material = Material{name, colour};
  return piece;
}

// The model on its wheels: the body's box, the cabin and two axles of wheels. Renderers draw
// around their object's origin, so each part is a child placed above the root at road level.
void AddModel(Transform* root, const VehicleLook& look) {
  Piece("Body", root, Mesh::Box, {0, kWheelClearance + look.body.y / 2, 0}, look.body, look.paint);
  Piece("Cabin", root, Mesh::Box, {0, kWheelClearance + look.body.y + look.cabin.y / 2, look.cabinAt}, look.cabin,
        {0.25f, 0.3f, 0.35f, 1});
  const float axle = look.body.z / 2 - 0.9f;
  for (const float along : {axle, -axle}) {
    GameObject* wheels = Piece(along > 0 ? "FrontWheels" : "RearWheels", root, Mesh::Cylinder, {0, 0.4f, along},
                               {0.8f, (look.body.x + 0.2f) / 2, 0.8f}, {0.05f, 0.05f, 0.05f, 1});
    wheels->transform()->localRotation = glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1));
  }
}

// The car's one collider: a trigger volume round its body and reaching kSensorLength ahead of the
// bumper, clear of the road so that it pairs only with what stands or drives there. One volume
// per car keeps the physics step's cost at one moving proxy per car.
void AddVolume(GameObject* vehicle, const VehicleLook& look) {
  auto* volume = vehicle->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  const float height = look.body.y + look.cabin.y;
  volume->size = {look.body.x, height, look.body.z + kSensorLength};
  volume->center = {0, kWheelClearance + height / 2, kSensorLength / 2};
}
}  // namespace

GameObject* BuildTrafficVehicle(Transform* parent, int look, RoadType road) {
  const VehicleLook& kind = kLooks[look];
  GameObject* vehicle = GameObject::Create(kind.name, parent);
  vehicle->tag = "AiCar";
  vehicle->AddComponent<Rigidbody>()->SetKinematic(true);  // follows its transform
  AddVolume(vehicle, kind);
  AddModel(vehicle->transform(), kind);
  vehicle->AddComponent<RendererGroup>();  // body, cabin and wheels culled as one box
  auto* drive = vehicle->AddComponent<Movement>();
  drive->vehicleType = VehicleType::Cars;
  drive->sequence = true;
  drive->speed = kind.speed;
  drive->_RoadType = road;
  drive->_wayPointType = static_cast<wayPointType>(road);
  auto* reactions = vehicle->AddComponent<NpcVehicleController>();
  reactions->CarMovement = drive;
  const float height = kWheelClearance + kind.body.y + kind.cabin.y;
  // The blast is drawn as flames from the road up over the wreck, most of the car's width (a fire's
  // look is 0.9 m wide at scale 1); its sphere, scaled with it, keeps the wreck's bounds.
  const float flames = 0.8f * kind.body.x / 0.9f;
  GameObject* blast = Piece("BlustParticle", vehicle->transform(), Mesh::Sphere, {0, height / 2, 0},
                            Vector3(kind.body.x + 1.5f, height + 1.5f, kind.body.z + 1) / flames, {1, 0.45f, 0.05f, 0.8f});
  blast->transform()->localScale = Vector3(flames);
  blast->AddComponent<Look>(Look::Kind::Fire);
  blast->SetActive(false);
  reactions->BlustParticle = blast;
  return vehicle;
}

namespace {
constexpr float kCorner = 3;  // corners are cut this far from the crossing, so a turn is two half turns

// A closed loop through the given corners, each corner cut by kCorner along both of its legs.
std::vector<Vector3> CutCorners(const std::vector<Vector3>& corners) {
  std::vector<Vector3> points;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& before = corners[(i + n - 1) % n];
    const Vector3& corner = corners[i];
    const Vector3& after = corners[(i + 1) % n];
    points.push_back(corner + kCorner * glm::normalize(before - corner));
    points.push_back(corner + kCorner * glm::normalize(after - corner));
  }
  return points;
}

// A path of markers under one object, and the spawn point at its first marker, facing the second.
Waypoint* AddRoad(Scene& scene, Transform* traffic, const std::string& name, wayPointType kind,
                  const std::vector<Vector3>& corners, Ref<GameObject>& spawnPoint) {
  GameObject* road = scene.CreateObject(name, traffic);
  auto* path = road->AddComponent<Waypoint>();
  path->wayPointType = kind;
  const std::vector<Vector3> points = CutCorners(corners);
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject* marker = scene.CreateObject("Point" + std::to_string(i), road->transform());
    marker->transform()->localPosition = points[i];
    path->points.push_back(marker->transform());
  }
  GameObject* spawn = scene.CreateObject(name + "SpawnPoint", traffic);
  spawn->transform()->localPosition = points[0];
  spawn->transform()->localRotation = LookRotation(points[1] - points[0], Vec3::up);
  spawnPoint = spawn;
  return path;
}

// A static slab of the fly-over, tagged as road.
void Slab(Scene& scene, Transform* parent, const std::string& name, Vector3 centre, Vector3 size, Quaternion turn) {
  GameObject* slab = scene.CreateObject(name, parent);
  slab->tag = "Road";
  slab->transform()->localPosition = centre;
  slab->transform()->localRotation = turn;
  slab->AddComponent<BoxCollider>()->size = size;
  auto* look = slab->AddComponent<MeshRenderer>();
  look->mesh = Mesh::Box;
  look->size = size;
  look->material = Material{name, {0.4f, 0.4f, 0.42f, 1}};
}

constexpr float kFlyOverStreet = -150;  // the south street it runs along
constexpr float kDeckEnd = 90;          // the deck spans -kDeckEnd..kDeckEnd
constexpr float kRampFoot = 140;        // the ramps come down here
constexpr float kSlab = 0.5f;           // thickness

// A ramp from (fromX, fromY) up or down to (toX, toY) along the east-bound lane, its top on that line.
void Ramp(Scene& scene, Transform* parent, const std::string& name, float fromX, float fromY, float toX, float toY) {
  const float dx = toX - fromX;
  const float dy = toY - fromY;
  const float slope = std::atan2(dy, dx);
  const Vector3 normal(-std::sin(slope), std::cos(slope), 0);
  const Vector3 middle((fromX + toX) / 2, (fromY + toY) / 2, kFlyOverStreet - kLane);
  Slab(scene, parent, name, middle - normal * (kSlab / 2), {std::hypot(dx, dy), kSlab, 2 * kLane},
       glm::angleAxis(slope, Vector3(0, 0, 1)));
}

// The deck over the south street, its two ramps and its pillars beside the road.
void AddFlyOverStructure(Scene& scene, Transform* traffic) {
  GameObject* flyOver = scene.CreateObject("FlyOverBridge", traffic);
  Transform* parent = flyOver->transform();
  Slab(scene, parent, "Deck", {0, kDeckHeight - kSlab / 2, kFlyOverStreet}, {2 * kDeckEnd, kSlab, 4 * kLane},
       IdentityRotation());
  Ramp(scene, parent, "WestRamp", -kRampFoot, 0, -kDeckEnd, kDeckHeight);
  Ramp(scene, parent, "EastRamp", kDeckEnd, kDeckHeight, kRampFoot, 0);
  int n = 0;
  for (float x = -kDeckEnd + 10; x < kDeckEnd; x += 40) {
    for (const float side : {-1.0f, 1.0f}) {
      const float height = kDeckHeight - kSlab;
      Slab(scene, parent, "Pillar" + std::to_string(n++), {x, height / 2, kFlyOverStreet + side * (4 * kLane / 2 + 0.8f)},
           {1, height, 1}, IdentityRotation());
    }
  }
}

void AddSpawner(Scene& scene, Transform* traffic) {
  auto* spawner = scene.CreateObject("VehicleSpawner", traffic)->AddComponent<VehicleSpawner>();
  spawner->numberOfVehicles = kVehicles;
  const float m = 100 + kLane;  // the main loop runs round the ring road
  const float s = 50 - kLane;   // the square road the other way round the central blocks
  const float f = kFlyOverStreet;
  const float e = kRampFoot + 6;  // where the fly-over turns back under itself
  spawner->Waypoints = {
      AddRoad(scene, traffic, "MainRoad", wayPointType::MainRoad, {{-m, 0, -m}, {m, 0, -m}, {m, 0, m}, {-m, 0, m}},
              spawner->MainRoadSpawnPoint),
      AddRoad(scene, traffic, "SquareRoad", wayPointType::SquareRoad, {{s, 0, s}, {-s, 0, s}, {-s, 0, -s}, {s, 0, -s}},
              spawner->SquareRoadSpawnPoint),
      AddRoad(scene, traffic, "FlyOver", wayPointType::FlyOver,
              {{-e, 0, f - kLane}, {-kRampFoot, 0, f - kLane}, {-kDeckEnd, kDeckHeight, f - kLane},
               {kDeckEnd, kDeckHeight, f - kLane}, {kRampFoot, 0, f - kLane}, {e, 0, f - kLane}, {e, 0, f + kLane},
               {-e, 0, f + kLane}},
              spawner->FlyOverSpawnPoint),
  };
  for (const RoadType road : {RoadType::MainRoad, RoadType::SquareRoad, RoadType::FlyOver}) {
    for (int look = 0; look < static_cast<int>(std::size(kLooks)); ++look) {
      spawner->vehicleTemplates.push_back([look, road](Transform* parent) { return BuildTrafficVehicle(parent, look, road); });
    }
  }
}

// City folk are the kit's melee characters in their own colours: they stand at their spot, out of
// the crowd, until the player comes close, and a kill of one counts as any other.
struct CharacterLook {
  const char* name;
  glm::vec4 clothes;
  float chaseRange;  // metres
};
constexpr CharacterLook kFolk[] = {
    {"Pedestrian", {0.25f, 0.45f, 0.3f, 1}, 10},
    {"Jogger", {0.9f, 0.5f, 0.1f, 1}, 14},
    {"Worker", {0.3f, 0.3f, 0.6f, 1}, 8},
};

GameObject* Restyled(GameObject* character, const std::string& name, glm::vec4 clothes, float chaseRange) {
  character->SetName(name);
  auto* ai = character->GetComponent<EnemyAI>();
  ai->chaseRange = chaseRange;
  auto* standing = character->AddComponent<StandingCharacter>();
  standing->agent = ai->navMeshAgent;
  standing->health = ai;
  standing->wakeRange = chaseRange;
  character->AddComponent<RendererGroup>();  // shadow, torso and head culled as one box
  Transform* model = character->transform()->Find("Model");
  Transform* torso = model != nullptr ? model->Find("Torso") : nullptr;
  if (torso != nullptr) torso->gameObject()->GetComponent<MeshRenderer>()->material.color = clothes;
  return character;
}

// The story's boss: a head and a half taller than the city folk, four times as hard to bring down.
GameObject* BuildBoss(Transform* parent) {
  GameObject* boss = Restyled(BuildEnemy(parent), "Boss", {0.35f, 0.1f, 0.45f, 1}, 30);
  boss->transform()->localScale = Vector3(1.5f);
  boss->AddComponent<Boss>()->bossName = boss->name();
  boss->GetComponent<Look>()->kind = Look::Kind::Boss;
  auto* ai = boss->GetComponent<EnemyAI>();
  ai->maxHealth = 400;
  ai->attackDamage = 12;
  return boss;
}

// Pavements beside the streets, between the kerb and the buildings, and the open squares round the
// centre; none near the drop area, where the first fights happen.
std::vector<Vector3> Spots() {
  std::vector<Vector3> spots = {{25, 0.1f, 25}, {-25, 0.1f, 25}, {25, 0.1f, -25}, {-25, 0.1f, -25}};
  constexpr float kPavement = 57;  // the kerb of the street at 50 is at 55, the buildings start at 59
  for (const float a : {kPavement, -kPavement}) {
    for (const float b : {75.0f, -75.0f, 125.0f, -125.0f}) {
      spots.emplace_back(a, 0.1f, b);
      spots.emplace_back(b, 0.1f, a);
    }
  }
  return spots;
}

void AddPopulation(Scene& scene) {
  auto* population = scene.CreateObject("PopulationSystem")->AddComponent<PopulationSystem>();
  population->populationSize = kPopulation;
  for (const CharacterLook& folk : kFolk) {
    population->characterTemplates.push_back(
        [folk](Transform* parent) { return Restyled(BuildEnemy(parent), folk.name, folk.clothes, folk.chaseRange); });
  }
  population->BossCharacter = BuildBoss;
  population->WaypointCoordinates = Spots();
}
}  // namespace

void AddCityTraffic(Scene& scene) {
  GameObject* traffic = scene.CreateObject("Traffic");
  AddFlyOverStructure(scene, traffic->transform());
  AddSpawner(scene, traffic->transform());
  AddPopulation(scene);
}
