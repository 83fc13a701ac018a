/*
 * Walks the loaded scenes and hands the caller one draw call per matching row of a fixed table,
 * drawing nothing itself. An object with several rows is built from all of them.
 */
#include "app/window/stand_ins.h"

#include <string_view>

#include "platform/engine/scene.h"

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;
constexpr glm::vec4 kSuit{0.15f, 0.3f, 0.85f, 1}, kCape{0.85f, 0.1f, 0.15f, 1}, kSkin{0.9f, 0.72f, 0.58f, 1};

// The three Player rows stack into one figure: body, head, and a cape behind at z -0.25.
const StandIn kStandIns[] = {
    {"", "Player", Mesh::Capsule, {0, 0.8f, 0}, {0.7f, 0.8f, 0.7f}, kSuit},
    {"", "Player", Mesh::Sphere, {0, 1.65f, 0}, {0.42f, 0.42f, 0.42f}, kSkin},
    {"", "Player", Mesh::Box, {0, 1.1f, -0.25f}, {0.6f, 0.9f, 0.05f}, kCape},
    {"ParachuteMesh", "", Mesh::Sphere, {0, 3.6f, 0}, {4.5f, 1.2f, 4.5f}, {1, 0.55f, 0.1f, 1}},
};

// A row with a name ignores its tag.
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
