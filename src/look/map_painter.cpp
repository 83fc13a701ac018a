/*
 * Paints the map over two screen elements after choosing by element: one whose object carries a
 * MapLook gets the minimap, and that map's full panel gets the whole city. Both refill the shared
 * view_ through Gather, build a Projection from ground to pixels, then lay down ground, areas,
 * marks and the hero in that order, so later layers cover earlier ones. The full map depends on
 * shown_, which painting a minimap sets, so nothing is drawn on the panel until a minimap has been
 * painted.
 */
#include "look/map_painter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/screen/screen_elements.h"

namespace {
constexpr ImU32 kGround = IM_COL32(38, 58, 40, 235), kStreet = IM_COL32(150, 150, 158, 255), kWater = IM_COL32(40, 90, 170, 255);
constexpr ImU32 kEnemy = IM_COL32(235, 50, 40, 255), kTarget = IM_COL32(255, 200, 40, 255), kPickUp = IM_COL32(80, 240, 110, 255);
constexpr ImU32 kHero = IM_COL32(255, 255, 255, 255), kFrame = IM_COL32(255, 255, 255, 170);
constexpr float kCityMapTitle = 64, kCityMapButtons = 100;  // the full map panel's title above and close button below

// Where a point of the ground lands on a map: the map's centre, its scale in pixels a metre, and
// the ground directions that point right and up on it.
struct Projection {
  ImVec2 centre;
  Vector2 origin, right, up;
  float scale;
  // Screen y runs down, hence the minus. With centre (100, 100), scale 2, right (1, 0) and up (0,
  // 1), a point 3 right and 4 up of origin lands at (106, 92).
  ImVec2 operator()(Vector2 p) const {
    const Vector2 d = p - origin;
    return {centre.x + glm::dot(d, right) * scale, centre.y - glm::dot(d, up) * scale};
  }
};

void PaintAreas(ImDrawList* draw, const Projection& to, const std::vector<MapLook::Area>& areas) {
  for (const auto& a : areas) {
    const Vector2 h = a.halfSize;
    // Each corner is projected by itself, so the rectangle turns with a turned map; the corners
    // must go round in order or the quad would cross itself.
    draw->AddQuadFilled(to(a.centre + Vector2(-h.x, -h.y)), to(a.centre + Vector2(h.x, -h.y)), to(a.centre + Vector2(h.x, h.y)),
                        to(a.centre + Vector2(-h.x, h.y)), a.water ? kWater : kStreet);
  }
}

// A mark beyond the map's edge is drawn on the edge, in its direction, so the player knows the way.
ImVec2 OnMap(ImVec2 at, ImVec2 centre, float halfWidth, float halfHeight) {
  const float dx = at.x - centre.x, dy = at.y - centre.y;
  // Above 1 means outside, and dividing both offsets by it keeps the direction: with halves of 50,
  // an offset of (100, 50) gives 2 and lands at (50, 25). A mark at the centre gives 0 and returns
  // before the division.
  const float over = std::max(std::fabs(dx) / halfWidth, std::fabs(dy) / halfHeight);
  return over <= 1 ? at : ImVec2(centre.x + dx / over, centre.y + dy / over);
}

void PaintMarks(ImDrawList* draw, const Projection& to, const MapLook::View& view, ImVec2 centre, float halfWidth, float halfHeight) {
  for (const auto& mark : view.marks) {
    // The 7 pixels match the marks' largest radius, so one held at the edge isn't cut in half by
    // the clip.
    const ImVec2 at = OnMap(to(mark.at), centre, halfWidth - 7, halfHeight - 7);
    switch (mark.kind) {
      case MapLook::MarkKind::Enemy: draw->AddCircleFilled(at, 4, kEnemy); break;
      case MapLook::MarkKind::Target:
        draw->AddCircleFilled(at, 5, kEnemy);
        draw->AddCircle(at, 7, kTarget, 0, 2);
        break;
      case MapLook::MarkKind::PickUp:
        draw->AddQuadFilled({at.x, at.y - 7}, {at.x + 7, at.y}, {at.x, at.y + 7}, {at.x - 7, at.y}, kPickUp);
        break;
    }
  }
}

// The hero's arrow, pointing where the hero faces on the map.
void PaintHero(ImDrawList* draw, const Projection& to, const MapLook::View& view) {
  const ImVec2 at = to(view.hero);
  const Vector2 f(glm::dot(view.heroForward, to.right), -glm::dot(view.heroForward, to.up));  // screen y runs down
  // A quarter turn of f, used to spread the two rear corners 6 pixels to either side.
  const Vector2 s(-f.y, f.x);
  constexpr float kLength = 9, kWidth = 6;
  draw->AddTriangleFilled({at.x + f.x * kLength, at.y + f.y * kLength}, {at.x - f.x * kLength * 0.6f + s.x * kWidth, at.y - f.y * kLength * 0.6f + s.y * kWidth},
                          {at.x - f.x * kLength * 0.6f - s.x * kWidth, at.y - f.y * kLength * 0.6f - s.y * kWidth}, kHero);
}
}  // namespace

