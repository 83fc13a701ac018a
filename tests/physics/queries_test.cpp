// Ray casts (nearest hit, masks, triggers, bodies) and sphere overlaps.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <random>

#include "physics_fixture.h"
#include "core/layers.h"
#include "platform/physics/shape_queries.h"

namespace {

// Checks ray casts and sphere overlaps against small scenes, then the shape-against-shape overlap
// test on its own. In the scene tests a fixture or the test places colliders, may then change a
// transform, layer or collider field, lets a step or a transform sync carry the change over where
// the test is about that, and queries the world. Tables of cases drive the mask, surface and
// capsule tests. The box and capsule pair tests need no world: they build Bullet shapes and poses
// directly, and all but the crossed bars compare the answer with GJK as well.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    near = Box("Near", {0, 0, 5});
    far = Box("Far", {0, 0, 10});
  }
  GameObject* near = nullptr;
  GameObject* far = nullptr;
};

TEST_F(RaycastTest, ReturnsTheNearestHitWithItsPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be a unit vector
  EXPECT_EQ(hit.collider->gameObject(), near);
  // The near box is 1 deep around z = 5, so its face is at 4.5. Measured in multiples of the
  // direction, which is 2 long, the answer would wrongly be 2.25.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform(), near->transform());
}

// A row changes only the near box; the far one stays solid and on Default. So when the near box is
// rejected, the answer is Far if the mask includes Default and a miss if it does not.
struct MaskCase {
  const char* name;
  int nearLayer;
  bool nearIsTrigger;
  int mask;
  const char* expected;  // name of the object hit, or "" for a miss
};

class RaycastMaskTest : public RaycastTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, HitsOnlyWhatTheMaskAndTriggerRuleAllow) {
  const MaskCase& c = GetParam();
  near->layer = c.nearLayer;
  near->GetComponent<BoxCollider>()->isTrigger = c.nearIsTrigger;
  far->layer = Layers::Default;
  FixedSteps(1);
  RaycastHit hit;
  const bool struck = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
  EXPECT_EQ(struck ? hit.collider->gameObject()->name() : std::string(), c.expected);
}

// The triggerIgnored row asks for all layers, so only the trigger flag can send the ray on to the
// far box. In enemyOnlyMisses both boxes are on Default, so the Enemy mask leaves nothing to hit.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(MaskCase{"default", Layers::Default, false, kDefaultRaycastLayers, "Near"},
                      MaskCase{"ignoreRaycastSkipped", Layers::IgnoreRaycast, false, kDefaultRaycastLayers, "Far"},
                      MaskCase{"ignoreRaycastAsked", Layers::IgnoreRaycast, false, kAllLayers, "Near"},
                      MaskCase{"triggerIgnored", Layers::Default, true, kAllLayers, "Far"},
                      MaskCase{"enemyOnly", Layers::Enemy, false, 1 << Layers::Enemy, "Near"},
                      MaskCase{"enemyOnlyMisses", Layers::Default, false, 1 << Layers::Enemy, ""},
                      MaskCase{"nothing", Layers::Default, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, StopsAtItsLength) {
  // The two lengths straddle the face at 4.5, which keeps the test away from exact equality.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
}

TEST_F(RaycastTest, RefusesDirectionsAndOriginsThatAreNotRays) {
  // NaN makes every ordered comparison false, so a guard written as "length <= 0" would let it
  // through; that is why it is tried in the direction and in the origin besides the plain zero
  // direction.
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, nan}));
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
}

TEST_F(RaycastTest, SeesACollidersCreatedThisFrame) {
  // No step or sync comes between the new box and the cast. Its face at 1.5 lies ahead of the near
  // box, so a collider that had to wait for the next step would show up here as a hit on Near.
  Box("Fresh", {0, 0, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Fresh");
}

TEST_F(RaycastTest, ADisabledColliderIsMissedAtOnce) {
  near->GetComponent<BoxCollider>()->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(RaycastTest, FindsAStaticColliderWhereItsTransformMovedIt) {
  // The old place and the new one are both cast at: a collider left behind fails the first cast,
  // one that did not arrive fails the second.
  near->transform()->SetPosition({0, 20, 5});
  FixedSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), far);
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), near);
}

