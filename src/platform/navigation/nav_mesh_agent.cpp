#include "platform/navigation/nav_mesh_agent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_world.h"

// The header names polygons without Detour's headers.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "Place takes a 32-bit polygon reference");

namespace {
constexpr float kArrivalDistance = 0.05f;   // the end of a path counts as reached this close to it
constexpr float kMovedDistance = 1e-3f;     // a transform this far from where the crowd put it was moved
constexpr float kTurningSpeed = 0.1f;       // slower than this the agent keeps its facing
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Neighbours and walls are looked for this many radii around an agent. A pack round the player is
// dense: a wider query finds the same nearest six neighbours (the crowd keeps no more) after
// sorting through many more, and gives avoidance more wall segments to test each sample against.
constexpr float kCollisionQueryRadii = 6.0f;
constexpr float kPathOptimizationRadii = 30.0f;
// The shortcut along the path (a ray cast on the mesh) is tried every few crowd steps, each agent
// in its own step: a corner cut a little later is not seen, the ray casts add up in a pack.
constexpr unsigned kVisibilityOptimizationSteps = 4;

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

float HorizontalDistance(const float* a, const float* b) { return std::hypot(b[0] - a[0], b[2] - a[2]); }
}  // namespace

void NavMeshAgent::OnEnable() {
  NavWorld::Current().agents.push_back(this);
  joinPending_ = true;  // a template's position is set after it wakes: join at the next step
}

void NavMeshAgent::OnDisable() {
  Leave();
  auto& agents = NavWorld::Current().agents;
  agents.erase(std::remove(agents.begin(), agents.end(), this), agents.end());
  joinPending_ = false;
  hasPath_ = false;
  velocity_ = Vec3::zero;
}

void NavMeshAgent::WarnOnce(const char* what) {
  if (warned_) return;
  warned_ = true;
  Debug::LogWarning("NavMeshAgent '" + gameObject()->Path() + "' " + what);
}

bool NavMeshAgent::Join() {
  joinPending_ = false;
  if (crowdIndex_ >= 0) return true;
  if (!NavMesh::EnsureBuilt()) {
    WarnOnce("has no navigation mesh to walk on; it stays where it is");
    return false;
  }
  Vector3 onMesh;
  dtPolyRef polygon;
  if (!NavWorld::Current().Nearest(transform()->position(), NavWorld::kSearchExtents, onMesh, polygon)) {
    WarnOnce("is not close enough to the navigation mesh; move it onto the mesh or call Warp");
    return false;
  }
  dtCrowdAgentParams params{};
  params.radius = radius;
  params.height = height;
  params.maxAcceleration = acceleration;
  params.maxSpeed = speed;
  params.collisionQueryRange = radius * kCollisionQueryRadii;
  params.pathOptimizationRange = radius * kPathOptimizationRadii;
  params.separationWeight = 2.0f;
  params.updateFlags = kUpdateFlags;
  crowdIndex_ = NavWorld::Current().crowd->addAgent(&onMesh.x, &params);
  if (crowdIndex_ < 0 && NavMesh::GrowCrowd()) crowdIndex_ = NavWorld::Current().crowd->addAgent(&onMesh.x, &params);
  if (crowdIndex_ < 0) {
    WarnOnce("cannot join the crowd: no memory for a larger one; it stays where it is");
    return false;
  }
  transform()->SetPosition(onMesh);
  lastWritten_ = transform()->position();
  return true;
}

void NavMeshAgent::Leave() {
  if (crowdIndex_ >= 0 && NavWorld::Current().crowd) NavWorld::Current().crowd->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
}

