/*
 * Lays out the static ground the game is played on, either a city or a walled arena, and rings of
 * spawn points. Nearly everything solid goes through Block, which gives an object a collider and a
 * mesh of equal size, and Looking then marks what the window should draw it as. Positions follow
 * from the size constants, with the ground's top at y 0 in both layouts. Nothing is random, so the
 * same constants give the same city.
 */
#include "content/city_layout.h"

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

#include "core/layers.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr float kCityHalfSize = 200;  // a 400 m square
constexpr float kBlock = 50;          // road spacing
constexpr float kRoadWidth = 10;

// What the window's city dressing draws the object as.
GameObject* Looking(GameObject* object, Look::Kind kind) {
  // Hands the object back so that the call can wrap the one that creates it.
  object->AddComponent<Look>(kind);
  return object;
}

void AddRoads(Scene& scene, Transform* parent) {
  int n = 0;
  // Runs from -150 to 150 in steps of 50, which gives seven roads in each direction and none along
  // the city's edge.
  for (float at = -kCityHalfSize + kBlock; at < kCityHalfSize; at += kBlock) {
    const glm::vec4 asphalt{0.18f, 0.18f, 0.2f, 1};
    // Centred at half its thickness, the strip rests on the ground with its top at 0.04.
    Looking(Block(scene, "RoadX" + std::to_string(n), parent, {0, 0.02f, at}, {2 * kCityHalfSize, 0.04f, kRoadWidth}, asphalt, "Road"),
            Look::Kind::Road);
    Looking(Block(scene, "RoadZ" + std::to_string(n), parent, {at, 0.02f, 0}, {kRoadWidth, 0.04f, 2 * kCityHalfSize}, asphalt, "Road"),
            Look::Kind::Road);
    ++n;
  }
}

// Facade colours: brick, sandstone, concrete, cream, slate, terracotta.
constexpr glm::vec4 kFacades[] = {{0.62f, 0.36f, 0.3f, 1}, {0.78f, 0.7f, 0.55f, 1}, {0.6f, 0.6f, 0.62f, 1},
                                  {0.85f, 0.82f, 0.74f, 1}, {0.42f, 0.47f, 0.55f, 1}, {0.72f, 0.48f, 0.34f, 1}};

// One building in the middle of each block, taller towards the centre and lower by up to 40 % from
// block to block (the same every run); the blocks next to the drop area stay open so the first fights
// happen in the street.
void AddBuildings(Scene& scene, Transform* parent) {
  int n = 0;
  for (float x = -kCityHalfSize + kBlock / 2; x < kCityHalfSize; x += kBlock) {
    // Stops one block earlier than x does: the last row is centred at z 125, leaving the northern
    // row at 175 to the harbour.
    for (float z = -kCityHalfSize + kBlock / 2; z < kCityHalfSize - kBlock; z += kBlock) {
      // Skips the four blocks centred at 25 or -25 on both axes. The number n does not advance for
      // them, so building names have no gaps.
      if (std::fabs(x) < kBlock && std::fabs(z) < kBlock) continue;
      // Unsigned overflow wraps by definition, which makes this a repeatable scramble of the
      // building's number. The top byte sets the height and the bits from 16 up pick the facade.
      const unsigned mix = static_cast<unsigned>(n) * 2654435761u;
      const float vary = 0.6f + 0.4f * static_cast<float>(mix >> 24) / 255.0f;  // never above the drop vehicle's path
      // Building 0 at (-175, -175) has mix 0 and so vary 0.6: 12 + 60 * 0.023 is about 13.4, times
      // 0.6 gives a height of 8. The factor never exceeds 1, so 72 is the upper limit.
      const float height = (12 + 60 * std::exp(-(x * x + z * z) / (2 * 90.0f * 90.0f))) * vary;
      // 50 - 10 - 8 = 32, which leaves a strip 4 wide between the walls and the road on each side.
      const float side = kBlock - kRoadWidth - 8;
      Looking(Block(scene, "Building" + std::to_string(n++), parent, {x, height / 2, z}, {side, height, side},
                    kFacades[(mix >> 16) % std::size(kFacades)], "FreeClimb"),
              Look::Kind::Facade);
    }
  }
}
}  // namespace

