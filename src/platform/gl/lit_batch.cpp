/*
 * Appends placed, coloured shapes to one growing list of vertices and indices. The unit shapes are
 * built once and shared; Add transforms a shape's corners by the model matrix and shifts its
 * indices by the number of vertices already held. Segment works out such a matrix from two points,
 * while Decal writes its corners directly. Indices are relative to the vertex count before an
 * append, so that count has to be read before the new vertices go in.
 */
#include "platform/gl/lit_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

namespace {
constexpr int kSides = 8;  // round shapes are octagons: figures are many and small

// The corners run around the edge, and the split is along a to c: a, b, c and a, c, d.
void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  out.insert(out.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
}

Vector3 Around(int side, float radius, float y) {
  const float a = glm::two_pi<float>() * static_cast<float>(side) / kSides;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Builds a unit cylinder or cone, one octagon side at a time, with its slice of the base and, for
// the cylinder, of the top. Each side has a single normal, towards the middle of its two edges, so
// the faces look flat rather than rounded.
std::vector<MeshVertex> Round(bool cone) {
  std::vector<MeshVertex> out;
  const float top = cone ? 0.0f : 0.5f;
  for (int s = 0; s < kSides; ++s) {
    const Vector3 b0 = Around(s, 0.5f, -0.5f), b1 = Around(s + 1, 0.5f, -0.5f);
    const Vector3 t0 = Around(s, top, 0.5f), t1 = Around(s + 1, top, 0.5f);
    const Vector3 mid = Around(s, 1, 0) + Around(s + 1, 1, 0);
    const Vector3 n = glm::normalize(Vector3(mid.x, cone ? 0.5f : 0.0f, mid.z));
    if (cone) out.insert(out.end(), {{b0, n}, {t0, n}, {b1, n}});  // the side meets at the tip: one triangle
    else Quad(out, b0, t0, t1, b1, n);
    out.insert(out.end(), {{{0, -0.5f, 0}, {0, -1, 0}}, {b0, {0, -1, 0}}, {b1, {0, -1, 0}}});  // counter-clockwise from outside
    if (!cone) out.insert(out.end(), {{{0, 0.5f, 0}, {0, 1, 0}}, {t1, {0, 1, 0}}, {t0, {0, 1, 0}}});
  }
  return out;
}

// Five rings of 36 degrees, from the south pole up. A point on the unit sphere serves as its own
// normal and is halved for the position. Leaving out the empty pole triangles gives 8 * (5 * 2 -
// 2) = 64.
std::vector<MeshVertex> LowSphere() {
  std::vector<MeshVertex> out;
  constexpr int kRings = 5;
  auto at = [](int side, int ring) {
    const float lat = glm::pi<float>() * (static_cast<float>(ring) / kRings - 0.5f);
    const float lon = glm::two_pi<float>() * static_cast<float>(side) / kSides;
    return Vector3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  };
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSides; ++s) {
      const Vector3 a = at(s, r), b = at(s + 1, r), c = at(s + 1, r + 1), d = at(s, r + 1);
      // At the poles one side of the quad is a point: one triangle, not two with one empty.
      if (r != kRings - 1) out.insert(out.end(), {{a * 0.5f, a}, {d * 0.5f, d}, {c * 0.5f, c}});
      if (r != 0) out.insert(out.end(), {{a * 0.5f, a}, {c * 0.5f, c}, {b * 0.5f, b}});
    }
  }
  return out;
}

// The first call builds all four meshes, whichever shape is asked for; later calls return
// references to the same ones.
const IndexedMesh& ShapeMesh(Shape shape) {
  static const IndexedMesh box = Indexed(BuildPrimitive(MeshRenderer::PrimitiveMesh::Box));
  static const IndexedMesh cylinder = Indexed(Round(false)), cone = Indexed(Round(true)), sphere = Indexed(LowSphere());
  switch (shape) {
    case Shape::Box: return box;
    case Shape::Cylinder: return cylinder;
    case Shape::Cone: return cone;
    case Shape::Sphere: return sphere;
  }
  return box;
}
}  // namespace

