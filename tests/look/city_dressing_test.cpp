// The city's dressing stands where a player expects it: beside the roads, never on them, in a
// building or in the harbour's water; and the cells the view draws hold every triangle, bounded,
// with flat ground left out of the shadow map.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>

#include "content/city_layout.h"
#include "engine_fixture.h"
#include "look/city_dressing.h"
#include "platform/gl/geometry_chunks.h"

namespace {
class CityDressingTest : public EngineTest {
 protected:
  std::vector<StaticBox> CityBoxes() {
    AddCity(*SceneManager::CreationTarget());
    GameObject* city = GameObject::Find("City");
    EXPECT_NE(city, nullptr);
    return city != nullptr ? GatherStaticBoxes(*city) : std::vector<StaticBox>{};
  }
};

bool Overlaps(const StaticBox& box, const Prop& prop) {
  return std::fabs(prop.position.x - box.centre.x) < box.size.x / 2 + prop.radius &&
         std::fabs(prop.position.z - box.centre.z) < box.size.z / 2 + prop.radius;
}

TEST_F(CityDressingTest, StreetFurnitureStandsBesideTheRoadsNeverOnThemInBuildingsOrInTheWater) {
  const std::vector<StaticBox> boxes = CityBoxes();
  CityDressing dressing;
  dressing.Build(boxes, true);
  int kinds[5] = {};
  for (const Prop& prop : dressing.props()) {
    ++kinds[static_cast<int>(prop.kind)];
    if (prop.kind == Prop::Kind::Boat) continue;  // boats float on the harbour
    // Bollards line the quay, which is the harbour road's edge: only the roads across it count.
    const bool bollard = prop.kind == Prop::Kind::Bollard;
    for (const StaticBox& box : boxes) {
      const bool road = box.kind == Look::Kind::Road;
      const bool alongTheQuay = bollard && road && box.size.x > box.size.z;
      if ((road && !alongTheQuay) || box.kind == Look::Kind::Facade || box.kind == Look::Kind::Wall || box.kind == Look::Kind::Water) {
        EXPECT_FALSE(Overlaps(box, prop)) << "a prop of kind " << static_cast<int>(prop.kind) << " at (" << prop.position.x << ", "
                                          << prop.position.z << ") stands in the box at (" << box.centre.x << ", " << box.centre.z << ")";
      }
    }
  }
  for (int kind = 0; kind < 5; ++kind) EXPECT_GT(kinds[kind], 0) << "no prop of kind " << kind;
  EXPECT_EQ(dressing.lights().size(), static_cast<std::size_t>(kinds[static_cast<int>(Prop::Kind::Lamp)]));  // a head on every lamp
}

TEST_F(CityDressingTest, TheLowestDetailLeavesTheFurnitureOutAndKeepsTheCity) {
  const std::vector<StaticBox> boxes = CityBoxes();
  CityDressing full, bare;
  full.Build(boxes, true);
  bare.Build(boxes, false);
  EXPECT_TRUE(bare.props().empty());
  EXPECT_TRUE(bare.furniture().vertices().empty());
  EXPECT_FALSE(full.furniture().vertices().empty());
  EXPECT_EQ(bare.batch().vertices().size(), full.batch().vertices().size());
  // Built twice from the same boxes, the city looks the same: nothing is left from the first.
  full.Build(boxes, true);
  CityDressing again;
  again.Build(boxes, true);
  EXPECT_EQ(full.batch().vertices().size(), again.batch().vertices().size());
  EXPECT_EQ(full.furniture().vertices().size(), again.furniture().vertices().size());
}

// Each chunk is drawn by its surface's own program: a triangle of another surface in it would be
// painted wrong (a facade's windows on the road).
TEST_F(CityDressingTest, ChunksHoldEveryTriangleWithinTheirBoundsOfOneSurfaceAndFlatGroundCastsNoShadow) {
  CityDressing dressing;
  dressing.Build(CityBoxes(), true);
  LitBatch& batch = dressing.batch();
  const std::vector<LitVertex>& vertices = batch.vertices();
  const std::size_t total = batch.indices().size();
  std::map<float, int> perSurface;
  for (std::uint32_t i : batch.indices()) ++perSurface[vertices[i].surface];
  ASSERT_GT(perSurface.size(), 3u) << "the city shows several surfaces";
  const std::vector<GeometryChunk> chunks = SortIntoChunks(batch, 50);
  ASSERT_EQ(batch.indices().size(), total);
  for (std::uint32_t i : batch.indices()) --perSurface[vertices[i].surface];
  EXPECT_TRUE(std::all_of(perSurface.begin(), perSurface.end(), [](const auto& entry) { return entry.second == 0; }))
      << "every corner keeps its surface";
  int covered = 0;
  for (const GeometryChunk& c : chunks) {
    EXPECT_EQ(c.count % 3, 0);
    EXPECT_EQ(c.first, covered) << "chunks follow each other";
    covered += c.count;
    float highest = -1e9f;
    for (int i = c.first; i < c.first + c.count; ++i) {
      const LitVertex& v = vertices[batch.indices()[static_cast<std::size_t>(i)]];
      EXPECT_EQ(v.surface, static_cast<float>(c.surface));
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, c.min)) && glm::all(glm::lessThanEqual(v.position, c.max)));
      highest = std::max(highest, v.position.y);
    }
    if (!c.casts) {
      EXPECT_LE(highest, 0.25f) << "a chunk above the ground casts no shadow";
    }
    if (!c.always) {
      EXPECT_LE(std::max(c.max.x - c.min.x, c.max.z - c.min.z), 100.0f) << "a cell's triangles stay near it";
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(covered), total);
  EXPECT_TRUE(std::any_of(chunks.begin(), chunks.end(), [](const GeometryChunk& c) { return !c.casts; }));
}

TEST(BoxInViewTest, BoxesInFrontAreSeenAndThoseBehindOrBeyondTheFarPlaneAreNot) {
  const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 500.0f) *
                                   glm::lookAt(Vector3(0), Vector3(0, 0, 1), Vector3(0, 1, 0));
  struct Case {
    Vector3 min, max;
    bool seen;
  } cases[] = {
      {{-1, -1, 10}, {1, 1, 12}, true},      // straight ahead
      {{-1, -1, -12}, {1, 1, -10}, false},   // behind
      {{-1, -1, 600}, {1, 1, 610}, false},   // past the far plane
      {{-100, -1, 5}, {100, 1, 6}, true},    // wider than the view, corners all outside
      {{200, -1, 10}, {210, 1, 12}, false},  // far off to one side
  };
  for (const Case& c : cases) EXPECT_EQ(BoxInView(viewProjection, c.min, c.max), c.seen) << c.min.x << "," << c.min.z;
}
}  // namespace
