// A crowd costs the view only what it shows: each figure is a piece of the frame's batch with its
// own bounds, the passes leave out the figures outside their view, a far figure is drawn plain
// with fewer triangles at the same size and in the same clothes, and a shadow is cast from a
// simpler shape than the figure shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine_fixture.h"
#include "look/figure_painter.h"
#include "platform/gl/geometry_chunks.h"
#include "platform/render/look.h"

namespace {
class FigureCullingTest : public EngineTest {
 protected:
  GameObject* Passerby(const Vector3& at) {
    GameObject* person = Make("Pedestrian");
    person->AddComponent<Look>(Look::Kind::PasserBy);
    person->transform()->SetPosition(at);
    return person;
  }
};

TEST(PiecesOfTest, EachPieceHasItsBoundsAndWhatFollowsTheLastIsAlwaysDrawn) {
  LitBatch batch;
  batch.EndPiece();  // nothing yet: no empty piece
  batch.Add(Shape::Box, glm::translate(glm::mat4(1), {10, 0.5f, 0}), {1, 0, 0, 1});
  batch.EndPiece();
  batch.EndPiece();  // twice at the same place: still one piece
  batch.Add(Shape::Box, glm::translate(glm::mat4(1), {-10, 0.5f, 0}), {0, 1, 0, 1});
  batch.EndPiece();
  batch.Add(Shape::Box, glm::mat4(1), {0, 0, 1, 1});  // a loose mesh renderer
  std::vector<GeometryChunk> pieces;
  PiecesOf(batch, pieces);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].first, 0);
  EXPECT_EQ(pieces[1].first, pieces[0].count);
  EXPECT_EQ(pieces[2].first + pieces[2].count, static_cast<int>(batch.indices().size()));
  EXPECT_FLOAT_EQ(pieces[0].min.x, 9.5f);
  EXPECT_FLOAT_EQ(pieces[0].max.x, 10.5f);
  EXPECT_FLOAT_EQ(pieces[1].max.x, -9.5f);
  EXPECT_FALSE(pieces[0].always);
  EXPECT_TRUE(pieces[2].always);
  batch.Clear();
  PiecesOf(batch, pieces);
  EXPECT_TRUE(pieces.empty());
}

TEST_F(FigureCullingTest, AFigureBehindTheViewIsLeftOutAndOneInFrontKept) {
  Passerby({0, 0, 10});
  Passerby({0, 0, -10});
  FigurePainter painter;
  LitBatch batch;
  painter.Paint(batch, kFrame, 0);
  std::vector<GeometryChunk> pieces;
  PiecesOf(batch, pieces);
  ASSERT_EQ(pieces.size(), 2u) << "one piece per figure";
  // From the origin at eye height, looking along +z.
  const glm::mat4 view = glm::lookAt(Vector3(0, 1.6f, 0), Vector3(0, 1.6f, 1), Vector3(0, 1, 0));
  const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) * view;
  std::vector<const GeometryChunk*> shown;
  ChunksInView(pieces, viewProjection, Vector3(0, 1.6f, 0), false, 90, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0]->min.z, 5) << "the figure in front is the one drawn";
}

// With the sun's shadows on, a figure is two pieces: its look, which the view draws and the shadow
// pass leaves out, and its shape for the shadow map alone: a third of the triangles, standing as
// tall and as wide as the figure.
TEST_F(FigureCullingTest, WithShadowsAFigureCastsFromAShapeOfItsOwnThatTheViewLeavesOut) {
  Passerby({0, 0, FigurePainter::kPlainBeyond / 2});  // near: drawn in full
  FigurePainter painter;
  LitBatch batch;
  painter.Paint(batch, kFrame, 0, Vector3(0, 1.6f, 0), true);
  std::vector<GeometryChunk> pieces;
  PiecesOf(batch, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  const GeometryChunk &look = pieces[0], &shape = pieces[1];
  EXPECT_TRUE(look.shown);
  EXPECT_FALSE(look.casts);
  EXPECT_FALSE(shape.shown);
  EXPECT_TRUE(shape.casts);
  EXPECT_LT(shape.count * 2, look.count) << "the shadow's shape costs under half the figure's triangles";
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(shape.min[axis], look.min[axis], 0.1f) << "axis " << axis;
    EXPECT_NEAR(shape.max[axis], look.max[axis], 0.1f) << "axis " << axis;
  }
  const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
                                   glm::lookAt(Vector3(0, 1.6f, 0), Vector3(0, 1.6f, 1), Vector3(0, 1, 0));
  std::vector<const GeometryChunk*> drawn;
  ChunksInView(pieces, viewProjection, Vector3(0, 1.6f, 0), false, 90, drawn);
  EXPECT_EQ(drawn, std::vector<const GeometryChunk*>{&look}) << "the view draws the look";
  ChunksInView(pieces, viewProjection, Vector3(0, 1.6f, 0), true, 90, drawn);
  EXPECT_EQ(drawn, std::vector<const GeometryChunk*>{&shape}) << "the shadow pass draws the shape";
}

TEST_F(FigureCullingTest, AFarFigureIsDrawnPlainAtTheSameSizeInTheSameColours) {
  Passerby({0, 0, 0});
  struct Drawn {
    std::size_t corners = 0;  // three a triangle
    std::set<std::uint32_t> colours;
    float lowest = 1e9f, highest = -1e9f;
  };
  auto paint = [](FigurePainter& painter, std::optional<Vector3> eye) {
    LitBatch batch;
    painter.Paint(batch, kFrame, 0, eye);
    Drawn d;
    d.corners = batch.indices().size();
    for (const LitVertex& v : batch.vertices()) {
      d.colours.insert(v.colour);
      d.lowest = std::min(d.lowest, v.position.y);
      d.highest = std::max(d.highest, v.position.y);
    }
    return d;
  };
  FigurePainter painter;
  const Drawn full = paint(painter, std::nullopt);
  const Drawn near = paint(painter, Vector3(0, 1.6f, FigurePainter::kPlainBeyond - 1));
  const Drawn far = paint(painter, Vector3(0, 1.6f, FigurePainter::kPlainBeyond + 1));
  EXPECT_EQ(near.corners, full.corners) << "a figure near the view is drawn in full";
  EXPECT_LT(far.corners, full.corners * 3 / 4) << "a far figure costs fewer triangles";
  EXPECT_NEAR(far.highest, full.highest, 0.08f) << "and stands as tall";
  EXPECT_NEAR(far.lowest, full.lowest, 0.01f);
  for (std::uint32_t colour : far.colours) EXPECT_TRUE(full.colours.contains(colour)) << "a plain figure wears its own clothes";
}
}  // namespace

namespace {
// Every triangle the painters' shapes give is seen: none is a point or a line that costs the
// renderer a triangle's setup for nothing.
TEST(LitBatchShapesTest, NoShapeHasAnEmptyTriangle) {
  for (Shape shape : {Shape::Box, Shape::Cylinder, Shape::Cone, Shape::Sphere}) {
    LitBatch batch;
    batch.Add(shape, glm::mat4(1), {1, 1, 1, 1});
    const std::vector<std::uint32_t>& t = batch.indices();
    ASSERT_EQ(t.size() % 3, 0u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
      const Vector3 a = batch.vertices()[t[i]].position, b = batch.vertices()[t[i + 1]].position, c = batch.vertices()[t[i + 2]].position;
      const float area = glm::length(glm::cross(b - a, c - a));
      EXPECT_GT(area, 1e-5f) << "shape " << static_cast<int>(shape) << ", triangle " << i / 3;
    }
  }
}
}  // namespace
