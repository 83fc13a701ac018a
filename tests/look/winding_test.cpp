// The renderer culls back faces, so every triangle it is given must wind counter-clockwise seen from
// the side its normals face: the unit meshes, the shapes placed by any model (a mirroring one
// too), the decals, and what the painters build from them. A triangle wound the wrong way would
// vanish from the screen while it still shows in a count of triangles.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city_layout.h"
#include "engine_fixture.h"
#include "look/city_dressing.h"
#include "look/figure_painter.h"
#include "look/vehicle_painter.h"
#include "platform/gl/primitive_meshes.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
// The first triangle (three indices into vertices) that turns its back on its own normals, or none.
template <typename Vertex>
std::optional<std::size_t> FirstTurnedAway(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
  // Stepping by three with i + 2 < size() leaves out an incomplete last triangle and runs no pass
  // on an empty list. An empty mesh therefore gives no answer, so a caller that needs geometry to
  // be there checks the count itself.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex &va = vertices[indices[i]], &vb = vertices[indices[i + 1]], &vc = vertices[indices[i + 2]];
    // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
    // (1,0,0), (0,1,0) gives (0,0,1). Swapping two corners reverses it.
    const Vector3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::length(facing) < 1e-7f) continue;  // a sliver at a pole: nothing to see
    // On a rounded shape the three corner normals differ, so their sum stands for the side the
    // triangle should show. Only the sign of the dot product matters, so nothing is normalised.
    const Vector3 normals = va.normal + vb.normal + vc.normal;
    // Zero counts as turned away too: the normals then lie in the triangle's own plane and favour
    // neither side. Dividing by three turns the index position into a triangle number.
    if (glm::dot(facing, normals) <= 0) return i / 3;
  }
  return std::nullopt;
}

std::optional<std::size_t> FirstTurnedAway(const LitBatch& batch) { return FirstTurnedAway(batch.vertices(), batch.indices()); }

class PrimitiveWindingTest : public ::testing::TestWithParam<MeshRenderer::PrimitiveMesh> {};

