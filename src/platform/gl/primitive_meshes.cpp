/*
 * Generates the unit primitives as plain triangle lists and turns such lists into indexed meshes.
 * BuildPrimitive puts each shape together from a few parts: tubes, flat caps and half spheres made
 * of latitude bands, all cut into the same slices so that their edges meet. Each part lays its
 * corners counter-clockwise seen from outside, and a new part has to do the same. Indexed is a
 * separate step that works on any triangle list.
 */
#include "platform/gl/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {
using Mesh = MeshRenderer::PrimitiveMesh;
constexpr int kSlices = 24;  // around the y axis
constexpr int kStacks = 12;  // per half sphere

void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 na, Vector3 nb, Vector3 nc, Vector3 nd) {
  out.insert(out.end(), {{a, na}, {b, nb}, {c, nc}, {a, na}, {c, nc}, {d, nd}});
}

// Takes u and v as the next two axes in cyclic order, so u cross v points along the positive axis.
// For axis 0 and side 1 the face centre is (0.5, 0, 0), with u along y and v along z.
void Box(std::vector<MeshVertex>& out) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vector3 n(0), u(0), v(0);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vector3 c = n * 0.5f;
      // Counter-clockwise seen from outside: the far side of an axis runs the other way round.
      if (side > 0) Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n, n, n, n);
      else Quad(out, c - u - v, c - u + v, c + u + v, c + u - v, n, n, n, n);
    }
  }
}

Vector3 Ring(int slice, float radius, float y) {
  const float a = glm::two_pi<float>() * static_cast<float>(slice) / kSlices;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A sphere's band between two latitudes (radians from the equator), its centre lifted by lift.
void Band(std::vector<MeshVertex>& out, float lat0, float lat1, float radius, float lift) {
  // Expects lat0 to be the higher latitude, or the winding turns inside out. The points are
  // computed on the unit sphere, where they are also the normals; radius and lift then change only
  // the positions.
  for (int s = 0; s < kSlices; ++s) {
    const Vector3 n00 = Ring(s, std::cos(lat0), std::sin(lat0)), n10 = Ring(s + 1, std::cos(lat0), std::sin(lat0));
    const Vector3 n01 = Ring(s, std::cos(lat1), std::sin(lat1)), n11 = Ring(s + 1, std::cos(lat1), std::sin(lat1));
    const Vector3 up(0, lift, 0);
    Quad(out, n00 * radius + up, n10 * radius + up, n11 * radius + up, n01 * radius + up, n00, n10, n11, n01);
  }
}

// Steps of 90 / 12 = 7.5 degrees from the equator to a pole. The first band is 7.5 down to 0 for
// sign 1, and 0 down to -7.5 for sign -1.
void HalfSphere(std::vector<MeshVertex>& out, float sign, float lift) {
  for (int k = 0; k < kStacks; ++k) {
    const float lat0 = sign * glm::half_pi<float>() * static_cast<float>(k) / kStacks;
    const float lat1 = sign * glm::half_pi<float>() * static_cast<float>(k + 1) / kStacks;
    Band(out, std::max(lat0, lat1), std::min(lat0, lat1), 0.5f, lift);  // from the higher down: counter-clockwise from outside
  }
}

void Tube(std::vector<MeshVertex>& out, float y0, float y1) {
  for (int s = 0; s < kSlices; ++s) {
    const Vector3 n0 = Ring(s, 1, 0), n1 = Ring(s + 1, 1, 0);
    Quad(out, n0 * 0.5f + Vector3(0, y1, 0), n1 * 0.5f + Vector3(0, y1, 0), n1 * 0.5f + Vector3(0, y0, 0),
         n0 * 0.5f + Vector3(0, y0, 0), n0, n1, n1, n0);
  }
}

void Cap(std::vector<MeshVertex>& out, float y, float sign) {
  const Vector3 n(0, sign, 0), centre(0, y, 0);
  for (int s = 0; s < kSlices; ++s) {
    const Vector3 a = Ring(s, 0.5f, y), b = Ring(s + 1, 0.5f, y);
    out.insert(out.end(), {{centre, n}, {sign > 0 ? b : a, n}, {sign > 0 ? a : b, n}});  // counter-clockwise seen from outside
  }
}
}  // namespace

std::vector<MeshVertex> BuildPrimitive(MeshRenderer::PrimitiveMesh mesh) {
  std::vector<MeshVertex> out;
  switch (mesh) {
    case Mesh::Box: Box(out); break;
    case Mesh::Sphere:
      HalfSphere(out, 1, 0);
      HalfSphere(out, -1, 0);
      break;
    case Mesh::Capsule:
      // The half spheres of radius 0.5 sit on the tube's ends at y 0.5 and -0.5, making 2 m in
      // all. Normals are horizontal on both sides of each joint, so no crease shows.
      Tube(out, -0.5f, 0.5f);
      HalfSphere(out, 1, 0.5f);
      HalfSphere(out, -1, -0.5f);
      break;
    case Mesh::Cylinder:
      // The caps carry vertical normals and the tube horizontal ones, so the rims stay sharp.
      Tube(out, -1, 1);
      Cap(out, 1, 1);
      Cap(out, -1, -1);
      break;
    case Mesh::Plane: {
      const Vector3 n(0, 1, 0);
      // One face only, seen from above.
      Quad(out, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, n, n, n, n);
      break;
    }
  }
  return out;
}

// Corners are matched by exact float values, so two that differ by rounding stay apart. The list
// A, B, C, A, C, D gives the vertices A, B, C, D and the indices 0, 1, 2, 0, 2, 3.
IndexedMesh Indexed(const std::vector<MeshVertex>& triangles) {
  using Key = std::tuple<float, float, float, float, float, float>;
  std::map<Key, std::uint32_t> seen;
  IndexedMesh mesh;
  mesh.indices.reserve(triangles.size());
  for (const MeshVertex& v : triangles) {
    const Key key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
    // The index offered is the one the corner would get if new; for a known key try_emplace keeps
    // the earlier index, which is then reused.
    const auto [at, added] = seen.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
    if (added) mesh.vertices.push_back(v);
    mesh.indices.push_back(at->second);
  }
  return mesh;
}
