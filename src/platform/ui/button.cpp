#include "platform/ui/button.h"

#include "platform/engine/game_object.h"

bool Button::CanPress() const { return interactable && isActiveAndEnabled(); }

bool Button::Press() {
  if (!CanPress()) return false;
  Ref<Button> self(this);
  onPointerDown.Invoke();
  if (self && self->CanPress()) onClick.Invoke();
  if (self) onPointerUp.Invoke();
  return true;
}

bool Button::PointerDown() {
  if (!CanPress()) return false;
  onPointerDown.Invoke();
  return true;
}

bool Button::PointerUp() {
  if (!isActiveAndEnabled()) return false;  // a release always lands, even on a disabled button
  onPointerUp.Invoke();
  return true;
}
