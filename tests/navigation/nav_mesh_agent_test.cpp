// Agents in the crowd: reaching a destination around a wall, stopping short of it, standing still
// when disabled or paused, and following a transform moved by other code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "navigation_fixture.h"
#include "platform/engine/time.h"
#include "platform/navigation/nav_world.h"
#include "platform/tween/tween.h"

namespace {

float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavigationTest, AnAgentWalksAroundTheWallToItsDestination) {
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({-5, 0.4f, 0});  // placed a little above the ground
  Step();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().y, 0, 0.25f) << "snapped onto the mesh";
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), 9.0f) << "a path still being searched is not reached";

  bool facedItsWay = false;
  const double start = Time::unscaledTime;
  while (agent->hasPath() && Time::unscaledTime - start < 12) {
    Step();
    const Vector3 p = agent->transform()->position();
    if (std::fabs(p.x) < 0.5f) {
      ASSERT_GT(std::fabs(p.z), 10.0f) << "walked through the wall";
    }
    const Vector3 v = agent->velocity();
    if (glm::length(v) > 2) facedItsWay |= glm::dot(agent->transform()->forward(), glm::normalize(v)) > 0.95f;
  }
  EXPECT_LT(Time::unscaledTime - start, 12) << "arrives within a bounded time";
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), 0, 1e-6f);
  EXPECT_LT(HorizontalDistance(agent->transform()->position(), {5, 0, 0}), 0.1f);
  EXPECT_TRUE(facedItsWay) << "turns toward where it walks";
  StepSeconds(1);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

// The crowd decides a few times a second whatever the frame rate; on screen an agent must still
// move every frame, by as much as its speed gives, not stand and then jump.
TEST_F(NavigationTest, AWalkingAgentMovesEvenlyEveryFrameAtAnyFrameRate) {
  BuildWorld();
  for (const float frame : {1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 20}) {
    SCOPED_TRACE(testing::Message() << "frame " << frame << " s");
    NavMeshAgent* agent = MakeAgent({-15, 0, -15});
    Step(1, frame);
    ASSERT_TRUE(agent->SetDestination({-15, 0, 15}));
    StepSeconds(1, frame);  // up to its top speed
    for (int i = 0; i < 30; ++i) {
      const Vector3 before = agent->transform()->position();
      Step(1, frame);
      const float moved = HorizontalDistance(agent->transform()->position(), before);
      ASSERT_NEAR(moved, agent->speed * frame, 0.25f * agent->speed * frame) << "frame " << i;
    }
    Destroy(agent->gameObject());
    Step(1, frame);
  }
}

TEST_F(NavigationTest, AnAgentStopsAtItsStoppingDistance) {
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({-15, 0, -15});
  agent->stoppingDistance = 3;
  Step();
  ASSERT_TRUE(agent->SetDestination({-5, 0, -15}));
  StepSeconds(6);
  const float left = HorizontalDistance(agent->transform()->position(), {-5, 0, -15});
  EXPECT_NEAR(left, 3, 0.3f);
  EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 0.05f);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);

  agent->stoppingDistance = 0;  // the attacker now closes in
  StepSeconds(3);
  EXPECT_LT(HorizontalDistance(agent->transform()->position(), {-5, 0, -15}), 0.1f);
}

TEST_F(NavigationTest, ADisabledPausedOrStoppedAgentStandsStill) {
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({-15, 0, -15});
  Step();
  ASSERT_TRUE(agent->SetDestination({-15, 0, 15}));
  StepSeconds(1);

  agent->SetEnabled(false);
  const Vector3 frozen = agent->transform()->position();
  StepSeconds(2);
  EXPECT_EQ(agent->transform()->position(), frozen);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->hasPath());

  agent->SetEnabled(true);
  Step();
  EXPECT_NEAR(HorizontalDistance(agent->transform()->position(), frozen), 0, 0.01f) << "rejoins where it stood";
  ASSERT_TRUE(agent->SetDestination({-15, 0, 15}));
  StepSeconds(1);
  const Vector3 moving = agent->transform()->position();
  EXPECT_GT(moving.z, frozen.z + 1);

  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(agent->transform()->position(), moving);
  Time::SetTimeScale(1);

  agent->isStopped = true;
  StepSeconds(2);
  const Vector3 held = agent->transform()->position();
  StepSeconds(1);
  EXPECT_LT(HorizontalDistance(agent->transform()->position(), held), 0.01f);
  EXPECT_TRUE(agent->hasPath()) << "stopped, not dropped";
  agent->isStopped = false;
  EXPECT_LT(RunUntilArrived(agent, 15), 15);
}

TEST_F(NavigationTest, MovingTheTransformOrWarpingPlacesTheAgentThere) {
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({-15, 0, -15});
  Step();
  ASSERT_TRUE(agent->SetDestination({-15, 0, 0}));
  StepSeconds(0.5);

  agent->transform()->SetPosition({-15, 0, 10});  // a respawn puts the enemy elsewhere
  Step();
  EXPECT_NEAR(HorizontalDistance(agent->transform()->position(), {-15, 0, 10}), 0, 0.2f);
  EXPECT_LT(RunUntilArrived(agent, 10), 10) << "keeps its destination from the new place";
  EXPECT_LT(HorizontalDistance(agent->transform()->position(), {-15, 0, 0}), 0.1f);

  EXPECT_TRUE(agent->Warp({10, 0, -10}));
  EXPECT_FALSE(agent->hasPath());
  Step();
  EXPECT_NEAR(HorizontalDistance(agent->transform()->position(), {10, 0, -10}), 0, 0.01f);
  EXPECT_FALSE(agent->Warp({10, 40, -10})) << "nowhere near the mesh";
}

