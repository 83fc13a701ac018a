/*
 * Turns a flat list of static boxes into a dressed city. GatherStaticBoxes makes the list from a
 * scene object's children, and Build empties and refills everything from it. Surfaces, road paint,
 * pavements, buildings and the far surroundings go into batch_; street and harbour furniture goes
 * through AddProp, which draws it into furniture_ and records it in props_, with lamp positions in
 * lights_. Variation comes from Hash of a position or an index, so the same boxes give the same
 * city.
 */
#include "look/city_dressing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
constexpr float kPavement = 3;       // metres of pavement along each side of a road
constexpr float kLampSpacing = 25;   // metres between two lamps on one side of a road
// Metres of paint and of gap in the centre line; the solid edge lines are laid in pieces two
// dashes long.
constexpr float kDash = 3, kDashGap = 3;
const glm::vec4 kPaint{0.92f, 0.92f, 0.88f, 1}, kYellow{0.95f, 0.78f, 0.2f, 1};
const glm::vec4 kKerb{0.62f, 0.62f, 0.6f, 1}, kPaving{0.66f, 0.64f, 0.6f, 1};
const glm::vec4 kMetal{0.22f, 0.24f, 0.26f, 1}, kLampGlow{1, 0.93f, 0.7f, 1}, kBark{0.4f, 0.28f, 0.18f, 1};
const glm::vec4 kWood{0.55f, 0.38f, 0.22f, 1}, kSea{0.12f, 0.33f, 0.5f, 1};

// A stable number in [0, 1) for a place, so the same city always looks the same.
float Hash(float x, float z) {
  // Subtracting the floor, not the truncated value, keeps negative products in range too: -2.3
  // gives 0.7.
  const float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

// The size applies first, along the shape's own axes, then the turn, then the move. The centre is
// the middle of the shape: a post 6 high placed at y = 3 stands from 0 to 6.
glm::mat4 Place(const Vector3& centre, const Vector3& size, float yaw = 0) {
  glm::mat4 m = glm::translate(glm::mat4(1), centre);
  m = glm::rotate(m, yaw, Vector3(0, 1, 0));
  return glm::scale(m, size);
}

// A square road counts as running along z, because the comparison is strict.
bool AlongX(const StaticBox& road) { return road.size.x > road.size.z; }

// The flat rectangle of a box seen from above, as its two corners.
bool Inside(const StaticBox& box, const Vector3& p, float margin) {
  // Height and rotation play no part. The margin widens the rectangle on each side, and a point
  // exactly on the widened edge is outside.
  return std::fabs(p.x - box.centre.x) < box.size.x / 2 + margin && std::fabs(p.z - box.centre.z) < box.size.z / 2 + margin;
}

// A box without a kind compares unequal to every kind, so it is drawn as plain paving and blocks
// nothing.
bool Is(const StaticBox& box, Look::Kind kind) { return box.kind == kind; }

// Ground is left out on purpose of the test: it lies under everything and would block every place.
bool Blocked(const std::vector<StaticBox>& boxes, const Vector3& p, float radius) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const StaticBox& b) {
    return (Is(b, Look::Kind::Road) || Is(b, Look::Kind::Facade) || Is(b, Look::Kind::Wall) || Is(b, Look::Kind::Water)) && Inside(b, p, radius);
  });
}
}  // namespace

std::vector<StaticBox> GatherStaticBoxes(const GameObject& root) {
  std::vector<StaticBox> boxes;
  // Direct children alone are read, and those without a mesh are skipped. A child's rotation is
  // not kept, so the rest of the code treats each box as aligned with the axes.
  for (Transform* child : root.transform()->children()) {
    const GameObject& box = *child->gameObject();
    const auto* look = box.GetComponent<MeshRenderer>();
    if (look == nullptr) continue;
    const auto* drawn = box.GetComponent<Look>();
    boxes.push_back({drawn != nullptr ? std::optional(drawn->kind) : std::nullopt, child->position(), child->lossyScale() * look->size,
                     look->material.color});
  }
  return boxes;
}

