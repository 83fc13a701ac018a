#pragma once
// Ray and overlap tests against the shapes the colliders build (box, sphere, capsule, triangle
// mesh), for the queries and the trigger pairs. Bullet's own answer more than is asked and cost
// for it: its ray test runs a GJK cast on every shape the ray's box meets, even beyond the
// nearest hit; its contact algorithms find the penetration depth (EPA, microseconds per deep
// pair), which a trigger never needs; its contact test allocates for every compound it meets.
#include <btBulletCollisionCommon.h>

// Where a ray (unit direction) first enters the shape placed at pose, within maxDistance: the
// distance and the surface normal there. False when it misses or starts inside a convex shape
// (a mesh's triangles are hit from either side).
bool RayHitsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& direction, btScalar maxDistance, btScalar& distance, btVector3& normal);

// Whether a sphere (world center and radius) touches or lies inside the shape placed at pose.
// Shapes of other kinds never touch.
bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                        btScalar radius);

// Whether two shapes placed at their poses touch or overlap: separating axes for two boxes, GJK on
// other convex shapes, and convex against each triangle near it for a triangle mesh. Two meshes
// never touch.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);