TEST_F(RaycastTest, SyncTransformsShowsAMoveBeforeTheStep) {
  near->transform()->SetPosition({0, 0, 2});
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// A kinematic body at rest sleeps; moved, it is found where it went, before the step and after.
TEST_F(RaycastTest, FindsAKinematicBodyMovedAfterALongRest) {
  Body(near, /*kinematic=*/true);
  // 200 steps are 4 s, longer than the 2 s of stillness after which Bullet by default lets a body
  // sleep.
  FixedSteps(200);
  near->transform()->SetPosition({0, 0, 2});
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // The second rest ends differently from the first: this move is picked up by the step alone,
  // without an explicit sync.
  FixedSteps(200);
  near->transform()->SetPosition({0, 20, 5});
  FixedSteps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), far);
}

TEST_F(RaycastTest, AHitOnABodysPartNamesThePartAndTheBody) {
  GameObject* enemy = Make("Enemy");
  enemy->transform()->SetPosition({0, 0, 3});
  Rigidbody* body = Body(enemy, true);
  GameObject* head = Make("Head", enemy->transform());
  head->layer = Layers::Enemy;
  head->AddComponent<SphereCollider>()->radius = 0.5f;
  GameObject* shield = Box("Shield", {0, 0, 2.5f}, {1, 1, 0.1f});
  // The shield is placed before it gets its parent, and the test counts on it staying there in
  // world space. Its face at 2.45 is then just ahead of the head's surface at 2.5, so the unmasked
  // ray meets the shield first.
  shield->transform()->SetParent(enemy->transform());
  shield->layer = Layers::Default;
  FixedSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), shield);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << Layers::Enemy));  // past the shield's layer
  EXPECT_EQ(hit.collider->gameObject(), head);
  EXPECT_EQ(hit.rigidbody, body);
  // For a collider carried by a body, the hit's transform is the body's, while the collider still
  // names the part; without a body, as in the first test, it is the collider's own.
  EXPECT_EQ(hit.transform(), enemy->transform());
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// A falling particle or a foot's ground probe often starts a hair above the surface it crosses.
TEST_F(PhysicsTest, ARayStartingJustAboveASurfaceStillHitsIt) {
  Ground();
  Make("Ball")->AddComponent<SphereCollider>()->center = {10, 0, 0};
  Make("Pole")->AddComponent<CapsuleCollider>()->center = {20, 0, 0};
  // The highest points of the ground, the ball and the pole; the last two rely on the default
  // radius of 0.5 and the default capsule height of 2.
  const Vector3 tops[] = {{0.3f, 0, 0.1f}, {10, 0.5f, 0}, {20, 1, 0}};
  for (const Vector3& top : tops) {
    // The gaps lie on both sides of Bullet's default collision margin of 0.04, inside which a
    // start above the surface could be mistaken for one within the shape. The ray is 0.01 longer
    // than the gap, so it ends barely below the surface.
    for (float gap : {1e-5f, 1e-3f, 5e-3f, 0.02f, 0.05f}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(top + Vector3(0, gap, 0), {0, -1, 0}, hit, gap + 0.01f)) << top.x << " gap " << gap;
      EXPECT_NEAR(hit.point.y, top.y, 1e-3f);
    }
  }
}

// The distance doubles as the hit flag: when it is negative, the test stops after checking for the
// miss and the normal is not looked at.
struct ShapeRayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float distance;  // -1 for a miss
  Vector3 normal;
};

class ShapeRayTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeRayCase> {
 protected:
  // A box turned 45 degrees about y at x = 10, a sphere at x = 20 and a lying capsule at x = 30.
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* box = Box("Box", {10, 0, 0}, {2, 2, 2});
    box->transform()->SetRotation(Euler({0, 45, 0}));
    GameObject* ball = Make("Ball");
    ball->transform()->SetPosition({20, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 1;
    GameObject* pole = Make("Pole");
    pole->transform()->SetPosition({30, 0, 0});
    auto* capsule = pole->AddComponent<CapsuleCollider>();
    capsule->direction = 2;  // along z, 4 long with its caps
    capsule->radius = 0.5f;
    capsule->height = 4;
  }
};

TEST_P(ShapeRayTest, HitsTheSurfaceWithItsNormal) {
  const ShapeRayCase& c = GetParam();
  RaycastHit hit;
  const bool struck = Physics::Raycast(c.origin, c.direction, hit, 50);
  ASSERT_EQ(struck, c.distance >= 0);
  if (!struck) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f);
  // Ties the point to the distance: both must describe the same spot along the normalized
  // direction.
  EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
}

// On the turned box the corner is sqrt(2) from the centre, and a ray 0.3 beside it meets the face
// 0.3 later: 5 - 1.414 + 0.3 = 3.886. The capsule's axis ends at z = 1.5; a ray 0.3 off that axis
// meets the cap of radius 0.5 at sqrt(0.25 - 0.09) = 0.4 beyond it, so at 10 - 1.9 = 8.1, with the
// normal (0, 0.3, 0.4) / 0.5. The grazing ray at height 1.01 also clears the capsule further along
// x, whose top is at 0.5, so it is a miss over its whole length.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeRayCase{"boxTurnedFace", {10.3f, 0, -5}, {0, 0, 1}, 5 - std::sqrt(2.0f) + 0.3f, {0.70711f, 0, -0.70711f}},
        ShapeRayCase{"boxTop", {10, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        ShapeRayCase{"boxFromInside", {10, 0, 0}, {0, 0, 1}, -1, {}},
        ShapeRayCase{"sphereSide", {15, 0, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        ShapeRayCase{"sphereGrazingMiss", {15, 1.01f, 0}, {1, 0, 0}, -1, {}},
        ShapeRayCase{"sphereBehind", {20, 0, 3}, {0, 0, 1}, -1, {}},
        ShapeRayCase{"capsuleSide", {30, 5, 1}, {0, -1, 0}, 4.5f, {0, 1, 0}},
        ShapeRayCase{"capsuleCap", {30, 0, 10}, {0, 0, -1}, 8, {0, 0, 1}},
        ShapeRayCase{"capsuleCapEdge", {30, 0.3f, 10}, {0, 0, -1}, 10 - 1.5f - 0.4f, {0, 0.6f, 0.8f}},
        ShapeRayCase{"capsuleFromInside", {30, 0, 1.9f}, {0, 0, 1}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class OverlapTest : public PhysicsTest {};

TEST_F(OverlapTest, FindsEveryKindOfColliderTouchingTheSphere) {
  Box("Box", {2, 0, 0});                                                // face at 1.5
  Make("Ball")->AddComponent<SphereCollider>()->center = {0, 0, 1.9f};  // reaches to 1.4
  GameObject* pole = Make("Pole");
  pole->transform()->SetPosition({-1.6f, 0, 0});
  pole->AddComponent<CapsuleCollider>()->radius = 0.2f;  // reaches to -1.4
  GameObject* floor = Make("Floor");
  auto* mesh = floor->AddComponent<MeshCollider>();
  // One triangle around the point below the sphere's centre, so the sphere touches its inside at
  // distance 1.4 and none of its edges.
  mesh->vertices = {{-5, -1.4f, -5}, {5, -1.4f, -5}, {0, -1.4f, 5}};
  mesh->triangles = {0, 1, 2};
  GameObject* trigger = Box("Trigger", {0, 1.8f, 0}, {1, 1, 1}, true);  // bottom at 1.3
  Box("Away", {5, 5, 5});
  Make("Beyond")->AddComponent<SphereCollider>()->center = {0, 0, -2.05f};  // reaches to -1.55
  Make("Carried")->transform()->SetPosition({0, 0, -3});
  GameObject* carried = GameObject::Find("Carried");
  Body(carried, true);
  // The part belongs to the carried body, yet the query must report the part's own object, so Part
  // and not Carried is expected in the list.
  Box("Part", {0, 0, -1.8f}, {1, 1, 1})->transform()->SetParent(carried->transform());  // face at -1.3
  (void)trigger;

  Collider* found[16];
  const int count = Physics::OverlapSphere({0, 0, 0}, 1.5f, found, 16);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(found[i]->gameObject()->name());
  // Sorted so that the check does not depend on the order in which the query fills the array.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Box", "Floor", "Part", "Pole", "Trigger"}));
}

TEST_F(OverlapTest, MissesWhatOnlyItsBoundsWouldTouch) {
  // The bounds of both shapes reach into the bounds of the unit sphere, but the surfaces stay
  // clear. The box's bounds start at 1.6 - 0.707 = 0.89 in x and y, while its nearest face is 2.26
  // - 0.5 = 1.76 away; the ball's bounds start at 0.8, its surface at 2.25 - 0.5 = 1.75.
  GameObject* tilted = Box("Tilted", {1.6f, 1.6f, 0});
  tilted->transform()->SetRotation(Euler({0, 0, 45}));  // corner region empty near the sphere
  Make("Ball")->AddComponent<SphereCollider>()->center = {1.3f, 1.3f, 1.3f};
  Collider* found[4];
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, found, 4), 0);
}

TEST_F(OverlapTest, KeepsToTheCapacityAndTheMask) {
  for (int i = 0; i < 6; ++i) {
    GameObject* enemy = Box("Enemy" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0, 0});
    enemy->layer = i % 2 == 0 ? Layers::Enemy : Layers::Default;
  }
  Collider* found[8];
  // All six boxes touch the sphere, so the answer of 4 comes from the capacity alone; with the
  // mask, i = 0, 2 and 4 remain.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 4), 4);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 8, 1 << Layers::Enemy), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(found[i]->gameObject()->layer, Layers::Enemy);
  // No room, no array and a radius that is not a number must each give a count of 0.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 0), 0);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, nullptr, 8), 0);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, std::nanf(""), found, 8), 0);
}

TEST_F(OverlapTest, FollowsScaledAndResizedColliders) {
  GameObject* box = Box("Box", {3, 0, 0});
  Collider* found[2];
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found, 2), 0);
  box->transform()->localScale = {4, 1, 1};  // now reaches to x = 1
  FixedSteps(1);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.01f, found, 2), 1);
  // Size and scale multiply: 0.5 * 4 = 2 wide around x = 3.
  box->GetComponent<BoxCollider>()->size = {0.5f, 1, 1};  // back to 2..4
  FixedSteps(1);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.01f, found, 2), 0);
}

