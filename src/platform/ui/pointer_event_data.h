#pragma once
// What a pointer drag reports to the objects that listen to it: where the pointer is and how far
// it moved since the last event, in screen pixels.
#include "platform/engine/math.h"

struct PointerEventData {
  Vector2 position{0, 0};
  Vector2 delta{0, 0};
};
