#pragma once
// Overlap tests for OverlapSphere and for trigger pairs. Bullet's contact algorithms also find
// the penetration depth (EPA), which a trigger never needs and which costs microseconds per deep
// pair; its contact test allocates for every compound it meets. These answer yes or no only.
#include <btBulletCollisionCommon.h>

// Whether a sphere (world center and radius) touches or lies inside the shape placed at pose.
// Shapes of other kinds never touch.
bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius);

// Whether two shapes placed at their poses touch or overlap: GJK on convex shapes, and convex
// against each triangle near it for a triangle mesh. Two meshes never touch.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB);
