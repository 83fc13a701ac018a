#pragma once
// The state the navigation mesh shares with its agents, one per world (a part of it, world.h);
// internal to the navigation folder.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/engine/math.h"

class NavMeshAgent;

struct NavDestinationMemo {
  bool valid = false;
  Vector3 point{0, 0, 0};
  bool found = false;
  Vector3 onMesh{0, 0, 0};
  dtPolyRef polygon = 0;
};

struct NavWorld {
  static NavWorld& Current();  // the current world's (nav_mesh.cpp)

  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  };
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
  };

  // The crowd starts with room for this many agents and doubles its room whenever one more wants
  // to join (NavMesh::GrowCrowd): a city with a thousand enemies moves them all.
  static constexpr int kFirstCrowdCapacity = 256;
  // The crowd sizes its neighbour grid's cells from it (three times it): cells much wider than the
  // pack's spacing make every neighbour query sort through the whole pack. Larger agents (the
  // bosses) still find their neighbours, in more cells.
  static constexpr float kMaxAgentRadius = 1.0f;
  // How far from a point the mesh is looked for: generous upward and downward, because objects are
  // placed at their feet or a little above the ground.
  static constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
  static constexpr unsigned short kWalkFlag = 1;
  static constexpr int kMaxPathPolygons = 512;
  // Avoidance settings by distance from the view: nobody sees how well a pack far off steers
  // round each other, and the coarse settings sample about half as many velocities.
  static constexpr unsigned char kFineAvoidance = 0;
  static constexpr unsigned char kCoarseAvoidance = 1;
  static constexpr float kFineAvoidanceRange = 25;  // metres

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  int crowdCapacity = 0;  // agents the crowd has room for
  dtQueryFilter filter;
  std::vector<NavMeshAgent*> agents;  // every enabled agent, in the crowd or not
  bool buildPending = false;          // a scene became active; build at first use
  float unsteppedTime = 0;            // scaled seconds since the crowd's last step
  // Query buffers, allocated with the world: a path query allocates only the caller's corner list.
  dtPolyRef pathPolygons[kMaxPathPolygons] = {};
  float straightPath[kMaxPathPolygons * 3] = {};

  // The mesh point and polygon nearest p within the extents; false when there is none.
  bool Nearest(const Vector3& p, const float* extents, Vector3& onMesh, dtPolyRef& polygon) {
    if (!query) return false;
    float nearest[3];
    const float at[3] = {p.x, p.y, p.z};
    polygon = 0;
    if (dtStatusFailed(query->findNearestPoly(at, extents, &filter, &polygon, nearest)) || polygon == 0) return false;
    onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
  }

  // The last destination looked up with the default extents: a pack chasing one target asks for
  // the same point once per agent each frame, and the answer depends only on the point and the
  // mesh. Cleared with the mesh.
  NavDestinationMemo destination;

  bool NearestDestination(const Vector3& p, Vector3& onMesh, dtPolyRef& polygon) {
    if (!destination.valid || destination.point != p) {
      destination.found = Nearest(p, kSearchExtents, destination.onMesh, destination.polygon);
      destination.point = p;
      destination.valid = query != nullptr;
    }
    onMesh = destination.onMesh;
    polygon = destination.found ? destination.polygon : 0;
    return destination.found;
  }
};
