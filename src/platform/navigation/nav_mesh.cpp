#include "platform/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/render/camera.h"

namespace {
// A path search opens at most one node per polygon: a pool as large as the mesh never runs out on
// the way across the city (a pool that runs out returns a partial path). Detour's node indices
// are 16-bit, which caps the pool.
constexpr int kMinSearchNodes = 2048;
constexpr int kMaxSearchNodes = 65535;
constexpr int kMaxPathPolygons = NavWorld::kMaxPathPolygons;
constexpr int kPathRoom = 64;  // corners: more than a walk across the city takes


// The crowd steps at this rate whatever the frame rate; between its steps each agent carries on
// at its velocity. Steering a pack is most of an enemy's cost, and a decision 30 times a second
// looks the same as one 60 times.
constexpr float kCrowdStep = 1.0f / 30.0f;
constexpr float kCrowdStepTolerance = 1e-4f;  // two 1/60 s frames make a step despite rounding

// A crowd with room for capacity agents on the mesh, with the game's avoidance settings; none when
// there is no memory for it.
std::unique_ptr<dtCrowd, NavWorld::CrowdDeleter> MakeCrowd(int capacity, dtNavMesh& mesh) {
  std::unique_ptr<dtCrowd, NavWorld::CrowdDeleter> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, NavWorld::kMaxAgentRadius, &mesh)) return nullptr;
  // Medium avoidance quality (the finer settings cost several times more with a pack of enemies
  // round the player, for little visible gain).
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(NavWorld::kFineAvoidance, &avoidance);
  avoidance.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(NavWorld::kCoarseAvoidance, &avoidance);
  return crowd;
}

int SearchNodes(int polygons) { return std::clamp(polygons, kMinSearchNodes, kMaxSearchNodes); }

void StepCrowd() { NavMesh::StepCrowd(Time::deltaTime); }

void InstallCrowdStep() { FrameLoop::AddSystem(FrameSystem::NavigationCrowd, &StepCrowd); }

}  // namespace

NavWorld& NavWorld::Current() { return World::Current().Part<NavWorld>(); }

bool NavMesh::Build(Scene& scene) {
  Clear();
  NavMeshBuilder::Result built = NavMeshBuilder::Build(scene);
  if (!built.mesh) {
    Debug::LogError("NavMesh for scene '" + scene.name() + "' could not be built: " + built.error +
                    "; agents stay where they are");
    return false;
  }
  NavWorld::Current().query.reset(dtAllocNavMeshQuery());
  NavWorld::Current().crowd = MakeCrowd(NavWorld::kFirstCrowdCapacity, *built.mesh);
  if (!NavWorld::Current().query || dtStatusFailed(NavWorld::Current().query->init(built.mesh.get(), SearchNodes(built.polygons))) || !NavWorld::Current().crowd) {
    Clear();
    Debug::LogError("NavMesh for scene '" + scene.name() + "' could not be built: out of memory for its queries");
    return false;
  }
  NavWorld::Current().crowdCapacity = NavWorld::kFirstCrowdCapacity;
  NavWorld::Current().mesh = std::move(built.mesh);
  NavWorld::Current().filter.setIncludeFlags(NavWorld::kWalkFlag);
  NavWorld::Current().filter.setExcludeFlags(0);
  InstallCrowdStep();
  for (NavMeshAgent* agent : NavWorld::Current().agents) agent->joinPending_ = true;
  Debug::Log("NavMesh for scene '" + scene.name() + "': " + std::to_string(built.tiles) + " tiles, " +
             std::to_string(built.polygons) + " polygons");
  return true;
}

void NavMesh::Initialize() {
  InstallCrowdStep();
  SceneManager::AddActiveSceneChanged([](const std::string&, const std::string&) {
    Clear();
    NavWorld::Current().buildPending = true;
  });
}

bool NavMesh::EnsureBuilt() {
  if (NavWorld::Current().buildPending) {
    NavWorld::Current().buildPending = false;
    if (Scene* scene = SceneManager::GetActiveScene()) Build(*scene);
  }
  return NavWorld::Current().mesh != nullptr;
}

bool NavMesh::GrowCrowd() {
  if (!NavWorld::Current().crowd) return false;
  const int capacity = NavWorld::Current().crowdCapacity * 2;
  auto grown = MakeCrowd(capacity, *NavWorld::Current().mesh);
  if (!grown) return false;
  std::swap(NavWorld::Current().crowd, grown);  // grown now holds the old crowd, read while the agents move over
  NavWorld::Current().crowdCapacity = capacity;
  for (NavMeshAgent* agent : NavWorld::Current().agents) {
    if (agent->crowdIndex_ >= 0) agent->MoveInto(*grown);
  }
  Debug::Log("NavMesh crowd grew to room for " + std::to_string(capacity) + " agents");
  return true;
}

