#include "platform/ui/button.h"

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"

// Nothing on the game's screen can be touched while the app is in the background (a full-screen ad).
bool Button::CanPress() const { return interactable && isActiveAndEnabled() && !Application::isPaused(); }

Button* Button::Pressable(const GameObject* object) {
  Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
  return button != nullptr && button->CanPress() ? button : nullptr;
}

Button* Button::PressableAt(const std::string& path) { return Pressable(GameObject::Find(path)); }

bool Button::Press() {
  if (!CanPress()) return false;
  Observe(*this, "press");
  Ref<Button> self(this);
  onPointerDown.Invoke();
  if (self && self->CanPress()) onClick.Invoke();
  if (self) onPointerUp.Invoke();
  return true;
}

bool Button::PointerDown() {
  if (!CanPress()) return false;
  Observe(*this, "down");
  onPointerDown.Invoke();
  return true;
}

bool Button::PointerUp() {
  if (!isActiveAndEnabled()) return false;  // a release always lands, even on a disabled button
  Observe(*this, "up");
  onPointerUp.Invoke();
  return true;
}
