// Transforms: world values through a hierarchy, re-parenting, and the rotation and point helpers.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <functional>

#include "engine_fixture.h"

namespace {

// Checked per component. The values compared with it reach about 10, where neighbouring floats lie
// about 1e-6 apart, so it leaves room for the rounding of several rotations.
constexpr float kTolerance = 1e-4f;

// Non-fatal checks on each axis, so one call reports all the components that are off and the test
// goes on. The label tells apart calls made from a loop or on several vectors.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Within a tenth of a degree: a float acos cannot resolve much less near zero.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
  // The angle is compared and not the four components, because q and -q describe the same turn.
  EXPECT_LT(AngleBetween(actual, expected), 0.1f);
}

// MakeParent's numbers are built into the expectations below. The local point (1,0,0) is scaled to
// (2,0,0), turned to (0,0,-2) and moved to (10,0,-2); changing the parent means reworking those
// results.
class TransformTest : public EngineTest {
 protected:
  // Parent at (10,0,0), turned 90 degrees right (yaw), scaled 2: its right (+x) points to -z.
  Transform* MakeParent() {
    Transform* p = Make("Parent")->transform();
    p->localPosition = Vector3(10, 0, 0);
    p->localRotation = Euler(Vector3(0, 90, 0));
    p->localScale = Vector3(2, 2, 2);
    return p;
  }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheHierarchy) {
  Transform* parent = MakeParent();
  Transform* child = Make("Child", parent)->transform();
  child->localPosition = Vector3(1, 0, 0);
  child->localRotation = Euler(Vector3(0, 90, 0));
  child->localScale = Vector3(1, 3, 1);
  Transform* grandchild = Make("Grandchild", child)->transform();
  grandchild->localPosition = Vector3(0, 0, 1);

  // Yaws add up, 90 + 90 = 180, so the child faces -z. Scales multiply per axis: 2 times (1,3,1)
  // gives (2,6,2).
  ExpectNear(child->position(), Vector3(10, 0, -2));
  ExpectSameRotation(child->rotation(), Euler(Vector3(0, 180, 0)));
  ExpectNear(child->lossyScale(), Vector3(2, 6, 2));
  ExpectNear(child->forward(), Vector3(0, 0, -1));
  // One unit forward of a child facing -z, at the parent's scale of 2.
  ExpectNear(grandchild->position(), Vector3(10, 0, -4));

  parent->localPosition = Vector3(0, 5, 0);  // moving the parent carries the subtree
  // The grandchild's offset from the parent, (0,0,-4), stays the same, so its world position is
  // the parent's new one plus that offset.
  ExpectNear(grandchild->position(), Vector3(0, 5, -4));
}

