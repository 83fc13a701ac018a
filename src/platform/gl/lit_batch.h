#pragma once
// A list of lit triangles in world space, each vertex with its colour and the surface it shows
// (the shader paints window grids on facades, waves on water, grain on asphalt and grass). Shapes
// are appended already placed, so a whole city or a crowd of figures draws in one call. The
// triangles are indexed: a shape's corners shared by its faces are placed, stored and shaded once.
// Every triangle winds counter-clockwise seen from the side its normals face: the view culls the
// others.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gl/primitive_meshes.h"

enum class Surface : std::uint8_t { Plain, Facade, Water, Asphalt, Grass, Glow, Glass, Paving };

struct LitVertex {
  Vector3 position;
  Vector3 normal;
  std::uint32_t colour;  // RGBA, one byte each
  float surface;
};

// The low-detail unit shapes the painters build from: a 1 m box, a cylinder and a cone 1 m wide
// and 1 m tall (the cone's tip up), a sphere of 1 m diameter, all centred on the origin.
enum class Shape { Box, Cylinder, Cone, Sphere };

// What a piece is drawn for: the view and the sun's shadow map, or one of them alone (a figure's
// look for the view, a few boxes of its shape for its shadow).
enum class PieceUse : std::uint8_t { Both, View, Shadow };

class LitBatch {
 public:
  struct Piece {
    int end;  // the index count at its end
    PieceUse use;
  };
  void Clear() {
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
  }
  // Closes a piece: what was added since the last one is one object (a figure, a car), which the
  // renderer keeps or leaves out of a view as a whole.
  void EndPiece(PieceUse use = PieceUse::Both) {
    const int end = static_cast<int>(indices_.size());
    if (pieces_.empty() ? end > 0 : pieces_.back().end != end) pieces_.push_back({end, use});
  }
  const std::vector<Piece>& pieces() const { return pieces_; }
  void Add(Shape shape, const glm::mat4& model, const glm::vec4& colour, Surface surface = Surface::Plain);
  void Add(const IndexedMesh& mesh, const glm::mat4& model, const glm::vec4& colour, Surface surface = Surface::Plain);
  // A box between two points, side wide and deep (a limb, a pole, a rope).
  void Segment(const Vector3& from, const Vector3& to, float side, const glm::vec4& colour, Shape shape = Shape::Box);
  // A quad of the given corners, facing up unless told otherwise (a road marking); two-sided, its
  // back faces the other way too (a canopy's panel, a cape), since the view culls back faces.
  void Decal(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const glm::vec4& colour,
             Surface surface = Surface::Plain, const Vector3& normal = Vec3::up, bool twoSided = false);
  // The other's triangles after these (its pieces are not kept).
  void Append(const LitBatch& other);
  const std::vector<LitVertex>& vertices() const { return vertices_; }
  // Three a triangle, into vertices().
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::vector<std::uint32_t>& indices() { return indices_; }

 private:
  void Corners(std::initializer_list<std::uint32_t> fromFirst);  // indices counted from the next vertex to come
  std::vector<LitVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Piece> pieces_;
};

std::uint32_t PackColour(const glm::vec4& colour);

// The colour with its red, green and blue scaled and its opacity kept: a shade of an opaque
// colour stays opaque (a plain `colour * 0.85f` would thin it and let the background show through).
inline glm::vec4 Shaded(const glm::vec4& colour, float factor) { return {glm::vec3(colour) * factor, colour.a}; }
