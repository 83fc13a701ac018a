#pragma once
// Turns a scene's walkable geometry into a tiled Detour mesh with Recast. Tiles are independent,
// so they are built on worker threads and joined before Build returns; nothing of the engine is
// touched off the main thread (the geometry is gathered first). A mesh kept by NavMeshCache for
// the same geometry is used instead of a build.
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/nav_world.h"

class Scene;

class NavMeshBuilder {
 public:
  struct Result {
    std::unique_ptr<dtNavMesh, NavWorld::MeshDeleter> mesh;  // null on failure
    std::string error;                                       // why, on failure
    int tiles = 0;
    int polygons = 0;
    bool fromCache = false;  // read back from NavMeshCache rather than built
  };

  static Result Build(const Scene& scene);
};