bool NavMesh::IsBuilt() { return NavWorld::Current().mesh != nullptr; }

void NavMesh::Clear() {
  for (NavMeshAgent* agent : NavWorld::Current().agents) {
    agent->crowdIndex_ = -1;  // the crowd goes with the mesh
    agent->hasPath_ = false;
    agent->joinPending_ = true;
  }
  NavWorld::Current().crowd.reset();
  NavWorld::Current().crowdCapacity = 0;
  NavWorld::Current().query.reset();
  NavWorld::Current().mesh.reset();
  NavWorld::Current().destination = {};
  NavWorld::Current().unsteppedTime = 0;
}

bool NavMesh::SamplePosition(Vector3 near, Vector3& onMesh, float maxDistance) {
  if (!EnsureBuilt() || !(maxDistance > 0)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  Vector3 found;
  dtPolyRef polygon;
  if (!NavWorld::Current().Nearest(near, extents, found, polygon) || glm::distance(found, near) > maxDistance) return false;
  onMesh = found;
  return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
  path.corners.clear();
  path.complete = false;
  if (!EnsureBuilt()) return false;
  Vector3 start, end;
  dtPolyRef startPolygon, endPolygon;
  if (!NavWorld::Current().Nearest(from, NavWorld::kSearchExtents, start, startPolygon) ||
      !NavWorld::Current().Nearest(to, NavWorld::kSearchExtents, end, endPolygon)) {
    return false;
  }
  int polygons = 0;
  const dtStatus found = NavWorld::Current().query->findPath(startPolygon, endPolygon, &start.x, &end.x, &NavWorld::Current().filter,
                                                   NavWorld::Current().pathPolygons, &polygons, kMaxPathPolygons);
  if (dtStatusFailed(found) || polygons == 0) return false;
  // A partial path ends at the reachable point nearest the wanted end.
  if (NavWorld::Current().pathPolygons[polygons - 1] != endPolygon) {
    NavWorld::Current().query->closestPointOnPoly(NavWorld::Current().pathPolygons[polygons - 1], &to.x, &end.x, nullptr);
  }
  int corners = 0;
  if (dtStatusFailed(NavWorld::Current().query->findStraightPath(&start.x, &end.x, NavWorld::Current().pathPolygons, polygons, NavWorld::Current().straightPath, nullptr,
                                                       nullptr, &corners, kMaxPathPolygons))) {
    return false;
  }
  path.corners.reserve(static_cast<std::size_t>(std::max(corners, kPathRoom)));  // its owner's next paths fit in the same room
  for (int i = 0; i < corners; ++i) path.corners.emplace_back(NavWorld::Current().straightPath[3 * i], NavWorld::Current().straightPath[3 * i + 1], NavWorld::Current().straightPath[3 * i + 2]);
  path.complete = NavWorld::Current().pathPolygons[polygons - 1] == endPolygon && !dtStatusDetail(found, DT_PARTIAL_RESULT);
  return true;
}

void NavMesh::StepCrowd(float deltaTime) {
  if (NavWorld::Current().agents.empty() || !EnsureBuilt()) return;
  auto& agents = NavWorld::Current().agents;  // no agent code runs below, so the list holds still
  for (NavMeshAgent* agent : agents) {
    if (agent->joinPending_) agent->Join();
  }
  if (!(deltaTime > 0)) return;  // paused: the crowd holds still
  NavWorld::Current().unsteppedTime += deltaTime;
  if (NavWorld::Current().unsteppedTime < kCrowdStep - kCrowdStepTolerance) {
    for (NavMeshAgent* agent : agents) {
      if (agent->crowdIndex_ >= 0) agent->Coast(deltaTime);
    }
    return;
  }
  const float step = NavWorld::Current().unsteppedTime;
  NavWorld::Current().unsteppedTime = 0;
  const Camera* camera = Camera::main();
  const Vector3 view = camera != nullptr ? camera->transform()->position() : Vec3::zero;
  const auto stepNumber = static_cast<unsigned>(std::llround(Time::time / kCrowdStep));  // counts the crowd's steps
  for (NavMeshAgent* agent : agents) {
    if (agent->crowdIndex_ < 0) continue;
    agent->FollowTransform();
    agent->SyncParameters(camera != nullptr ? &view : nullptr, stepNumber);
  }
  NavWorld::Current().crowd->update(step, nullptr);
  for (NavMeshAgent* agent : agents) {
    if (agent->crowdIndex_ < 0) continue;
    agent->WriteBack(deltaTime);
    agent->Arrive();
  }
}
