/*
 * Keeps the touch count, the sticks and the pressed keys in the current world's State, which each
 * call looks up through S(). PressKey inserts in sorted order without duplicates, and GetKeyDown's
 * binary search depends on that order.
 */
#include "platform/input/touch_input.h"

#include <algorithm>

#include "platform/engine/world.h"

Input::State& Input::S() { return World::Current().Part<State>(); }

int Input::touchCount() { return S().touchCount; }
void Input::SetTouchCount(int count) { S().touchCount = count; }
Vector2 Input::move() { return S().move; }
void Input::SetMove(Vector2 stick) { S().move = stick; }
Vector2 Input::look() { return S().look; }
void Input::SetLook(Vector2 stick) { S().look = stick; }

bool Input::GetKeyDown(const std::string& key) {
  const std::vector<std::string>& keys = S().keysDown;
  return std::binary_search(keys.begin(), keys.end(), key);
}

void Input::PressKey(const std::string& key) {
  std::vector<std::string>& keys = S().keysDown;
  const auto at = std::lower_bound(keys.begin(), keys.end(), key);
  if (at == keys.end() || *at != key) keys.insert(at, key);
}

const std::vector<std::string>& Input::KeysDown() { return S().keysDown; }

// clear() keeps the capacity, so the room State reserved lasts from frame to frame.
void Input::EndFrame() { S().keysDown.clear(); }
