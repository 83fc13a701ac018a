#include "app/window/stand_ins.h"

#include <string_view>

#include "platform/engine/scene.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;
constexpr glm::vec4 kSuit{0.15f, 0.3f, 0.85f, 1}, kCape{0.85f, 0.1f, 0.15f, 1}, kSkin{0.9f, 0.72f, 0.58f, 1};
constexpr glm::vec4 kHull{0.62f, 0.65f, 0.7f, 1}, kGlass{0.3f, 0.75f, 0.95f, 1};

const StandIn kStandIns[] = {
    {"", "Player", Mesh::Capsule, {0, 0.8f, 0}, {0.7f, 0.8f, 0.7f}, kSuit},
    {"", "Player", Mesh::Sphere, {0, 1.65f, 0}, {0.42f, 0.42f, 0.42f}, kSkin},
    {"", "Player", Mesh::Box, {0, 1.1f, -0.25f}, {0.6f, 0.9f, 0.05f}, kCape},
    // The drop vehicle is built around the player's seat.
    {"PlayerSpawnPoint", "", Mesh::Box, {0, -1.5f, 0}, {9, 2, 16}, kHull},
    {"PlayerSpawnPoint", "", Mesh::Capsule, {0, -0.6f, 5}, {4, 1.5f, 4}, kGlass},
    {"PlayerSpawnPoint", "", Mesh::Box, {0, -1.2f, -2}, {22, 0.4f, 4}, kHull},
    {"ParachuteMesh", "", Mesh::Sphere, {0, 3.6f, 0}, {4.5f, 1.2f, 4.5f}, {1, 0.55f, 0.1f, 1}},
    // The powers' pick-ups glow in their buttons' colours.
    {"LaserObj", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {1, 0.2f, 0.2f, 1}},
    {"FlashRunObj", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {1, 0.65f, 0.1f, 1}},
    {"HighJumpObj", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.2f, 0.9f, 0.3f, 1}},
    {"HulkPower", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.35f, 0.7f, 0.2f, 1}},
    {"GrapplingHook", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.3f, 0.45f, 1, 1}},
    {"RocketObj", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.8f, 0.8f, 0.85f, 1}},
    {"TearPower", "", Mesh::Sphere, {0, 0.6f, 0}, {1.4f, 1.4f, 1.4f}, {0.2f, 0.85f, 0.95f, 1}},
};

bool Matches(const GameObject& object, const StandIn& look) {
  return *look.name != '\0' ? object.name() == look.name : object.tag == look.tag;
}
}  // namespace

void ForEachStandIn(const std::function<void(const GameObject& object, const StandIn& look)>& draw) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy() || object->destroying() || object->GetComponent<MeshRenderer>() != nullptr) continue;
      for (const StandIn& look : kStandIns) {
        if (Matches(*object, look)) draw(*object, look);
      }
    }
  }
}
