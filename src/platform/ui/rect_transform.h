#pragma once
// The layout rectangle of a UI object, resolved against its parent's rectangle (or the screen for
// a root): the anchors are fractions of the parent rectangle, the pivot a fraction of this one,
// anchoredPosition moves the pivot from the anchors' reference point and sizeDelta is what the
// rectangle adds to the anchors' span. Coordinates are in pixels with y up from the bottom left.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 point) const;  // edges included
};

class RectTransform final : public Component {
  COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // On a screen of the given size; an object's transform scale does not enter the rectangle.
  Rect ScreenRect(Vector2 screenSize) const;
  // The same, within a given parent rectangle.
  Rect RectIn(const Rect& parent) const;
  // The rectangle these values give within a parent rectangle, for a layout that has no object.
  static Rect Resolve(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta,
                      const Rect& parent);
};