void NavMeshAgent::MoveInto(dtCrowd& old) {
  const dtCrowdAgent* was = old.getAgent(crowdIndex_);
  crowdIndex_ = NavWorld::Current().crowd->addAgent(was->npos, &was->params);
  dtCrowdAgent* now = NavWorld::Current().crowd->getEditableAgent(crowdIndex_);  // a crowd of twice the room has one
  now->state = was->state;
  now->partial = was->partial;
  now->corridor.reset(was->corridor.getFirstPoly(), was->npos);
  now->corridor.setCorridor(was->corridor.getTarget(), was->corridor.getPath(), was->corridor.getPathCount());
  now->topologyOptTime = was->topologyOptTime;
  now->desiredSpeed = was->desiredSpeed;
  dtVcopy(now->dvel, was->dvel);
  dtVcopy(now->nvel, was->nvel);
  dtVcopy(now->vel, was->vel);
  // A path still being searched was in the old crowd's queue: asked again of the new one.
  const bool searching = was->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                         was->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         was->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  if (searching) {
    NavWorld::Current().crowd->requestMoveTarget(crowdIndex_, was->targetRef, was->targetPos);
    return;
  }
  now->targetState = was->targetState;
  now->targetRef = was->targetRef;
  dtVcopy(now->targetPos, was->targetPos);
  now->targetReplan = was->targetReplan;
  now->targetReplanTime = was->targetReplanTime;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!Join()) return false;
  Vector3 onMesh;
  dtPolyRef polygon;
  if (!NavWorld::Current().NearestDestination(target, onMesh, polygon)) return false;
  dtCrowdAgent* agent = NavWorld::Current().crowd->getEditableAgent(crowdIndex_);
  // A chased target moves a little every frame: within its polygon only the corridor's end moves,
  // instead of a new search each frame.
  if (hasPath_ && agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->targetRef == polygon &&
      agent->corridor.moveTargetPosition(&onMesh.x, NavWorld::Current().query.get(), &NavWorld::Current().filter)) {
    dtVcopy(agent->targetPos, agent->corridor.getTarget());
  } else if (!NavWorld::Current().crowd->requestMoveTarget(crowdIndex_, polygon, &onMesh.x)) {
    return false;
  }
  destination_ = onMesh;
  hasPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  if (crowdIndex_ >= 0) NavWorld::Current().crowd->resetMoveTarget(crowdIndex_);
  hasPath_ = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
  if (!Join()) return false;
  Vector3 onMesh;
  dtPolyRef polygon;
  if (!NavWorld::Current().Nearest(position, NavWorld::kSearchExtents, onMesh, polygon)) return false;
  Place(onMesh, polygon);
  ResetPath();
  return true;
}

void NavMeshAgent::Place(const Vector3& onMesh, unsigned int polygon) {
  dtCrowdAgent* agent = NavWorld::Current().crowd->getEditableAgent(crowdIndex_);
  agent->corridor.reset(polygon, &onMesh.x);
  agent->boundary.reset();
  agent->partial = false;
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  agent->ncorners = 0;
  agent->topologyOptTime = 0;
  dtVcopy(agent->npos, &onMesh.x);
  dtVset(agent->vel, 0, 0, 0);
  dtVset(agent->dvel, 0, 0, 0);
  dtVset(agent->nvel, 0, 0, 0);
  velocity_ = Vec3::zero;
  transform()->SetPosition(onMesh);
  lastWritten_ = transform()->position();
}

void NavMeshAgent::FollowTransform() {
  const Vector3 position = transform()->position();
  if (glm::distance(position, lastWritten_) <= kMovedDistance) return;
  Vector3 onMesh;
  dtPolyRef polygon;
  if (!NavWorld::Current().Nearest(position, NavWorld::kSearchExtents, onMesh, polygon)) return;
  Place(onMesh, polygon);
  if (hasPath_) NavWorld::Current().crowd->requestMoveTarget(crowdIndex_, NavWorld::Current().crowd->getAgent(crowdIndex_)->targetRef, &destination_.x);
}

float NavMeshAgent::PathLength() const {
  const dtCrowdAgent* agent = NavWorld::Current().crowd->getAgent(crowdIndex_);
  const float* end = agent->corridor.getTarget();
  if (agent->ncorners == 0) return HorizontalDistance(agent->npos, end);
  float length = dtVdist(agent->npos, agent->cornerVerts);
  for (int i = 1; i < agent->ncorners; ++i) length += dtVdist(&agent->cornerVerts[3 * (i - 1)], &agent->cornerVerts[3 * i]);
  // The crowd looks a few corners ahead only; the rest of the way is at least the straight line.
  if ((agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
    length += dtVdist(&agent->cornerVerts[3 * (agent->ncorners - 1)], end);
  }
  return length;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || crowdIndex_ < 0) return 0;
  const dtCrowdAgent* agent = NavWorld::Current().crowd->getAgent(crowdIndex_);
  // While the path is still being searched, the straight line (never 0, which would read as arrived).
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(ToVector(agent->npos), destination_);
  return PathLength();
}

