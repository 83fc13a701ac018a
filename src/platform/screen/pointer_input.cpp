#include "platform/screen/pointer_input.h"

#include <algorithm>

#include "platform/screen/screen_elements.h"

// The up always lands, as in a press: a click that hid its own pop-up, or a laser button hidden
// while held, must still hear the finger lift.
void PointerInput::Release(Button& button, bool stillOver) {
  Button::Observe(button, stillOver ? "release" : "cancel");
  Ref<Button> self(&button);
  if (stillOver && button.CanPress()) button.onClick.Invoke();
  if (self) self->onPointerUp.Invoke();
}

bool PointerInput::Down(int pointer, Vector2 at, const ScreenElements& screen) {
  Button* button = screen.ButtonAt(at);
  if (button == nullptr) return false;
  if (!Holds(pointer) && button->PointerDown()) held_.push_back({pointer, Ref<Button>(button)});
  return true;
}

bool PointerInput::Up(int pointer, Vector2 at, const ScreenElements& screen) {
  Button* under = screen.ButtonAt(at);
  auto it = std::find_if(held_.begin(), held_.end(), [pointer](const Held& h) { return h.pointer == pointer; });
  if (it == held_.end()) return under != nullptr;
  const Ref<Button> button = it->button;
  held_.erase(it);
  if (button) Release(*button, button.get() == under);
  return true;
}

void PointerInput::Cancel() {
  std::vector<Held> held;
  held.swap(held_);
  for (const Held& h : held) {
    if (h.button) Release(*h.button, false);
  }
}

bool PointerInput::Holds(int pointer) const {
  return std::any_of(held_.begin(), held_.end(), [pointer](const Held& h) { return h.pointer == pointer; });
}