void CityDressing::Build(const std::vector<StaticBox>& boxes, bool props) {
  batch_.Clear();
  furniture_.Clear();
  props_.clear();
  lights_.clear();
  // Roads are collected before anything is drawn, because the ground's surface and the junctions
  // depend on all of them, wherever they stand in the list.
  std::vector<StaticBox> roads;
  for (const StaticBox& b : boxes) {
    if (Is(b, Look::Kind::Road)) roads.push_back(b);
  }
  for (const StaticBox& b : boxes) {
    // Ground becomes grass only when the scene has a road; without one, as in an arena, it is
    // paving. Walls and boxes without a kind are paving too.
    const Surface surface = Is(b, Look::Kind::Road) ? Surface::Asphalt : Is(b, Look::Kind::Water) ? Surface::Water
                            : Is(b, Look::Kind::Facade) ? Surface::Facade
                            : Is(b, Look::Kind::Ground) && !roads.empty() ? Surface::Grass : Surface::Paving;
    batch_.Add(Shape::Box, Place(b.centre, b.size), b.colour, surface);
    if (Is(b, Look::Kind::Road)) AddRoad(b, roads);
    if (surface == Surface::Facade) AddBuilding(b);
    if (Is(b, Look::Kind::Ground) && !roads.empty()) AddWorldEdge(b.centre, std::max(b.size.x, b.size.z) / 2);  // an arena's walls close it in
  }
  // AddStreetSide reads this flag, so it must be set before the loop. Pavements are laid either
  // way; the flag holds back the furniture.
  furnished_ = props;
  for (const StaticBox& road : roads) {
    for (float side : {-1.0f, 1.0f}) AddStreetSide(road, side, boxes);
  }
  if (!props) return;
  for (const StaticBox& b : boxes) {
    if (Is(b, Look::Kind::Water)) AddHarbour(b, roads);
  }
}

// Dashed centre line, solid edge lines and a zebra crossing before each junction.
void CityDressing::AddRoad(const StaticBox& road, const std::vector<StaticBox>& crossing) {
  const bool x = AlongX(road);
  const float length = x ? road.size.x : road.size.z, width = x ? road.size.z : road.size.x;
  // One centimetre above the road's top, so that the paint does not fight with the asphalt for the
  // same depth.
  const float top = road.centre.y + road.size.y / 2 + 0.01f;
  auto at = [&](float along, float across) {
    return x ? Vector3(road.centre.x + along, top, road.centre.z + across) : Vector3(road.centre.x + across, top, road.centre.z + along);
  };
  auto stripe = [&](float a0, float a1, float c0, float c1, const glm::vec4& colour) {
    batch_.Decal(at(a0, c0), at(a1, c0), at(a1, c1), at(a0, c1), colour);
  };
  // Each entry is an offset from this road's centre: a crossing road at x = 100 on a road centred
  // at x = 60 gives 40.
  std::vector<float> junctions;  // along this road, where the crossing roads' centres are
  for (const StaticBox& other : crossing) {
    if (AlongX(other) != x) junctions.push_back(x ? other.centre.x - road.centre.x : other.centre.z - road.centre.z);
  }
  auto nearJunction = [&](float along, float reach) {
    return std::any_of(junctions.begin(), junctions.end(), [&](float j) { return std::fabs(along - j) < reach; });
  };
  // This road's own width stands in for the crossing road's. At a width of 10 paint stops 7.5 m
  // from the junction's centre, just beyond the zebra, which ends at 7.4 m.
  const float clear = width / 2 + 2.5f;  // the junction's own square and its crossings
  // Testing both ends of a dash is enough: it is 3 m long and the cleared stretch is over 5 m, so
  // none can span a junction.
  for (float a = -length / 2; a + kDash < length / 2; a += kDash + kDashGap) {
    if (!nearJunction(a, clear) && !nearJunction(a + kDash, clear)) stripe(a, a + kDash, -0.08f, 0.08f, kYellow);
  }
  // The offsets differ because a line extends 0.15 m from its start in the positive direction;
  // both lines end up 0.4 m inside the road's edge.
  for (float edge : {-width / 2 + 0.4f, width / 2 - 0.55f}) {
    for (float a = -length / 2; a < length / 2; a += kDash * 2) {
      // The last piece is cut at the road's end instead of running past it.
      const float b = std::min(a + kDash * 2, length / 2);
      if (!nearJunction(a, clear) && !nearJunction(b, clear)) stripe(a, b, edge, edge + 0.15f, kPaint);
    }
  }
  for (float j : junctions) {
    for (float side : {-1.0f, 1.0f}) {
      // On the negative side from is the larger of the two, which is why the stripe takes their
      // minimum and maximum.
      const float from = j + side * (width / 2 + 0.6f), to = j + side * (width / 2 + 2.4f);
      // At a width of 10 the bars start at -4.4, -3.4 and so on to 3.6: nine bars, the last ending
      // at 4.15, still on the road.
      for (float c = -width / 2 + 0.6f; c < width / 2 - 0.6f; c += 1.0f) stripe(std::min(from, to), std::max(from, to), c, c + 0.55f, kPaint);
    }
  }
}