void MapPainter::PaintOver(const ScreenElement& e) {
  if (auto* map = e.object->GetComponent<MapLook>()) {
    shown_ = dynamic_cast<Component*>(map);
    PaintMinimap(e.rect, *map);
  } else if (const auto* shown = dynamic_cast<const MapLook*>(shown_.get()); shown != nullptr && shown->fullMapPanel() == e.object) {
    // Leaves 20 pixels at each side: an 800 by 600 panel gives a map area of 760 by 436.
    PaintCityMap({e.rect.x + 20, e.rect.y + kCityMapTitle, e.rect.width - 40, e.rect.height - kCityMapTitle - kCityMapButtons}, *shown);
  }
}

void MapPainter::PaintMinimap(const Rect& rect, const MapLook& map) {
  // Must come before the projection, which reads the hero's place and the look directions from
  // view_.
  map.Gather(view_, map.minimapReach());
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 min(rect.x, rect.y), max(rect.x + rect.width, rect.y + rect.height);
  const ImVec2 centre((min.x + max.x) / 2, (min.y + max.y) / 2);
  draw->PushClipRect(min, max, true);
  draw->AddRectFilled(min, max, kGround, 10);
  // The hero sits at the centre and the look direction points up. Half the width spans the reach:
  // 200 pixels and a reach of 50 give 2 pixels a metre. A reach below 1 counts as 1, which avoids
  // dividing by zero.
  const Projection to{centre, view_.hero, view_.lookRight, view_.lookForward, rect.width / 2 / std::max(map.minimapReach(), 1.0f)};
  PaintAreas(draw, to, map.areas());
  PaintMarks(draw, to, view_, centre, rect.width / 2, rect.height / 2);
  PaintHero(draw, to, view_);
  draw->AddRect(min, max, kFrame, 10, 0, 2);
  draw->PopClipRect();
}

void MapPainter::PaintCityMap(const Rect& rect, const MapLook& map) {
  // A reach so large that distance leaves out no mark in the city.
  map.Gather(view_, 1e9f);
  const Vector2 size = glm::max(map.boundsMax() - map.boundsMin(), Vector2(1, 1));
  // The tighter side decides, so the whole city fits unstretched: 400 by 200 metres in 800 by 600
  // pixels gives 2, a map of 800 by 400 centred in the rect.
  const float scale = std::min(rect.width / size.x, rect.height / size.y);
  const ImVec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  const Projection to{centre, (map.boundsMin() + map.boundsMax()) * 0.5f, {1, 0}, {0, 1}, scale};
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImVec2 min(centre.x - size.x * scale / 2, centre.y - size.y * scale / 2), max(centre.x + size.x * scale / 2, centre.y + size.y * scale / 2);
  draw->PushClipRect(min, max, true);
  draw->AddRectFilled(min, max, kGround);
  PaintAreas(draw, to, map.areas());
  PaintMarks(draw, to, view_, centre, (max.x - min.x) / 2, (max.y - min.y) / 2);
  PaintHero(draw, to, view_);
  draw->AddCircle(to(view_.hero), 14, kHero, 0, 2);
  draw->PopClipRect();
}
