#include "platform/physics/shape_queries.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace {

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  if (sum == 0) return a;  // a degenerate triangle: its first corner stands for it
  return a + ab * (vb / sum) + ac * (vc / sum);
}

struct TriangleProbe final : btTriangleCallback {
  TriangleProbe(const btVector3& c, btScalar r) : center(c), radiusSquared(r * r) {}
  void processTriangle(btVector3* corners, int, int) override {
    if (!touching)
      touching = (ClosestOnTriangle(center, corners[0], corners[1], corners[2]) - center).length2() <= radiusSquared;
  }
  btVector3 center;
  btScalar radiusSquared;
  bool touching = false;
};

// The squared distance between segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection,
// 5.1.9), degenerate segments (points) included.
btScalar SegmentDistanceSquared(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  constexpr btScalar kPoint = 1e-12f;
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kPoint && e <= kPoint) return r.length2();
  if (a <= kPoint) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kPoint) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denominator = a * e - b * b;
      s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Two capsules touch when their axes come within the sum of their radii: exact, and a fraction of
// GJK's cost (a figure's capsule against a trigger capsule, several times a step in a crowd).
bool CapsulesOverlap(const btCapsuleShape& a, const btTransform& poseA, const btCapsuleShape& b, const btTransform& poseB) {
  const auto ends = [](const btCapsuleShape& capsule, const btTransform& pose, btVector3& from, btVector3& to) {
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    from = pose(-half);
    to = pose(half);
  };
  btVector3 a0, a1, b0, b1;
  ends(a, poseA, a0, a1);
  ends(b, poseB, b0, b1);
  const btScalar reach = a.getRadius() + b.getRadius();
  return SegmentDistanceSquared(a0, a1, b0, b1) <= reach * reach;
}

// GJK on the shapes' cores (without margins): apart when the cores are further apart than the two
// margins, which for spheres and capsules are their radii.
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
  return result.distance <= a.getMargin() + b.getMargin();
}

// Two boxes by their separating axes (Ericson, Real-Time Collision Detection, 4.4.1): the three
// face normals of each and the nine edge crossings. A tenth of GJK's cost, and the trigger pairs of
// the city's moving volumes are mostly boxes. The margins count as part of the boxes, as they do for
// GJK (up to the margin's rounding at their corners).
bool BoxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
  const btVector3 ea = a.getHalfExtentsWithMargin();
  const btVector3 eb = b.getHalfExtentsWithMargin();
  const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());  // b's axes in a's frame
  const btVector3 t = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
  btMatrix3x3 ar;  // |r|, with room for the rounding of near-parallel edges, whose crossing is no axis
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + 1e-6f;
  }
  for (int i = 0; i < 3; ++i) {
    if (std::abs(t[i]) > ea[i] + eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(along) > ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j] + eb[j]) return false;
  }
  // a's axis i crossed with b's axis j; i1, i2 (j1, j2) are the other two axes of each.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reachA = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      const btScalar reachB = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
    }
  }
  return true;
}

struct ConvexProbe final : btTriangleCallback {
  ConvexProbe(const btConvexShape& s, const btTransform& p) : shape(s), pose(p) {}
  void processTriangle(btVector3* corners, int, int) override {
    if (touching) return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0);
    touching = ConvexOverlap(shape, pose, triangle, btTransform::getIdentity());
  }
  const btConvexShape& shape;
  btTransform pose;  // in the mesh's space
  bool touching = false;
};

bool ConvexMeshOverlap(const btConvexShape& convex, const btTransform& convexPose, const btConcaveShape& mesh,
                       const btTransform& meshPose) {
  ConvexProbe probe(convex, meshPose.inverseTimes(convexPose));
  btVector3 min, max;
  convex.getAabb(probe.pose, min, max);
  mesh.processAllTriangles(&probe, min, max);
  return probe.touching;
}

