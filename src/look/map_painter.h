#pragma once
// Draws the city's maps into their screen elements: the minimap (the HUD's Minimap button) turned
// with the camera, the hero's arrow in its middle, the streets and the harbour within its reach,
// red dots for the enemies near, the next pick-up (on the edge when it is farther) and the target
// hunt's targets; and the full map on its panel, north up, the whole city at once.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/map_look.h"

struct ScreenElement;
struct Rect;

class MapPainter {
 public:
  // Called for every element after it is painted; draws only into the maps' own.
  void PaintOver(const ScreenElement& e);

 private:
  void PaintMinimap(const Rect& rect, const MapLook& map);
  void PaintCityMap(const Rect& rect, const MapLook& map);

  Ref<Component> shown_;  // the minimap painted last (a map look): its full map is the panel it names
  MapLook::View view_;    // reused frame after frame
};