std::uint32_t PackColour(const glm::vec4& colour) {
  // Clamping first keeps each channel inside its byte, and the added 0.5 makes the cast round: 0.5
  // becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
  const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f;
  return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16 |
         static_cast<std::uint32_t>(c.a) << 24;
}

void LitBatch::Add(Shape shape, const glm::mat4& model, const glm::vec4& colour, Surface surface) {
  Add(ShapeMesh(shape), model, colour, surface);
}

void LitBatch::Add(const IndexedMesh& mesh, const glm::mat4& model, const glm::vec4& colour, Surface surface) {
  // The inverse transpose keeps normals perpendicular to their faces when the model scales its
  // axes unevenly; the model matrix itself would tilt them.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  const std::uint32_t packed = PackColour(colour);
  const float kind = static_cast<float>(surface);
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (const MeshVertex& v : mesh.vertices) {
    const Vector3 n = normal * v.normal;
    const float length = glm::length(n);
    vertices_.push_back({Vector3(model * glm::vec4(v.position, 1)), length > 0 ? n / length : Vec3::up, packed, kind});
  }
  // A mirroring model turns every triangle inside out: its corners are laid down the other way round.
  const bool mirrors = glm::determinant(glm::mat3(model)) < 0;
  // When mirroring, the second and third corners of each triangle change places: i = 4 reads entry
  // 5 and i = 5 reads entry 4, while i = 3 stays.
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    indices_.push_back(first + mesh.indices[mirrors && i % 3 != 0 ? (i % 3 == 1 ? i + 1 : i - 1) : i]);  // corners 0, 2, 1
  }
}

// An index 2 of the other becomes 102 when 100 vertices are already here. The other must be a
// different batch, since its lists are read while these grow. The added triangles fall into
// whichever piece is closed next.
void LitBatch::Append(const LitBatch& other) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  for (std::uint32_t i : other.indices_) indices_.push_back(first + i);
}

// Call it before pushing the vertices it refers to, or the indices point past them.
void LitBatch::Corners(std::initializer_list<std::uint32_t> fromFirst) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  for (std::uint32_t i : fromFirst) indices_.push_back(first + i);
}

void LitBatch::Segment(const Vector3& from, const Vector3& to, float side, const glm::vec4& colour, Shape shape) {
  const Vector3 along = to - from;
  const float length = glm::length(along);
  if (length < 1e-4f) return;
  const Vector3 y = along / length;
  // A cross product with a nearly parallel axis is close to zero and cannot be normalised, so a
  // steep segment takes right as its reference instead of up.
  const Vector3 x = glm::normalize(glm::cross(std::fabs(y.y) < 0.95f ? Vec3::up : Vec3::right, y));
  const Vector3 z = glm::cross(x, y);
  // Stretches the unit shape's y axis over the segment: from (0, 0, 0) to (0, 2, 0) the middle
  // column is (0, 2, 0) and the centre (0, 1, 0). A cone's tip ends at to.
  glm::mat4 model(glm::vec4(x * side, 0), glm::vec4(y * length, 0), glm::vec4(z * side, 0), glm::vec4((from + to) * 0.5f, 1));
  Add(shape, model, colour);
}

void LitBatch::Decal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const glm::vec4& colour, Surface surface,
                     const Vector3& normal, bool twoSided) {
  const std::uint32_t packed = PackColour(colour);
  const float kind = static_cast<float>(surface);
  // Laid down counter-clockwise seen from where normal points, whichever way round the corners run.
  const bool counterClockwise = glm::dot(glm::cross(b - a, c - a), normal) >= 0;
  const std::initializer_list<std::uint32_t> forward{0, 1, 2, 0, 2, 3}, backward{0, 2, 1, 0, 3, 2};
  Corners(counterClockwise ? forward : backward);
  for (const Vector3& p : {a, b, c, d}) vertices_.push_back({p, normal, packed, kind});
  if (!twoSided) return;
  // The back needs four vertices of its own because the normal is stored per vertex; the count has
  // moved on by four, so these indices reach the second set.
  Corners(counterClockwise ? backward : forward);
  for (const Vector3& p : {a, b, c, d}) vertices_.push_back({p, -normal, packed, kind});
}