// The world pose is cached: every way of moving an object must reach the next read, and a read
// with nothing changed keeps the version that bounds and collider poses are kept by.
TEST_F(TransformTest, TheCachedWorldPoseFollowsEveryChangeAndOnlyChanges) {
  // Three levels, so that a change two steps above the leaf is covered as well as one right above
  // it.
  Transform* root = Make("Root")->transform();
  Transform* middle = Make("Middle", root)->transform();
  Transform* leaf = Make("Leaf", middle)->transform();
  leaf->localPosition = Vector3(1, 0, 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector3 expected;
  };
  // The rows run in order on the same three objects and build on each other. With the leaf at x =
  // 2 and the root at y = 5, the yaw turns (2,0,0) into (0,0,-2), and the scale of 3 then
  // stretches that to -6. Reordering the rows changes the expected values.
  const Case cases[] = {
      {"the leaf's own field", [&] { leaf->localPosition = Vector3(2, 0, 0); }, {2, 0, 0}},
      {"the grandparent's position", [&] { root->localPosition = Vector3(0, 5, 0); }, {2, 5, 0}},
      {"the parent's rotation", [&] { middle->localRotation = Euler(Vector3(0, 90, 0)); }, {0, 5, -2}},
      {"the parent's scale", [&] { middle->localScale = Vector3(3, 3, 3); }, {0, 5, -6}},
      {"a new parent, local values kept", [&] { leaf->SetParent(root, false); }, {2, 5, 0}},
      {"no parent at all", [&] { leaf->SetParent(nullptr, false); }, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    // Reading the version first brings the cache up to date, so a difference found later can only
    // come from the change. Only inequality is required, not by how much the number moves.
    const std::uint64_t before = leaf->worldVersion();
    EXPECT_EQ(leaf->worldVersion(), before) << "a read alone, before " << c.what;
    c.change();
    ExpectNear(leaf->position(), c.expected, c.what);
    EXPECT_NE(leaf->worldVersion(), before) << c.what;
  }
}

// The setters take world values and must store local ones. For (3,4,5) under this parent,
// subtracting its position leaves (-7,4,5), undoing the yaw gives (-5,4,-7) and halving for the
// scale gives a local (-2.5,2,-3.5).
TEST_F(TransformTest, SetPositionAndRotationUnderAParentLandInWorldSpace) {
  Transform* child = Make("Child", MakeParent())->transform();
  child->SetPosition(Vector3(3, 4, 5));
  child->SetRotation(Euler(Vector3(10, 20, 30)));
  // Read after both setters, so it also shows that setting the rotation leaves the position alone.
  ExpectNear(child->position(), Vector3(3, 4, 5));
  ExpectSameRotation(child->rotation(), Euler(Vector3(10, 20, 30)));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  Transform* parent = MakeParent();
  Transform* kept = Make("Kept")->transform();
  kept->localPosition = Vector3(3, 4, 5);
  kept->localRotation = Euler(Vector3(0, 45, 0));
  kept->localScale = Vector3(4, 4, 4);

  // Keeping the world pose is the default, so the local values have to change: the scale of 4
  // becomes 2 under a parent scaled by 2, and the yaw of 45 becomes -45.
  kept->SetParent(parent);
  EXPECT_EQ(kept->parent(), parent);
  EXPECT_EQ(parent->childCount(), 1u);
  ExpectNear(kept->position(), Vector3(3, 4, 5), "position");
  ExpectSameRotation(kept->rotation(), Euler(Vector3(0, 45, 0)));
  ExpectNear(kept->lossyScale(), Vector3(4, 4, 4), "scale");

  Transform* moved = Make("Moved")->transform();
  moved->localPosition = Vector3(1, 0, 0);
  // With false the local numbers stay and the world position jumps from (1,0,0) to (10,0,-2).
  moved->SetParent(parent, false);
  ExpectNear(moved->localPosition, Vector3(1, 0, 0), "local position");
  ExpectNear(moved->position(), Vector3(10, 0, -2), "world position");

  // One child remains, the moved one, so leaving a parent must unlink only the child that leaves.
  kept->SetParent(nullptr);
  EXPECT_EQ(parent->childCount(), 1u);
  ExpectNear(kept->position(), Vector3(3, 4, 5), "back at the root");
}

// A loop in the parent links would leave a walk up to the root without an end. Both the indirect
// case, a under its own child, and the direct one, a under itself, must leave the links as they
// were.
TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
  Transform* a = Make("A")->transform();
  Transform* b = Make("B", a)->transform();
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

// The expected forward is a unit vector, the direction from `from` to `target`. The name becomes
// part of the test's name, where gtest accepts only letters, digits and underscores.
struct LookCase {
  const char* name;
  Vector3 from;
  Vector3 target;
  Vector3 forward;
};

class LookAtTest : public TransformTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAtTest, ForwardPointsAtTheTargetAndUpStaysUp) {
  const LookCase& c = GetParam();
  Transform* t = Make("Looker")->transform();
  t->localPosition = c.from;
  t->LookAt(c.target);
  ExpectNear(t->forward(), c.forward, "forward");
  // Looking straight down puts the up vector level, with y at 0, so a slightly negative rounding
  // result has to pass.
  EXPECT_GT(t->up().y, -kTolerance);
  // A right vector square to world up is level, which means no roll. This also has to hold for the
  // straight down case, where the view is parallel to world up and their cross product vanishes.
  EXPECT_NEAR(glm::dot(t->right(), Vec3::up), 0.0f, kTolerance) << "the look rolled";
}

