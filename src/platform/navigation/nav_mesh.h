#pragma once
// The navigation mesh of the active scene, built with Recast from the scene's walkable geometry and
// queried through Detour; its DetourCrowd moves every enabled NavMeshAgent.
//
// What is walkable: every enabled, non-trigger BoxCollider and MeshCollider whose object has no
// non-kinematic Rigidbody (a body that moves is not ground). Objects tagged "Water" are rasterized
// as unwalkable, so agents keep out of the water even where it lies over other ground.
//
// When it is built: Initialize hooks scene activation; the mesh of a newly active scene is built
// lazily at its first use (the first crowd step, query or agent call after activation), so objects
// the scene's Start calls make or move are already in place. Build may also be called directly.
// A scene that cannot be built logs one error naming it and why; agents then stay where they are.
//
// The crowd has room for every agent: it starts with NavWorld::kFirstCrowdCapacity and doubles
// when full, so no agent is left standing.
//
// A mesh built once is kept by NavMeshCache (when it has a directory) and read back at the next
// start for the same geometry. Agents farther than NavWorld::kFineAvoidanceRange from the main
// camera steer round each other with coarser avoidance.
#include <vector>

#include "platform/engine/math.h"

class Scene;
class NavMeshAgent;

struct NavMeshPath {
  std::vector<Vector3> corners;  // start, turning points, end; all on the mesh
  bool complete = false;         // false for a partial path (the end is the nearest reachable point)
};

class NavMesh {
 public:
  static constexpr float kAgentRadius = 0.5f;
  static constexpr float kAgentHeight = 2.0f;
  static constexpr float kAgentMaxClimb = 0.6f;
  static constexpr float kAgentMaxSlope = 45.0f;  // degrees

  // Replaces the current mesh with one built from the scene; false, with an error line, on failure.
  static bool Build(Scene& scene);
  // Hooks the lazy build to scene activation and the crowd step to the frame loop. Call once after
  // the engine is reset (a reset forgets scene listeners); calling it again does no harm.
  static void Initialize();
  // The straight path between two points, both first projected onto the mesh. False when either
  // point is off the mesh or no mesh is built; a partial path returns true with complete = false.
  static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
  // The nearest point of the mesh within maxDistance of near.
  static bool SamplePosition(Vector3 near, Vector3& onMesh, float maxDistance);
  static bool IsBuilt();
  // Drops the mesh and the crowd (tests, scene unload); live agents rejoin the next mesh.
  static void Clear();

  // Moves the crowd by one frame of scaled time (the frame loop calls it after the Update pass).
  // The crowd itself steers 30 times a second whatever the frame rate; in the frames between, each
  // agent walks on at its last velocity.
  static void StepCrowd(float deltaTime);

 private:
  friend class NavMeshAgent;
  static bool EnsureBuilt();  // runs a pending lazy build; true when a mesh is ready
  // Replaces the crowd with one of twice its room, every agent carried over as it stands and walks;
  // false, keeping the crowd, when there is no memory for it.
  static bool GrowCrowd();
};