// The pavement and kerb along one side of a road, with lamps, trees and benches on it wherever
// nothing else stands (a crossing road, a building, the water).
void CityDressing::AddStreetSide(const StaticBox& road, float side, const std::vector<StaticBox>& boxes) {
  const bool x = AlongX(road);
  const float length = x ? road.size.x : road.size.z, width = x ? road.size.z : road.size.x;
  auto at = [&](float along, float across, float y) {
    return x ? Vector3(road.centre.x + along, y, road.centre.z + across) : Vector3(road.centre.x + across, y, road.centre.z + along);
  };
  const float inner = side * width / 2, outer = side * (width / 2 + kPavement);
  const float facing = x ? (side > 0 ? glm::pi<float>() : 0.0f) : side * glm::half_pi<float>();
  // A 100 m road gets lamp places at -37.5, -12.5, 12.5 and 37.5, with tree places 12.5 m after
  // each.
  for (float a = -length / 2 + kLampSpacing / 2; furnished_ && a < length / 2; a += kLampSpacing) {
    // The distance from the road must exceed the radius passed to Blocked, or the road itself
    // would block the place: 0.5 against 0.4 here, 1.7 against 1.3 for trees and 2.2 against 0.9
    // for benches.
    const Vector3 lamp = at(a, side * (width / 2 + 0.5f), 0);
    if (!Blocked(boxes, lamp, 0.4f)) AddProp(Prop::Kind::Lamp, lamp, facing);
    const Vector3 tree = at(a + kLampSpacing / 2, side * (width / 2 + 1.7f), 0);
    if (!Blocked(boxes, tree, 1.3f)) AddProp(Prop::Kind::Tree, tree, 0);
    const Vector3 bench = at(a + kLampSpacing / 2 + 3, side * (width / 2 + 2.2f), 0);
    // The hash leaves out about half of the bench places, the same ones at each build.
    if (Hash(bench.x, bench.z) < 0.5f && !Blocked(boxes, bench, 0.9f)) AddProp(Prop::Kind::Bench, bench, facing);
  }
  // The pavement runs in strips between the crossing roads, with a kerb at the road's edge.
  constexpr float kStep = 2;
  float runStart = 0;
  bool inRun = false;
  for (float a = -length / 2; a <= length / 2; a += kStep) {
    // Each 2 m cell is tested at its middle, halfway across the pavement. The length test makes
    // the last step count as closed, so a run that reaches the road's end is still drawn; a
    // remainder shorter than 2 m stays bare.
    const bool open = a + kStep <= length / 2 && !Blocked(boxes, at(a + kStep / 2, (inner + outer) / 2, 0), 0.0f);
    if (open && !inRun) runStart = a;
    if (!open && inRun) {
      batch_.Decal(at(runStart, inner, 0.03f), at(a, inner, 0.03f), at(a, outer, 0.03f), at(runStart, outer, 0.03f), kPaving, Surface::Paving);
      const float run = a - runStart;
      // Centred at 0.06 and 0.12 high, the kerb rises from 0 to 0.12, above the paving at 0.03.
      // Both heights are absolute, so the street is taken to lie at y = 0.
      const Vector3 kerb = at(runStart + run / 2, inner + side * 0.1f, 0.06f);
      batch_.Add(Shape::Box, Place(kerb, x ? Vector3(run, 0.12f, 0.2f) : Vector3(0.2f, 0.12f, run)), kKerb);
    }
    inRun = open;
  }
}