// A body's own collider keeps its pose from step to step while it walks: a new scale or size on
// the way must still reach the world.
TEST_F(OverlapTest, FollowsABodysColliderResizedWhileItWalks) {
  GameObject* walker = Box("Walker", {3, 0, 0});
  Body(walker, true);
  const auto walk = [&](float x) {
    walker->transform()->SetPosition({x, 0, 0});
    FixedSteps(1);
  };
  Collider* found[2];
  walk(3.01f);
  walk(3.02f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.1f, found, 2), 0);
  walker->transform()->localScale = {4, 1, 1};  // now reaches to x = 1.03
  walk(3.03f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.1f, found, 2), 1);
  walker->GetComponent<BoxCollider>()->size = {0.5f, 1, 1};  // back to 2.04
  walk(3.04f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.1f, found, 2), 0);
}

TEST_F(OverlapTest, AMeshWithBadIndicesKeepsItsGoodTrianglesAndSaysWhy) {
  GameObject* floor = Make("Floor");
  auto* mesh = floor->AddComponent<MeshCollider>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}};
  // Only the first three indices are usable: 7 is out of range for three vertices, and the last 1
  // is left without a full triangle. Both faults are expected in a single log line.
  mesh->triangles = {0, 1, 2, 0, 1, 7, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, mesh);
  ASSERT_EQ(Trace("log").size(), 1u);
  EXPECT_NE(Trace("log")[0]["text"].get<std::string>().find("Floor"), std::string::npos);

  GameObject* empty = Make("Empty");
  // Far outside the floor, which ends at x = 5, so a hit here could not come from the other mesh.
  empty->transform()->SetPosition({20, 0, 0});
  empty->AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast({20, 1, 0}, {0, -1, 0}));
  EXPECT_EQ(Trace("log").size(), 2u);
}