// The size goes to the collider and the mesh rather than to the transform's scale, so what is seen
// is what is hit and children are not stretched.
GameObject* Block(Scene& scene, const std::string& name, Transform* parent, Vector3 centre, Vector3 size, glm::vec4 colour,
                  const char* tag) {
  GameObject* object = scene.CreateObject(name, parent);
  object->tag = tag;
  object->transform()->localPosition = centre;
  object->AddComponent<BoxCollider>()->size = size;
  auto* look = object->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::PrimitiveMesh::Box;
  look->size = size;
  look->material = Material{name, colour};
  return object;
}

void AddCity(Scene& scene) {
  GameObject* city = Looking(scene.CreateObject("City"), Look::Kind::StaticCity);
  Looking(Block(scene, "Ground", city->transform(), {0, -0.5f, 0}, {2 * kCityHalfSize, 1, 2 * kCityHalfSize}, {0.3f, 0.45f, 0.25f, 1}),
          Look::Kind::Ground);
  AddRoads(scene, city->transform());
  AddBuildings(scene, city->transform());
  // The harbour along the north edge: the navigation mesh leaves it out, and it drowns.
  GameObject* water = Block(scene, "Water", city->transform(), {0, 0.05f, kCityHalfSize - kBlock / 2},
                            {2 * kCityHalfSize, 0.1f, kBlock - kRoadWidth}, {0.1f, 0.3f, 0.6f, 1}, "Water");
  // Block sets only the tag, so the layer is added here. The strip spans z 155 to 195, starting at
  // the outer edge of the last road.
  water->layer = Layers::Water;
  Looking(water, Look::Kind::Water);
}

// The walls are 1 thick and centred on the edge, so with a half size of 40 their inner faces are
// at 39.5. They carry the same FreeClimb tag as the city's buildings.
void AddArena(Scene& scene, float halfSize) {
  GameObject* arena = Looking(scene.CreateObject("Arena"), Look::Kind::StaticCity);
  const glm::vec4 stone{0.5f, 0.48f, 0.45f, 1};
  Looking(Block(scene, "Ground", arena->transform(), {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}, {0.35f, 0.35f, 0.3f, 1}),
          Look::Kind::Ground);
  const float h = 6;
  Looking(Block(scene, "WallNorth", arena->transform(), {0, h / 2, halfSize}, {2 * halfSize, h, 1}, stone, "FreeClimb"), Look::Kind::Wall);
  Looking(Block(scene, "WallSouth", arena->transform(), {0, h / 2, -halfSize}, {2 * halfSize, h, 1}, stone, "FreeClimb"), Look::Kind::Wall);
  Looking(Block(scene, "WallEast", arena->transform(), {halfSize, h / 2, 0}, {1, h, 2 * halfSize}, stone, "FreeClimb"), Look::Kind::Wall);
  Looking(Block(scene, "WallWest", arena->transform(), {-halfSize, h / 2, 0}, {1, h, 2 * halfSize}, stone, "FreeClimb"), Look::Kind::Wall);
}

// Places two rings around the origin, the outer for the open world and the inner for the story.
// With zero slots the loop does not run and both sets come back empty.
SpawnPointSets AddSpawnPoints(Scene& scene, int slots, float innerRadius, float outerRadius) {
  SpawnPointSets sets;
  GameObject* root = scene.CreateObject("EnemySpawnPoints");
  for (int i = 0; i < slots; ++i) {
    // Slots divide the full circle evenly: with 8 of them, slot 2 is at 90 degrees, straight along
    // z.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(slots);
    // The tuples hold pointers into sets, so the push_back below fills the struct that is
    // returned. Both rings use the same angle, so points with equal numbers lie in the same
    // direction.
    for (auto [set, radius, prefix] : {std::tuple{&sets.openWorld, outerRadius, "SpawnPoint"},
                                       std::tuple{&sets.storyMode, innerRadius, "StorySpawnPoint"}}) {
      GameObject* point = scene.CreateObject(prefix + std::to_string(i), root->transform());
      point->tag = "SpawnPoint";
      point->transform()->localPosition = {radius * std::cos(angle), 0.1f, radius * std::sin(angle)};
      set->push_back(point->transform());
    }
  }
  return sets;
}