bool NavMeshAgent::hasPath() const { return hasPath_; }

Vector3 NavMeshAgent::velocity() const { return velocity_; }

Vector3 NavMeshAgent::destination() const { return destination_; }

bool NavMeshAgent::isOnNavMesh() const {
  return crowdIndex_ >= 0 && NavWorld::Current().crowd && NavWorld::Current().crowd->getAgent(crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::SyncParameters(const Vector3* viewPoint, unsigned step) {
  dtCrowdAgentParams params = NavWorld::Current().crowd->getAgent(crowdIndex_)->params;
  params.radius = radius;
  params.height = height;
  params.maxAcceleration = acceleration;
  params.collisionQueryRange = radius * kCollisionQueryRadii;
  params.pathOptimizationRange = radius * kPathOptimizationRadii;
  // Braking so as to stop at the stopping distance: the speed from which the acceleration can still
  // stop in the distance left. The crowd's own slow-down handles a stopping distance of 0.
  float top = isStopped ? 0.0f : std::max(0.0f, speed);
  const float remaining = remainingDistance();  // 0 without a path
  if (hasPath_ && stoppingDistance > 0 && top > 0) {
    const float left = remaining - stoppingDistance;
    top = left <= 0 ? 0.0f : std::min(top, std::sqrt(2.0f * std::max(acceleration, 0.01f) * left));
  }
  params.maxSpeed = top;
  // The last stretch is walked straight in: avoidance counts the mesh's edge as an obstacle and
  // would hold the agent off an end point that lies within a radius of it.
  // An agent held still (striking, or at its stopping distance) has no velocity to choose: only
  // the collision pass moves it, so its avoidance samples would be thrown away.
  const bool lastStretch = hasPath_ && remaining < radius * 2.0f;
  unsigned char flags = kUpdateFlags;
  if (lastStretch || top <= 0 || !obstacleAvoidance) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  if ((step + static_cast<unsigned>(crowdIndex_)) % kVisibilityOptimizationSteps != 0) flags &= ~DT_CROWD_OPTIMIZE_VIS;
  params.updateFlags = flags;
  const bool farFromView = viewPoint != nullptr && glm::distance(transform()->position(), *viewPoint) > NavWorld::kFineAvoidanceRange;
  params.obstacleAvoidanceType = farFromView ? NavWorld::kCoarseAvoidance : NavWorld::kFineAvoidance;
  NavWorld::Current().crowd->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::WriteBack(float deltaTime) {
  const dtCrowdAgent* agent = NavWorld::Current().crowd->getAgent(crowdIndex_);
  if (agent->state != DT_CROWDAGENT_STATE_WALKING) return;
  velocity_ = ToVector(agent->vel);
  transform()->SetPosition(ToVector(agent->npos));
  lastWritten_ = transform()->position();
  TurnToHeading(deltaTime);
}

void NavMeshAgent::Coast(float deltaTime) {
  if (NavWorld::Current().crowd->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_WALKING) return;
  const Vector3 position = transform()->position();
  // Moved by other code since the crowd's last step: the next step places the agent there.
  if (glm::distance(position, lastWritten_) > kMovedDistance) return;
  transform()->SetPosition(position + Vector3(velocity_.x, 0, velocity_.z) * deltaTime);
  lastWritten_ = transform()->position();
  TurnToHeading(deltaTime);
}

void NavMeshAgent::TurnToHeading(float deltaTime) {
  const Vector3 heading(velocity_.x, 0, velocity_.z);
  if (glm::length(heading) < kTurningSpeed) return;
  transform()->SetRotation(RotateTowards(transform()->rotation(), LookRotation(heading), angularSpeed * deltaTime));
}

void NavMeshAgent::Arrive() {
  if (!hasPath_) return;
  const dtCrowdAgent* agent = NavWorld::Current().crowd->getAgent(crowdIndex_);
  if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    hasPath_ = false;  // nothing reachable: no path to follow
    return;
  }
  if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  const bool endInSight = agent->ncorners == 0 || (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (endInSight && PathLength() <= kArrivalDistance) ResetPath();
}