TEST_P(PrimitiveWindingTest, EveryTriangleFacesWhereItsNormalsPoint) {
  const IndexedMesh mesh = Indexed(BuildPrimitive(GetParam()));
  EXPECT_EQ(FirstTurnedAway(mesh.vertices, mesh.indices), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(AllPrimitives, PrimitiveWindingTest,
                         ::testing::Values(MeshRenderer::PrimitiveMesh::Box, MeshRenderer::PrimitiveMesh::Sphere,
                                           MeshRenderer::PrimitiveMesh::Capsule, MeshRenderer::PrimitiveMesh::Cylinder,
                                           MeshRenderer::PrimitiveMesh::Plane));

TEST(ShapeWindingTest, EveryShapeFacesOutwardUnderAnyPlacementEvenAMirroringOne) {
  struct Placement {
    const char* name;
    glm::mat4 model;
  };
  // A placement with a negative determinant reverses the winding: -1 for the mirror across x, -2
  // for the scale {1, -2, 1}, which the turn after it does not change. Add has to make up for
  // that. The stretched placement has a positive determinant, 2 * 0.3 * 5 = 3, but its uneven
  // scale tilts faces, so the normals must follow.
  const Placement placements[] = {
      {"as built", glm::mat4(1)},
      {"turned, moved and stretched", glm::scale(glm::rotate(glm::translate(glm::mat4(1), {3, 1, -2}), 0.7f, glm::normalize(Vector3(1, 2, 0))), {2, 0.3f, 5})},
      {"mirrored across x", glm::scale(glm::mat4(1), {-1, 1, 1})},
      {"mirrored and turned", glm::rotate(glm::scale(glm::mat4(1), {1, -2, 1}), 1.1f, Vector3(0, 1, 0))},
  };
  for (Shape shape : {Shape::Box, Shape::Cylinder, Shape::Cone, Shape::Sphere}) {
    for (const Placement& placement : placements) {
      LitBatch batch;
      batch.Add(shape, placement.model, {1, 1, 1, 1});
      EXPECT_EQ(FirstTurnedAway(batch), std::nullopt) << "shape " << static_cast<int>(shape) << ", " << placement.name;
    }
  }
}

TEST(DecalWindingTest, ADecalFacesItsNormalWhicheverWayRoundItsCornersRunAndATwoSidedOneShowsBothWays) {
  const Vector3 a(0, 0, 0), b(1, 0, 0), c(1, 0, 1), d(0, 0, 1);
  // Two normals and two corner orders give four cases. The order a, b, c faces down here, since
  // (1,0,0) x (1,0,1) = (0,-1,0), so for each normal one of the two batches needs its corners
  // turned round.
  for (const Vector3& normal : {Vec3::up, -Vec3::up}) {
    LitBatch forward, backward;
    forward.Decal(a, b, c, d, {1, 1, 1, 1}, Surface::Plain, normal);
    backward.Decal(d, c, b, a, {1, 1, 1, 1}, Surface::Plain, normal);
    EXPECT_EQ(FirstTurnedAway(forward), std::nullopt);
    EXPECT_EQ(FirstTurnedAway(backward), std::nullopt);
  }
  LitBatch twoSided;
  twoSided.Decal(a, b, c, d, {1, 1, 1, 1}, Surface::Plain, Vec3::up, true);
  // Two triangles for each side, three indices each: 2 * 2 * 3 = 12.
  ASSERT_EQ(twoSided.indices().size(), 12u);
  EXPECT_EQ(FirstTurnedAway(twoSided), std::nullopt);
  int up = 0;
  // Each index adds one for an upward normal and takes one away otherwise, so six of each cancel
  // to zero.
  for (std::uint32_t i : twoSided.indices()) up += twoSided.vertices()[i].normal.y > 0 ? 1 : -1;
  EXPECT_EQ(up, 0) << "as many triangles face down as up";
}

class PaintedWindingTest : public EngineTest {};

TEST_F(PaintedWindingTest, TheCityAndTheFiguresAllFaceOutward) {
  // The city has to be in the scene before Find looks for it, as the result is dereferenced at
  // once.
  AddCity(*SceneManager::CreationTarget());
  CityDressing dressing;
  dressing.Build(GatherStaticBoxes(*GameObject::Find("City")), true);
  EXPECT_EQ(FirstTurnedAway(dressing.batch()), std::nullopt) << "the city";
  EXPECT_EQ(FirstTurnedAway(dressing.furniture()), std::nullopt) << "the street furniture";
  LitBatch figures;
  FigurePainter::DrawHeroAtEase(figures, glm::mat4(1), 0.3f);
  EXPECT_EQ(FirstTurnedAway(figures), std::nullopt) << "the hero with his cape";
}

TEST_F(PaintedWindingTest, TheMachinesAndTheCanopyAllFaceOutward) {
  auto machine = [this](const std::string& name, Look::Kind kind, const Vector3& at) {
    GameObject* object = Make(name);
    object->AddComponent<Look>(kind);
    object->transform()->SetPosition(at);
    // A turn about the vertical keeps the machines off the world's axes, so a painter that ignored
    // rotation in its corners or its normals could show up.
    object->transform()->SetRotation(glm::angleAxis(0.6f, Vec3::up));
    object->AddComponent<MeshRenderer>()->size = {2, 1.5f, 4.5f};
  };
  machine("TrafficCar1", Look::Kind::RoadVehicle, {0, 0.75f, 0});
  machine("DropPlane", Look::Kind::Aircraft, {0, 120, 0});
  GameObject* hero = MakePlayerBody({10, 40, 0});
  Make("ParachuteMesh", hero->transform())->AddComponent<Look>(Look::Kind::Canopy)->part = hero;
  Step();
  VehiclePainter painter;
  LitBatch batch;
  painter.Paint(batch, 0.4f);
  // Checked before the winding, because a machine that was not painted would have no triangles to
  // find fault with and would pass unseen.
  ASSERT_EQ(batch.pieces().size(), 3u) << "the car, the aircraft and the canopy";
  EXPECT_EQ(FirstTurnedAway(batch), std::nullopt);
}
}  // namespace
