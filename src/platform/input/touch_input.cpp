/*
 * Empties the input state; clearing the keys keeps the vector's reserved room.
 */
#include "platform/input/touch_input.h"

void Input::Reset() {
  touchCount = 0;
  move = look = Vector2(0, 0);
  keysDown_.clear();
}
