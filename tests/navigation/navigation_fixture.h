#pragma once
// A small walkable world: a 40 m ground box (top at y = 0), a wall across its middle, a pool of
// water laid into the ground and an island platform beyond a gap. Navigation reads collider shapes
// and transforms, so the physics world is not started.
#include <string>

#include "engine_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"

class NavigationTest : public EngineTest {
 protected:
  static constexpr Vector3 kWaterCenter{12, 0, 12};
  static constexpr Vector3 kIslandCenter{30, 0, 0};

  // The wall is scaled rather than sized, so the transform's scale is seen to count.
  void MakeWorld() {
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Road");
    BoxCollider* wall = MakeBox("Wall", {0, 1.5f, 0}, {1, 1, 1});
    wall->transform()->localScale = {1, 3, 20};  // x -0.5..0.5, z -10..10
    MakeBox("Pool", {kWaterCenter.x, -0.45f, kWaterCenter.z}, {8, 1, 8}, "Water");  // top 5 cm above the ground
    MakeBox("Island", {kIslandCenter.x, -0.5f, kIslandCenter.z}, {6, 1, 6});  // 7 m beyond the ground's edge
  }

  void BuildWorld() {
    MakeWorld();
    ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  }

  NavMeshAgent* MakeAgent(Vector3 at, const std::string& name = "Enemy") {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }

  // Steps until the agent has no path left, at most the given seconds; the seconds it took.
  double RunUntilArrived(NavMeshAgent* agent, double maxSeconds) {
    const double start = Time::unscaledTime;
    while (agent->hasPath() && Time::unscaledTime - start < maxSeconds) Step();
    return Time::unscaledTime - start;
  }
};