// Two boxes take the separating-axis test; a box's corners as a hull take GJK, which is exact for
// polyhedra. Over many random poses the two agree wherever the boxes are not within 2 % of touching
// (the hull is grown or shrunk by that much to decide), edge-on-edge separations included.
TEST(BoxOverlapTest, AgreesWithGjkOnTheBoxesCornersAtRandomPoses) {
  auto hull = [](const btVector3& half, btScalar grow) {
    auto shape = std::make_unique<btConvexHullShape>();
    // Bits 0, 1 and 2 of the index pick the signs of x, y and z: corner 5, binary 101, is (+x, -y,
    // +z).
    for (int corner = 0; corner < 8; ++corner) {
      shape->addPoint(btVector3((corner & 1) ? half.x() : -half.x(), (corner & 2) ? half.y() : -half.y(),
                                (corner & 4) ? half.z() : -half.z()) * grow);
    }
    // A hull's default margin of 0.04 would swamp the 2 %, which for a half extent of 0.3 is only
    // 0.006.
    shape->setMargin(0);
    return shape;
  };
  // The fixed seed repeats the same poses on each run, so a reported case number can be found
  // again.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  auto pose = [&] {
    // Adding 2 keeps z between 1 and 3, so the axis cannot be zero and can be normalized.
    const btVector3 axis = btVector3(unit(random), unit(random), unit(random) + 2).normalized();
    return btTransform(btQuaternion(axis, 3.2f * unit(random)), btVector3(unit(random), unit(random), unit(random)) * 2.5f);
  };
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 2000; ++i) {
    const btVector3 halfA(0.3f + unit(random) * 0.25f + 0.25f, 1.0f + unit(random) * 0.5f, 0.8f + unit(random) * 0.7f);
    const btVector3 halfB(1.0f + unit(random) * 0.9f, 0.5f + unit(random) * 0.4f, 0.3f + unit(random) * 0.2f);
    btBoxShape boxA(halfA), boxB(halfB);
    boxA.setMargin(0);
    boxB.setMargin(0);
    const btTransform poseA = pose(), poseB = pose();
    // A box that overlaps still does when grown, and one that is apart stays so when shrunk. Each
    // branch therefore checks one direction only, and poses near touching may go either way.
    if (ShapesOverlap(boxA, poseA, boxB, poseB)) {
      ++overlapping;
      EXPECT_TRUE(ShapesOverlap(*hull(halfA, 1.02f), poseA, *hull(halfB, 1.02f), poseB)) << "case " << i;
    } else {
      ++apart;
      EXPECT_FALSE(ShapesOverlap(*hull(halfA, 0.98f), poseA, *hull(halfB, 0.98f), poseB)) << "case " << i;
    }
  }
  // Without these counts, poses that nearly all gave one answer would leave the other branch
  // untested.
  EXPECT_GT(overlapping, 200);  // both answers are well represented
  EXPECT_GT(apart, 200);
}

// Edge on edge: two long bars crossed at right angles, one above the other, whose face axes all
// see them overlap; only the crossing of their edges parts them.
TEST(BoxOverlapTest, TwoBarsCrossedAboveEachOtherArePartedByTheirEdgesAlone) {
  btBoxShape bar(btVector3(5, 0.5f, 0.5f));
  bar.setMargin(0);
  // Turned 45 degrees about its length, each bar has an edge on top, sqrt(0.5) = 0.707 from its
  // axis. Two such edges meet at a height of 1.414, between the 1.3 and 1.5 tried below. Along a
  // slanted face normal the other bar's length alone spans 5 * 0.707 = 3.5 each way, which hides
  // the gap.
  const btQuaternion diagonal(btVector3(1, 0, 0), SIMD_PI / 4);
  const btTransform lower(diagonal, btVector3(0, 0, 0));
  for (const auto& [height, touching] : {std::pair{1.5f, false}, std::pair{1.3f, true}}) {
    // The product applies the diagonal turn first and then the quarter turn about y, so the upper
    // bar keeps an edge pointing down while its length swings to z.
    const btTransform upper(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 2) * diagonal, btVector3(0, height, 0));
    EXPECT_EQ(ShapesOverlap(bar, lower, bar, upper), touching) << "at " << height;
  }
}

