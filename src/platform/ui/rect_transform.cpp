#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

bool Rect::Contains(Vector2 point) const {
  return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
}

Rect RectTransform::RectIn(const Rect& parent) const { return Resolve(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parent); }

Rect RectTransform::Resolve(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta,
                            const Rect& parent) {
  const Vector2 parentMin(parent.x, parent.y);
  const Vector2 parentSize(parent.width, parent.height);
  const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  // anchoredPosition is measured from the point between the anchors that the pivot names.
  const Vector2 reference = parentMin + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
  const Vector2 min = reference + anchoredPosition - pivot * size;
  return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::ScreenRect(Vector2 screenSize) const {
  // The nearest rect up the hierarchy is the parent rect; a root lays out on the whole screen.
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    if (const auto* parent = t->gameObject()->GetComponent<RectTransform>()) return RectIn(parent->ScreenRect(screenSize));
  }
  return RectIn({0, 0, screenSize.x, screenSize.y});
}
