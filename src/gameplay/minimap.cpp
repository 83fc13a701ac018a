/*
 * Feeds the map painters flat ground data and opens and closes the full map. World positions lose
 * their height: x and z become the two map axes. Start reads the streets and water once into
 * areas_ with the bounds around them, while Gather fills the caller's View from the live scene at
 * each call and stores nothing here. OpenCityMap and CloseCityMap work on the global time scale,
 * so they belong in pairs.
 */
#include "gameplay/minimap.h"

#include <algorithm>

#include "core/show.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/navmesh_path_draw.h"
#include "modes/target_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/log/debug.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

namespace {
Vector2 Ground(Vector3 v) { return {v.x, v.z}; }

// A direction on the ground plane; one that points straight up or down keeps the fallback.
Vector2 Heading(Vector3 forward, Vector2 fallback) {
  // Normalizing a vector of almost no length would divide by almost zero, hence the length test
  // first.
  const Vector2 flat = Ground(forward);
  return glm::length(flat) > 1e-4f ? glm::normalize(flat) : fallback;
}
}  // namespace

void Minimap::Start() { ReadAreas(); }

void Minimap::ReadAreas() {
  areas_.clear();
  const Scene* scene = gameObject()->scene();
  if (scene == nullptr) return;
  for (const auto& object : scene->objects()) {
    const bool water = object->tag == "Water";
    if (object->tag != "Road" && !water) continue;
    const auto* box = object->GetComponent<BoxCollider>();
    if (box == nullptr) continue;
    const Vector3 centre = object->transform()->position();
    areas_.push_back({Ground(centre), Ground(box->size) * 0.5f, water});
  }
  if (areas_.empty()) {
    Debug::LogWarning("Minimap: the scene has no objects tagged Road or Water; the map shows no streets");
    return;
  }
  // The bounds grow from the first area, not from zero, so a city far from the origin does not
  // stretch to include it. An area at (50, 0) with half size (5, 100) starts them at (45, -100)
  // and (55, 100).
  boundsMin_ = areas_[0].centre - areas_[0].halfSize;
  boundsMax_ = areas_[0].centre + areas_[0].halfSize;
  for (const Area& a : areas_) {
    boundsMin_ = glm::min(boundsMin_, a.centre - a.halfSize);
    boundsMax_ = glm::max(boundsMax_, a.centre + a.halfSize);
  }
}

void Minimap::Gather(View& out, float withinMetres) const {
  // Only the marks are emptied. Without a player or a camera the View keeps the position and
  // directions it came with.
  out.marks.clear();
  GameManager* level = Service<GameManager>();
  if (level != nullptr && level->Player) {
    out.hero = Ground(level->Player->transform()->position());
    out.heroForward = Heading(level->Player->transform()->forward(), out.heroForward);
  }
  if (const Camera* camera = Camera::main()) {
    out.lookForward = Heading(camera->transform()->forward(), out.heroForward);
    // The fallback is lookForward turned a quarter right: (0, 1) gives (1, 0). It needs
    // lookForward set first.
    out.lookRight = Heading(camera->transform()->right(), Vector2(out.lookForward.y, -out.lookForward.x));
  }
  const auto* hunt = Service<ManageTargets::Tavio::TargetManager>();
  const bool hunting = hunt != nullptr && hunt->timer;
  for (const auto& object : gameObject()->scene()->objects()) {
    if (object->tag != "Enemy" || !object->activeInHierarchy()) continue;
    const auto* fighter = object->GetComponent<vControlAIMelee>();
    if (fighter == nullptr || fighter->isDead) continue;
    const Vector2 at = Ground(object->transform()->position());
    if (hunting) out.marks.push_back({MarkKind::Target, at});
    else if (glm::length(at - out.hero) <= withinMetres) out.marks.push_back({MarkKind::Enemy, at});
  }
  // Hiding the guide line's object also takes the pick-up off the map.
  if (level != nullptr && level->navmeshPathDraw && level->navmeshPathDraw->gameObject()->activeInHierarchy() &&
      level->navmeshPathDraw->destination)
    out.marks.push_back({MarkKind::PickUp, Ground(level->navmeshPathDraw->destination->position())});
}

// The full map holds the game as the pause panel does; its close button lets it go on.
void Minimap::OpenCityMap() {
  if (!CityMap) return;
  // This comes after the panel check, so a scene without the panel is never frozen with no close
  // button to free it.
  Time::SetTimeScale(0);
  if (SoundManager* sound = SoundOrWarn(*this, "Minimap")) sound->PlaySoundsOneShot("click");
  Show(CityMap, true);
}

void Minimap::CloseCityMap() {
  if (!CityMap) return;
  Time::SetTimeScale(1);
  if (SoundManager* sound = SoundOrWarn(*this, "Minimap")) sound->PlaySoundsOneShot("click");
  Show(CityMap, false);
}

void Minimap::RegisterOperations() {
  Operations::Add("OpenCityMap", &Minimap::OpenCityMap);
  Operations::Add("CloseCityMap", &Minimap::CloseCityMap);
}