// Two capsules (a figure against a trigger capsule) are tested by the distance between their
// axes: the answer must agree with the general convex test on every arrangement, ends and sides.
struct CapsulePairCase {
  const char* name;
  btVector3 offset;  // of the second capsule's centre
  btVector3 turn;    // of the second capsule: axis and angle (radians) as a scaled axis
  bool touching;
};

class CapsuleOverlapTest : public ::testing::TestWithParam<CapsulePairCase> {};

// Spelt out: Bullet's vector has a default constructor that leaves it unset, so a case written with
// `{}` got whatever the memory held, and under the sanitizer that was a turn.
const btVector3 kNoTurn(0, 0, 0);

TEST_P(CapsuleOverlapTest, AgreesWithTheirShapes) {
  const CapsulePairCase& c = GetParam();
  btCapsuleShape upright(0.5f, 2.0f);  // radius 0.5, axis from y=-1 to 1, reaches y=+-1.5
  btCapsuleShape other(0.25f, 1.0f);   // radius 0.25, axis half-length 0.5
  btTransform turned = btTransform::getIdentity();
  // A zero turn has no axis to normalize, so those rows keep the identity rotation.
  if (c.turn.length2() > 0) turned.setRotation(btQuaternion(c.turn.normalized(), c.turn.length()));
  turned.setOrigin(c.offset);
  EXPECT_EQ(ShapesOverlap(upright, btTransform::getIdentity(), other, turned), c.touching);
  EXPECT_EQ(ShapesOverlap(other, turned, upright, btTransform::getIdentity()), c.touching) << "either way round";
  btGjkEpaSolver2::sResults gjk;
  const bool separated = btGjkEpaSolver2::Distance(&upright, btTransform::getIdentity(), &other, turned, c.offset, gjk);
  // A Bullet capsule's margin is its radius and GJK measures between the bare axes, so the
  // capsules touch when that distance is at most 0.5 + 0.25 = 0.75. When the axes themselves meet,
  // no separation is reported, which also counts as touching.
  EXPECT_EQ(!separated || gjk.distance <= upright.getMargin() + other.getMargin(), c.touching) << "as GJK sees it";
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, CapsuleOverlapTest,
    ::testing::Values(
        CapsulePairCase{"sideBySideTouching", {0.7f, 0.3f, 0}, kNoTurn, true},
        CapsulePairCase{"sideBySideApart", {0.8f, 0.3f, 0}, kNoTurn, false},
        CapsulePairCase{"endOnEndTouching", {0, 2.2f, 0}, kNoTurn, true},  // 1.5 + 0.5 + 0.25 = 2.25
        CapsulePairCase{"endOnEndApart", {0, 2.3f, 0}, kNoTurn, false},
        CapsulePairCase{"lyingAcrossTheTop", {0, 1.7f, 0}, {0, 0, 1.5707963f}, true},
        CapsulePairCase{"lyingAboveTheTop", {0, 1.8f, 0}, {0, 0, 1.5707963f}, false},
        CapsulePairCase{"lyingPastTheSide", {1.2f, 0, 0.1f}, {0, 0, 1.5707963f}, true},  // its end 0.71 off the axis
        CapsulePairCase{"lyingBesideTheSide", {0, 0, 0.8f}, {0, 0, 1.5707963f}, false},
        CapsulePairCase{"crossingSlantedThroughTheMiddle", {0, 0, 0}, {1, 0, 0.7f}, true},
        CapsulePairCase{"slantedTouchingTheCap", {0.8f, 1.8f, 0}, {0, 0, -0.7853982f}, true},  // its end 0.63 off
        CapsulePairCase{"slantedClearOfTheCap", {0.9f, 1.9f, 0}, {0, 0, -0.7853982f}, false}),  // 0.77 off
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