void CityDressing::AddProp(Prop::Kind kind, const Vector3& at, float facing) {
  const float h = Hash(at.x, at.z);
  switch (kind) {
    case Prop::Kind::Lamp: {
      // The recorded radius for lamps, trees and benches equals the one AddStreetSide passes to
      // Blocked; change the two together.
      props_.push_back({kind, at, 0.4f});
      furniture_.Add(Shape::Box, Place(at + Vector3(0, 3, 0), {0.16f, 6, 0.16f}), kMetal);
      const Vector3 reach = Vector3(std::sin(facing), 0, std::cos(facing)) * 1.2f;
      furniture_.Segment(at + Vector3(0, 5.9f, 0), at + reach + Vector3(0, 6.1f, 0), 0.1f, kMetal);
      const Vector3 head = at + reach + Vector3(0, 5.95f, 0);
      furniture_.Add(Shape::Box, Place(head, {0.5f, 0.15f, 0.5f}, facing), kMetal);
      furniture_.Add(Shape::Box, Place(head - Vector3(0, 0.1f, 0), {0.38f, 0.06f, 0.38f}, facing), kLampGlow, Surface::Glow);
      // The lamp's light sits 2 cm below the underside of the glowing plate, outside the geometry
      // of the head.
      lights_.push_back(head - Vector3(0, 0.15f, 0));
      return;
    }
    case Prop::Kind::Tree: {
      props_.push_back({kind, at, 1.3f});
      // The trunk is 3.5 to 5.5 m high and the crown moves with it: a hash of 0.5 gives a 4.5 m
      // trunk and a sphere centred at 4.9 m.
      const float height = 3.5f + 2 * h;
      furniture_.Add(Shape::Box, Place(at + Vector3(0, height / 2, 0), {0.3f, height, 0.3f}), kBark);
      const glm::vec4 leaf{0.2f + 0.15f * h, 0.45f + 0.15f * h, 0.18f, 1};
      furniture_.Add(Shape::Sphere, Place(at + Vector3(0, height + 0.4f, 0), Vector3(2.6f, 2.3f, 2.6f)), leaf, Surface::Grass);
      furniture_.Add(Shape::Cone, Place(at + Vector3(0, height + 1.6f, 0), Vector3(2, 1.8f, 2)), Shaded(leaf, 1.1f), Surface::Grass);
      furniture_.Add(Shape::Box, Place(at + Vector3(0, 0.03f, 0), {1.4f, 0.06f, 1.4f}), {0.3f, 0.22f, 0.15f, 1});
      return;
    }
    case Prop::Kind::Bench: {
      props_.push_back({kind, at, 0.9f});
      furniture_.Add(Shape::Box, Place(at + Vector3(0, 0.45f, 0), {1.8f, 0.08f, 0.5f}, facing), kWood);
      const Vector3 back = Vector3(std::sin(facing), 0, std::cos(facing)) * -0.25f;
      furniture_.Add(Shape::Box, Place(at + back + Vector3(0, 0.75f, 0), {1.8f, 0.4f, 0.06f}, facing), kWood);
      for (float s : {-0.75f, 0.75f}) {
        // This is the bench's own sideways axis after the turn, so the legs stay under the 1.8 m
        // seat at any facing.
        const Vector3 leg = Vector3(std::cos(facing), 0, -std::sin(facing)) * s;
        furniture_.Add(Shape::Box, Place(at + leg + Vector3(0, 0.22f, 0), {0.08f, 0.45f, 0.5f}, facing), kMetal);
      }
      return;
    }
    case Prop::Kind::Bollard:
      props_.push_back({kind, at, 0.2f});
      furniture_.Add(Shape::Cylinder, Place(at + Vector3(0, 0.35f, 0), {0.4f, 0.7f, 0.4f}), kMetal);
      return;
    case Prop::Kind::Boat: {
      props_.push_back({kind, at, 4});
      const glm::vec4 hull = h < 0.5f ? glm::vec4(0.85f, 0.85f, 0.82f, 1) : glm::vec4(0.7f, 0.15f, 0.12f, 1);
      furniture_.Add(Shape::Box, Place(at + Vector3(0, 0.4f, 0), {3, 1.2f, 9}, facing), hull);
      // The cone is tipped a quarter turn so that its axis lies along the hull. Its scale is
      // applied before that turn, as a separate factor, since a scale inside Place would act on
      // the turned axes: 3 is the width, 2 the length and 1.2 the height, matching the hull.
      furniture_.Add(Shape::Cone, glm::rotate(Place(at + Vector3(0, 0.4f, 0) + Vector3(std::sin(facing), 0, std::cos(facing)) * 5.5f, {1, 1, 1}, facing),
                                          glm::half_pi<float>(), Vector3(1, 0, 0)) * glm::scale(glm::mat4(1), Vector3(3, 2, 1.2f)), hull);
      furniture_.Add(Shape::Box, Place(at + Vector3(0, 1.6f, -1), {2.2f, 1.3f, 3}, facing), {0.95f, 0.95f, 0.95f, 1}, Surface::Glass);
      return;
    }
  }
}

