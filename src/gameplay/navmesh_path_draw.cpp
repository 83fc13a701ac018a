/*
 * Redraws the guide line at intervals instead of on each frame. Awake finds or adds the line
 * renderer, Update keeps the clock, and Redraw takes both ends through Ground before it asks for a
 * route. Without a destination the line is emptied; a failed ground or route check returns before
 * the line is touched, so the previous one stays.
 */
#include "gameplay/navmesh_path_draw.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace {
enum Warning : std::uint32_t {
  kNoGround = 1u << 0,
  kNoRoute = 1u << 1,
};

// The ray starts a little above each end, so an end standing exactly on the ground still finds it.
constexpr float kRayLift = 0.5f;
}  // namespace

void NavmeshPathDraw::WarnOnce(std::uint32_t bit, const std::string& text) {
  if (warned_.First(bit)) Debug::LogWarning("NavmeshPathDraw on " + gameObject()->Path() + ": " + text + "; the last line stays");
}

void NavmeshPathDraw::Awake() {
  LineRenderer* line = gameObject()->GetComponent<LineRenderer>();
  if (line == nullptr) line = gameObject()->AddComponent<LineRenderer>();
  line->material = Material::Load(kMaterialResource);
  // The corners set later are world positions, so the line must not be offset by its object's
  // transform.
  line->useWorldSpace = true;
  line_ = line;
}

void NavmeshPathDraw::Update() {
  if (!recalculatePath) return;
  elapsed_ += Time::deltaTime;
  if (elapsed_ < recalculationTime) return;
  // Time beyond the interval is dropped: at 0.1 s with frames of 0.03 s, the redraw comes on the
  // fourth frame, at 0.12.
  elapsed_ = 0;
  Redraw();
}

void NavmeshPathDraw::Redraw() {
  // A collected pick-up takes the destination with it: the line has nowhere left to lead.
  if (!destination) {
    if (line_) line_->SetPositionCount(0);
    return;
  }
  Vector3 from, to;
  if (!Ground(*transform(), "its own position", from) || !Ground(*destination, "the destination", to)) return;
  if (!NavMesh::CalculatePath(from, to, path_) || path_.corners.empty()) {
    WarnOnce(kNoRoute, "no walkable route from " + gameObject()->Path() + " to " + destination->gameObject()->Path());
    return;
  }
  if (line_) line_->SetPositions(path_.corners);
}

// Writes ground only on a hit, so the caller must check the result before using it.
bool NavmeshPathDraw::Ground(const Transform& end, const char* which, Vector3& ground) {
  RaycastHit hit;
  if (!Physics::Raycast(end.position() + Vec3::up * kRayLift, -Vec3::up, hit, Physics::kMaxRayDistance, groundLayers)) {
    WarnOnce(kNoGround, std::string("no ground on groundLayers below ") + which + " (" + end.gameObject()->Path() + ")");
    return false;
  }
  ground = hit.point;
  return true;
}
