#pragma once
// A scroll view: its content rectangle slides inside the view's own rectangle. The normalized
// positions run from 0 to 1 over the scrollable range (0 = left / bottom, 1 = right / top), so a
// vertical list starts at its top. The setters clamp the positions; UpdateContent then moves the
// content to match. A content that fits inside the view has nothing to scroll and stays put.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"

class ScrollRect final : public Component {
  COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  float horizontalNormalizedPosition = 0;
  float verticalNormalizedPosition = 1;
  bool horizontal = true;
  bool vertical = true;

  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  // Moves the content by a drag of delta pixels, within the scrollable range, on the enabled axes.
  void Scroll(Vector2 delta, Vector2 screenSize);
  // Places the content where the normalized positions say (the window front end calls it each
  // frame with its screen size, as the view's and the content's rectangles depend on it).
  void UpdateContent(Vector2 screenSize);
};