// Walls on the roof's edge and a few roof units: a water tank, a plant room, an aerial.
void CityDressing::AddBuilding(const StaticBox& b) {
  const float top = b.centre.y + b.size.y / 2;
  const glm::vec4 parapet = Shaded(b.colour, 0.85f);
  const float hx = b.size.x / 2, hz = b.size.z / 2;
  // Each wall is 0.4 m thick and set in by half of that, so its outer face is flush with the
  // facade.
  batch_.Add(Shape::Box, Place({b.centre.x, top + 0.5f, b.centre.z + hz - 0.2f}, {b.size.x, 1, 0.4f}), parapet);
  batch_.Add(Shape::Box, Place({b.centre.x, top + 0.5f, b.centre.z - hz + 0.2f}, {b.size.x, 1, 0.4f}), parapet);
  batch_.Add(Shape::Box, Place({b.centre.x + hx - 0.2f, top + 0.5f, b.centre.z}, {0.4f, 1, b.size.z}), parapet);
  batch_.Add(Shape::Box, Place({b.centre.x - hx + 0.2f, top + 0.5f, b.centre.z}, {0.4f, 1, b.size.z}), parapet);
  const float h = Hash(b.centre.x, b.centre.z);
  const Vector3 roof(b.centre.x, top, b.centre.z);
  // The plant room is sized in shares of the roof's half sizes, so it stays on the roof of a small
  // building as well.
  batch_.Add(Shape::Box, Place(roof + Vector3(hx * 0.3f, 1.5f, -hz * 0.2f), {hx * 0.6f, 3, hz * 0.5f}), Shaded(b.colour, 0.7f));
  if (h < 0.6f) {
    // The tank stands towards the opposite corner from the plant room, but its own size is fixed;
    // about six buildings in ten get one.
    const Vector3 tank = roof + Vector3(-hx * 0.45f, 0, hz * 0.45f);
    for (float lx : {-0.9f, 0.9f}) batch_.Segment(tank + Vector3(lx, 0, 0), tank + Vector3(lx, 2.5f, 0), 0.2f, kMetal);
    batch_.Add(Shape::Cylinder, Place(tank + Vector3(0, 3.7f, 0), {2.8f, 2.6f, 2.8f}), kWood);
    batch_.Add(Shape::Cone, Place(tank + Vector3(0, 5.4f, 0), {3, 0.8f, 3}), Shaded(kWood, 0.8f));
  }
  // The aerial starts on top of the plant room, 3 m above the roof, and ends 12 to 18 m above the
  // roof.
  if (b.size.y > 40) batch_.Segment(roof + Vector3(hx * 0.3f, 3, -hz * 0.2f), roof + Vector3(hx * 0.3f, 12 + 6 * h, -hz * 0.2f), 0.25f, kMetal);
}