// A capsule plainly overlapping a box: a point of its axis (an end or its middle) lies nearer the
// box's core than the capsule's radius and the box's margin reach, by a centimetre to spare, so
// that GJK, which would say the same at many times the cost, keeps every pair near enough for its
// rounding to matter. A figure's capsule standing on or in a box volume is tested at every step.
bool CapsuleSurelyTouchesBox(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                             const btTransform& boxPose) {
  constexpr btScalar kRoom = 0.01f;
  const btScalar reach = capsule.getRadius() + box.getMargin() - kRoom;
  if (reach <= 0) return false;
  const btVector3 half = box.getHalfExtentsWithoutMargin();
  btVector3 end(0, 0, 0);
  end[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btTransform inBox = boxPose.inverseTimes(capsulePose);
  for (const btVector3& point : {inBox(-end), inBox.getOrigin(), inBox(end)}) {
    const btVector3 nearest(std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
                            std::clamp(point.z(), -half.z(), half.z()));
    if ((point - nearest).length2() < reach * reach) return true;
  }
  return false;
}

// Slabs: the ray enters the box where it has crossed into all three pairs of faces.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t, btVector3& n) {
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > half[i]) return false;
      continue;
    }
    const btScalar near = (d[i] > 0 ? -half[i] - o[i] : half[i] - o[i]) / d[i];
    const btScalar far = (d[i] > 0 ? half[i] - o[i] : -half[i] - o[i]) / d[i];
    if (near > enter) {
      enter = near;
      axis = i;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  if (axis < 0 || enter < 0) return false;  // inside, or the box lies behind
  t = enter;
  n.setZero();
  n[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t, btVector3& n) {
  const btVector3 m = o - c;
  const btScalar b = m.dot(d);
  const btScalar k = m.length2() - r * r;
  if (k <= 0 || b > 0) return false;  // inside, or moving away
  const btScalar disc = b * b - k;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  n = (m + d * t) / r;
  return true;
}

// The first entry into the union of the side and the two end spheres.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar half, btScalar r, btScalar& t,
                btVector3& n) {
  btVector3 end(0, 0, 0);
  end[axis] = std::clamp(o[axis], -half, half);
  if ((o - end).length2() <= r * r) return false;  // inside
  bool hit = false;
  btVector3 flatO = o, flatD = d;
  flatO[axis] = 0;
  flatD[axis] = 0;
  const btScalar a = flatD.length2();
  if (a > 1e-12f) {
    const btScalar b = flatO.dot(flatD);
    const btScalar disc = b * b - a * (flatO.length2() - r * r);
    if (disc >= 0) {
      const btScalar side = (-b - std::sqrt(disc)) / a;
      if (side >= 0 && std::abs(o[axis] + d[axis] * side) <= half) {
        t = side;
        n = (flatO + flatD * side) / r;
        hit = true;
      }
    }
  }
  for (btScalar sign : {-1.0f, 1.0f}) {
    btVector3 cap(0, 0, 0);
    cap[axis] = sign * half;
    btScalar s;
    btVector3 sn;
    if (RaySphere(o, d, cap, r, s, sn) && (!hit || s < t)) {
      t = s;
      n = sn;
      hit = true;
    }
  }
  return hit;
}

struct NearestTriangle final : btTriangleRaycastCallback {
  NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int) override {
    normal = hitNormalLocal;
    fraction = hitFraction;
    return hitFraction;  // only nearer triangles are still of interest
  }
  btVector3 normal{0, 0, 0};
  btScalar fraction = 2;
};

}  // namespace

bool RayHitsShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& direction, btScalar maxDistance, btScalar& distance, btVector3& normal) {
  const btVector3 o = pose.invXform(from);
  const btVector3 d = pose.getBasis().transpose() * direction;
  btScalar t = 0;
  btVector3 n(0, 0, 0);
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      hit = RayCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), t, n);
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      NearestTriangle nearest(o, o + d * maxDistance);
      // Bullet's mesh ray query is not const, though it leaves the mesh as it is.
      const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape))
          .performRaycast(&nearest, nearest.m_from, nearest.m_to);
      hit = nearest.fraction <= 1;
      t = nearest.fraction * maxDistance;
      n = nearest.normal.normalized();
      break;
    }
    default:
      return false;
  }
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = pose.getBasis() * n;
  return true;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
  // A sphere (the usual detection volume) has an exact test of its own, cheaper than GJK.
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    return SphereTouchesShape(b, poseB, poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius());
  }
  if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    return SphereTouchesShape(a, poseA, poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius());
  }
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    return BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
  }
  if (a.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && b.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    return CapsulesOverlap(static_cast<const btCapsuleShape&>(a), poseA, static_cast<const btCapsuleShape&>(b), poseB);
  }
  if (a.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE &&
      CapsuleSurelyTouchesBox(static_cast<const btCapsuleShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB)) {
    return true;
  }
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
      CapsuleSurelyTouchesBox(static_cast<const btCapsuleShape&>(b), poseB, static_cast<const btBoxShape&>(a), poseA)) {
    return true;
  }
  if (a.isConvex() && b.isConvex()) {
    return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
  }
  if (a.isConvex() && b.isConcave()) {
    return ConvexMeshOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConcaveShape&>(b), poseB);
  }
  if (a.isConcave() && b.isConvex()) {
    return ConvexMeshOverlap(static_cast<const btConvexShape&>(b), poseB, static_cast<const btConcaveShape&>(a), poseA);
  }
  return false;
}

bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                        btScalar radius) {
  const btVector3 local = pose.invXform(center);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
      return (local - nearest).length2() <= radius * radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return local.length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      btVector3 nearest(0, 0, 0);
      nearest[axis] = std::clamp(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      const btScalar reach = radius + capsule.getRadius();
      return (local - nearest).length2() <= reach * reach;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      TriangleProbe probe(local, radius);
      const btVector3 extent(radius, radius, radius);
      static_cast<const btConcaveShape&>(shape).processAllTriangles(&probe, local - extent, local + extent);
      return probe.touching;
    }
    default:
      return false;
  }
}