// UpAndAhead goes from the origin to (0,5,5); divided by its length, the square root of 50, each
// part is 0.7071.
INSTANTIATE_TEST_SUITE_P(Targets, LookAtTest,
                         ::testing::Values(LookCase{"Right", Vec3::zero, Vector3(10, 0, 0), Vector3(1, 0, 0)},
                                           LookCase{"Behind", Vector3(0, 0, 5), Vector3(0, 0, -5), Vector3(0, 0, -1)},
                                           LookCase{"UpAndAhead", Vec3::zero, Vector3(0, 5, 5),
                                                    Vector3(0, 0.70710677f, 0.70710677f)},
                                           LookCase{"StraightDown", Vector3(0, 5, 0), Vec3::zero, Vector3(0, -1, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The direction to the target is the zero vector here, and normalizing that would put NaN into the
// rotation.
TEST_F(TransformTest, LookAtItsOwnPositionKeepsTheRotation) {
  Transform* t = Make("Looker")->transform();
  t->localRotation = Euler(Vector3(0, 30, 0));
  t->LookAt(t->position());
  ExpectSameRotation(t->rotation(), Euler(Vector3(0, 30, 0)));
}

// Both objects get the same start and the same angles, so only the space differs. Facing +x, a
// pitch about the object's own right axis swings the nose to -y and the old forward into up; a
// turn about world x leaves forward alone and carries up from +y to +z.
TEST_F(TransformTest, RotateTurnsAboutLocalAxesInSelfSpaceAndWorldAxesInWorldSpace) {
  Transform* self = Make("Self")->transform();
  Transform* world = Make("World")->transform();
  for (Transform* t : {self, world}) t->localRotation = Euler(Vector3(0, 90, 0));  // facing +x

  self->Rotate(Vector3(90, 0, 0), Space::Self);    // pitch about its own right axis: nose down
  world->Rotate(Vector3(90, 0, 0), Space::World);  // roll about world x, which it faces along
  ExpectNear(self->forward(), Vector3(0, -1, 0), "self forward");
  ExpectNear(self->up(), Vector3(1, 0, 0), "self up");
  ExpectNear(world->forward(), Vector3(1, 0, 0), "world forward");
  ExpectNear(world->up(), Vector3(0, 0, 1), "world up");
}

TEST_F(TransformTest, RotateInWorldSpaceUnderARotatedParentUsesWorldAxes) {
  Transform* child = Make("Child", MakeParent())->transform();
  child->Rotate(Vector3(0, 90, 0), Space::World);
  // The child begins with its parent's yaw of 90, and the world turn adds another 90.
  ExpectSameRotation(child->rotation(), Euler(Vector3(0, 180, 0)));
}

TEST_F(TransformTest, RotateAroundMovesAndTurnsAboutThePoint) {
  Transform* t = Make("Orbiter")->transform();
  t->localPosition = Vector3(2, 0, 0);
  // The offset from the pivot is (1,0,0); a yaw of 90 makes it (0,0,-1), which added to the pivot
  // gives (1,0,-1). The same yaw turns forward from +z to +x.
  t->RotateAround(Vector3(1, 0, 0), Vec3::up, 90);
  ExpectNear(t->position(), Vector3(1, 0, -1), "position");
  ExpectNear(t->forward(), Vector3(1, 0, 0), "forward");
  t->RotateAround(Vector3(1, 0, 0), Vec3::zero, 90);  // no axis: nothing happens
  ExpectNear(t->position(), Vector3(1, 0, -1), "zero axis");
}

TEST_F(TransformTest, TransformPointMatchesTheComposedMatrixAndInvertsExactly) {
  Transform* parent = MakeParent();
  Transform* frame = Make("Frame", parent)->transform();
  frame->localPosition = Vector3(1, 2, 3);
  frame->localRotation = Euler(Vector3(20, -35, 10));
  // Built by hand from MakeParent's numbers, so that the expected value does not come from the
  // code under test; the two must change together. The rightmost factor applies first: scale, then
  // rotation, then translation.
  const glm::mat4 parentMatrix = glm::translate(glm::mat4(1), Vector3(10, 0, 0)) *
                                 glm::mat4_cast(Euler(Vector3(0, 90, 0))) * glm::scale(glm::mat4(1), Vector3(2));
  const glm::mat4 frameMatrix = glm::translate(glm::mat4(1), Vector3(1, 2, 3)) * glm::mat4_cast(Euler(Vector3(20, -35, 10)));
  // The origin shows the translation alone, and the far point magnifies any error in rotation or
  // scale.
  const Vector3 points[] = {Vec3::zero, Vector3(1, 0, 0), Vector3(-3, 7, 0.5f), Vector3(100, -50, 25)};
  for (const Vector3& local : points) {
    const Vector3 world = frame->TransformPoint(local);
    // The 1 in the fourth component lets the translation act on the point. The looser tolerance is
    // for the last point, about 115 long and 229 once doubled, where floats are about 1.5e-5
    // apart.
    EXPECT_NEAR(glm::length(world - Vector3(parentMatrix * frameMatrix * glm::vec4(local, 1))), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(frame->InverseTransformPoint(world) - local), 0.0f, 1e-3f);
  }
}

}  // namespace