// Bollards along the quay's edge (where the harbour road meets the water, not across the roads
// that run into it), and boats moored off it.
void CityDressing::AddHarbour(const StaticBox& water, const std::vector<StaticBox>& roads) {
  // The quay is taken to be the water's low z edge; bollards go just before it and boats beyond
  // it.
  const float south = water.centre.z - water.size.z / 2;
  for (float x = water.centre.x - water.size.x / 2 + 6; x < water.centre.x + water.size.x / 2; x += 12) {
    const Vector3 at(x, 0, south - 0.35f);
    // Roads along x are ignored here, because the harbour road itself runs along the quay and
    // would otherwise remove the bollards standing on it.
    const bool across = std::any_of(roads.begin(), roads.end(), [&](const StaticBox& r) { return !AlongX(r) && Inside(r, at, 0.5f); });
    if (!across) AddProp(Prop::Kind::Bollard, at, 0);
  }
  // Water 200 m wide gets boats 30, 100 and 170 m from its low x edge, each 8 to 18 m off the
  // quay. Swapping the arguments of Hash gives a second number, which turns the boat by at most
  // 0.15 radians either way.
  for (float x = water.centre.x - water.size.x / 2 + 30; x < water.centre.x + water.size.x / 2 - 20; x += 70) {
    AddProp(Prop::Kind::Boat, {x, water.centre.y, south + 8 + 10 * Hash(x, south)}, 0.3f * (Hash(south, x) - 0.5f));
  }
}

// The sea round the whole ground, green hills across it and a far city on the horizon.
void CityDressing::AddWorldEdge(const Vector3& centre, float halfSize) {
  // The sea's top lies 0.2 m below the ground box's centre, so the sheet passes under the city
  // instead of flooding it.
  batch_.Add(Shape::Box, Place(centre + Vector3(0, -0.45f, 0), {5000, 0.5f, 5000}), kSea, Surface::Water);
  // The sand bed along the shore lies half a metre under the water's top. At 5 cm the browser's
  // software rasterizer (SwiftShader) drew it through the sea along the coast: the sea's one huge
  // box, clipped far beyond the view, leaves its depth a few centimetres off from afar.
  batch_.Add(Shape::Box, Place(centre + Vector3(0, -0.95f, 0), {2 * halfSize + 6, 0.5f, 2 * halfSize + 6}), {0.85f, 0.78f, 0.58f, 1});
  // The hash takes the index, not the position, so the ring's pattern is the same for any ground.
  // With a half size of 200 the hills stand 640 to 940 m out.
  for (int i = 0; i < 28; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / 28.0f;
    const float h = Hash(static_cast<float>(i), 3.1f);
    const float distance = halfSize * 3.2f + 300 * h;
    const Vector3 at = centre + Vector3(std::cos(angle), 0, std::sin(angle)) * distance;
    const glm::vec4 hill{0.3f + 0.1f * h, 0.42f + 0.1f * h, 0.3f, 1};
    batch_.Add(Shape::Sphere, Place(at, {260 + 200 * h, 90 + 110 * h, 260 + 150 * h}, angle), hill, Surface::Grass);
  }
  // A skyline to the east, across the water.
  for (int i = 0; i < 24; ++i) {
    const float h = Hash(static_cast<float>(i), 9.7f);
    const Vector3 at = centre + Vector3(halfSize * 2.6f + 40 * h, 0, -160 + 14.0f * static_cast<float>(i));
    // Squaring the hash favours low towers with a few tall ones: 0.5 gives 52.5 m, and the limit
    // is 120 m.
    const float height = 30 + 90 * h * h;
    batch_.Add(Shape::Box, Place(at + Vector3(0, height / 2, 0), {16, height, 12}), {0.55f + 0.2f * h, 0.58f, 0.62f, 1}, Surface::Facade);
  }
}
