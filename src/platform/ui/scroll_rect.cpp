#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace {
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// Where the content's low edge goes for a normalized position: at 0 it lines up with the view's
// low edge, at 1 it sits the whole overflow below it.
float ContentMin(float viewMin, float overflow, float normalized) { return viewMin - overflow * normalized; }
}  // namespace

void ScrollRect::SetHorizontalNormalizedPosition(float value) { horizontalNormalizedPosition = Clamp01(value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { verticalNormalizedPosition = Clamp01(value); }

void ScrollRect::Scroll(Vector2 delta, Vector2 screenSize) {
  const RectTransform* view = gameObject()->GetComponent<RectTransform>();
  if (view == nullptr || !content) return;
  const Rect v = view->ScreenRect(screenSize);
  const Rect c = content->ScreenRect(screenSize);
  // Dragging the content right or up shows what lies to its left or below: the position falls.
  const float overflowX = c.width - v.width, overflowY = c.height - v.height;
  if (horizontal && overflowX > 0) SetHorizontalNormalizedPosition(horizontalNormalizedPosition - delta.x / overflowX);
  if (vertical && overflowY > 0) SetVerticalNormalizedPosition(verticalNormalizedPosition - delta.y / overflowY);
  UpdateContent(screenSize);
}

void ScrollRect::UpdateContent(Vector2 screenSize) {
  const RectTransform* view = gameObject()->GetComponent<RectTransform>();
  if (view == nullptr || !content) return;
  horizontalNormalizedPosition = Clamp01(horizontalNormalizedPosition);
  verticalNormalizedPosition = Clamp01(verticalNormalizedPosition);
  const Rect v = view->ScreenRect(screenSize);
  const Rect c = content->ScreenRect(screenSize);
  const float overflowX = c.width - v.width, overflowY = c.height - v.height;
  if (horizontal && overflowX > 0) content->anchoredPosition.x += ContentMin(v.x, overflowX, horizontalNormalizedPosition) - c.x;
  if (vertical && overflowY > 0) content->anchoredPosition.y += ContentMin(v.y, overflowY, verticalNormalizedPosition) - c.y;
}