// The frame runs the crowd before the tweens whichever was installed first: here the tweens are,
// and a lift tweened on an agent still ends each frame where the tween put it, off the mesh.
TEST_F(NavigationTest, ATweenOnAnAgentWinsOverTheCrowdInEveryFrame) {
  GameObject* lifted = Make("Lifted");
  Tween::MoveY(lifted->transform(), 0, 0.1f);  // the first tween of the process installs the tweens
  StepSeconds(0.2);
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({-5, 0, 5});
  Step();
  ASSERT_TRUE(agent->isOnNavMesh());
  const float onMesh = agent->transform()->position().y;
  Tween::MoveY(agent->transform(), 3, 1);
  StepSeconds(0.5);
  EXPECT_NEAR(agent->transform()->position().y, onMesh + (3 - onMesh) / 2, 0.05f);
}

TEST_F(NavigationTest, ATargetThatCannotBeReachedEndsAtTheNearestPoint) {
  BuildWorld();
  NavMeshAgent* agent = MakeAgent({15, 0, 0});
  Step();
  ASSERT_TRUE(agent->SetDestination(kIslandCenter));
  EXPECT_LT(RunUntilArrived(agent, 10), 10);
  EXPECT_NEAR(agent->transform()->position().x, 19.4f, 0.35f) << "waits at the ground's edge";
  EXPECT_FALSE(agent->SetDestination({0, 30, 0})) << "a point far above the mesh";
}

// A crowd fuller than its first room: every agent joins and walks, and the one walking when the
// crowd grows walks on at its pace, on its path, as if nothing happened.
TEST_F(NavigationTest, ACrowdThatGrowsPastItsRoomMovesEveryAgentAndShowsNothing) {
  BuildWorld();
  NavMeshAgent* walker = MakeAgent({3, 0, -15});  // east of the wall, west of the pool
  Step();
  ASSERT_TRUE(walker->SetDestination({3, 0, 15}));
  StepSeconds(1);  // up to its top speed

  std::vector<NavMeshAgent*> pack;
  for (int i = 0; i < NavWorld::kFirstCrowdCapacity + 20; ++i) {  // the west half, 1.1 m apart
    pack.push_back(MakeAgent({-19.0f + 1.1f * static_cast<float>(i % 16), 0, -19.0f + 1.1f * static_cast<float>(i / 16)}));
  }
  for (int frame = 0; frame < 30; ++frame) {  // the pack joins in the first of these frames
    const Vector3 before = walker->transform()->position();
    Step();
    ASSERT_NEAR(HorizontalDistance(walker->transform()->position(), before), walker->speed * kFrame,
                0.1f * walker->speed * kFrame) << "frame " << frame;
  }
  EXPECT_GT(NavWorld::Current().crowdCapacity, NavWorld::kFirstCrowdCapacity);
  std::vector<Vector3> start;
  for (NavMeshAgent* agent : pack) {
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(agent->transform()->position() + Vector3(0, 0, 8)));
    start.push_back(agent->transform()->position());
  }
  StepSeconds(4);  // the crowd takes a few requests a step: the last rows set off last
  for (std::size_t i = 0; i < pack.size(); ++i) {
    EXPECT_GT(HorizontalDistance(pack[i]->transform()->position(), start[i]), 0.5f) << "agent " << i << " walks";
  }
  EXPECT_LT(RunUntilArrived(walker, 10), 10) << "the walker keeps its path";
  EXPECT_LT(HorizontalDistance(walker->transform()->position(), {3, 0, 15}), 0.1f);
}

// Agents chasing one point share its lookup on the mesh; a mesh built again from moved ground
// must answer anew, not with the old mesh's point.
TEST_F(NavigationTest, ADestinationIsLookedUpAgainOnARebuiltMesh) {
  BoxCollider* ground = MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  NavMeshAgent* first = MakeAgent({-5, 0, 0});
  NavMeshAgent* second = MakeAgent({5, 0, 0}, "Other");
  Step();
  ASSERT_TRUE(first->SetDestination({0, 0, 8}));
  ASSERT_TRUE(second->SetDestination({0, 0, 8}));
  EXPECT_EQ(first->destination(), second->destination());
  EXPECT_NEAR(first->destination().y, 0, 0.25f);

  ground->transform()->SetPosition({0, 1.5f, 0});  // its top now at y = 2
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  first->Warp({-5, 2, 0});
  ASSERT_TRUE(first->SetDestination({0, 0, 8}));
  EXPECT_NEAR(first->destination().y, 2, 0.25f);
}

// Both with the avoidance sampling and without it (a pack milling about, where only separation
// and the crowd's collision pass keep the agents off each other).
class CrowdSpacingTest : public NavigationTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrowdSpacingTest, ACrowdChasingOneTargetKeepsApart) {
  BuildWorld();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 8; ++i) {
    agents.push_back(MakeAgent({-15.0f + 2.0f * static_cast<float>(i), 0, -15}));
    agents.back()->obstacleAvoidance = GetParam();
  }
  Step();
  Vector3 target{-8, 0, 5};
  for (int frame = 0; frame < 600; ++frame) {
    target.x += 0.01f;  // the player walks on; the chase follows it every frame
    for (NavMeshAgent* a : agents) a->SetDestination(target);
    Step();
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    EXPECT_LT(HorizontalDistance(agents[i]->transform()->position(), target), 4.0f) << i;
    for (std::size_t j = i + 1; j < agents.size(); ++j) {
      EXPECT_GT(HorizontalDistance(agents[i]->transform()->position(), agents[j]->transform()->position()), 0.6f) << i << "," << j;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(AvoidanceOnAndOff, CrowdSpacingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Sampled" : "SeparationOnly"; });

}  // namespace
