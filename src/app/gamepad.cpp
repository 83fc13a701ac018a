/*
 * Turns controller events into presses of the key table's keys or, in a menu, into moves of a
 * highlight. A button press or a left stick move asks InMenu first: in play, buttons go through
 * kPadKeys to KeyBindings and the stick to Input; in a menu, directions go to Step, which sets
 * highlighted_, and A presses it. Trigger reduces a pull to ButtonDown and ButtonUp. Releases skip
 * the InMenu question, so a key pressed in play is let go even if a menu has opened since.
 */
#include "app/gamepad.h"

#include <cmath>
#include <limits>

#include "content/scene_paths.h"
#include "platform/input/touch_input.h"
#include "platform/screen/screen_elements.h"

namespace {
struct PadKey {
  PadButton button;
  const char* key;    // the key of the key table it stands for
  const char* label;  // its name on the pad
};
// Down has no entry, so Find gives null for it and in play it does nothing.
constexpr PadKey kPadKeys[] = {
    {PadButton::A, "Space", "A"},         {PadButton::X, "F", "X"},          {PadButton::B, "Q", "B"},
    {PadButton::Y, "Tab", "Y"},           {PadButton::Start, "Escape", "Start"}, {PadButton::RightTrigger, "1", "RT"},
    {PadButton::LeftTrigger, "2", "LT"},  {PadButton::RightShoulder, "3", "RB"}, {PadButton::LeftShoulder, "4", "LB"},
    {PadButton::Up, "5", "Up"},           {PadButton::Left, "6", "Left"},    {PadButton::Right, "7", "Right"},
};
constexpr const char* kBack = "Return";  // in a menu B closes the pop-up in front, as Return does
constexpr float kDeadZone = 0.2f;        // a resting stick never reads quite 0
constexpr float kMenuPush = 0.6f, kMenuRest = 0.3f;

const PadKey* Find(PadButton button) {
  for (const PadKey& k : kPadKeys) {
    if (k.button == button) return &k;
  }
  return nullptr;
}

// A radial dead zone, the rest stretched back to the full range; y turned to point up.
Vector2 Shaped(Vector2 at) {
  const float length = glm::length(at);
  if (length < kDeadZone) return {0, 0};
  // A length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5; the cap keeps a corner reading such as (1,
  // 1), length 1.41, at 1.
  const Vector2 stick = at / length * std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
  return {stick.x, -stick.y};
}

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

Vector2 DirectionOf(PadButton button) {
  switch (button) {
    case PadButton::Up: return {0, -1};  // screen pixels, y down
    case PadButton::Down: return {0, 1};
    case PadButton::Left: return {-1, 0};
    case PadButton::Right: return {1, 0};
    default: return {0, 0};
  }
}
}  // namespace

std::string Gamepad::LabelFor(const std::string& key) {
  for (const PadKey& k : kPadKeys) {
    if (key == k.key) return k.label;
  }
  return "";
}

bool Gamepad::InMenu(const ScreenElements& screen) const {
  const Button* attack = Button::PressableAt(paths::kAttackButton);
  return screen.modalIndex() >= 0 || attack == nullptr || !screen.Reaches(*attack);
}

void Gamepad::ButtonDown(PadButton button, const ScreenElements& screen) {
  inUse_ = true;
  if (InMenu(screen)) {
    if (DirectionOf(button) != Vector2(0, 0)) {
      Step(DirectionOf(button), screen);
    } else if (button == PadButton::A) {
      // The first A only lights a button: nothing is pressed that the player has not seen ringed.
      if (highlighted_ && highlighted_->CanPress() && screen.Reaches(*highlighted_)) highlighted_->Press();
      else Step({0, 0}, screen);
    } else if (button == PadButton::B) {
      keys_.KeyDown(kBack, screen);
    } else if (button == PadButton::Start) {
      keys_.KeyDown(Find(button)->key, screen);
    }
    return;
  }
  highlighted_ = nullptr;
  if (const PadKey* k = Find(button)) keys_.KeyDown(k->key, screen);
}

void Gamepad::ButtonUp(PadButton button) {
  if (const PadKey* k = Find(button)) keys_.KeyUp(k->key);
  // B went down as Q in play or as Return in a menu, and the mode may have changed since, so both
  // are let go.
  if (button == PadButton::B) keys_.KeyUp(kBack);
}

void Gamepad::Stick(PadStick stick, Vector2 at, const ScreenElements& screen) {
  const Vector2 shaped = Shaped(at);
  if (stick == PadStick::Right) {
    Input::SetLook(shaped);
    return;
  }
  if (!InMenu(screen)) {
    Input::SetMove(shaped);
    return;
  }
  Input::SetMove(Vector2(0, 0));
  const float length = glm::length(at);
  // Between kMenuRest and kMenuPush nothing changes, so a stick trembling around 0.6 steps once:
  // 0.7 steps, 0.5 is ignored, 0.2 arms the next step.
  if (length < kMenuRest) stickCentred_ = true;
  if (!stickCentred_ || length < kMenuPush) return;
  stickCentred_ = false;
  inUse_ = true;
  // The raw reading is used, y down as Step expects; the longer axis wins and a tie goes up or
  // down.
  Step(std::fabs(at.x) > std::fabs(at.y) ? Vector2(at.x > 0 ? 1 : -1, 0) : Vector2(0, at.y > 0 ? 1 : -1), screen);
}

void Gamepad::Trigger(PadButton trigger, float pull, const ScreenElements& screen) {
  bool& down = trigger == PadButton::LeftTrigger ? leftTriggerDown_ : rightTriggerDown_;
  // Only crossing half passes, so readings of 0.6 and then 0.8 make one press.
  if ((pull > 0.5f) == down) return;
  down = !down;
  if (down) ButtonDown(trigger, screen);
  else ButtonUp(trigger);
}

void Gamepad::ReleaseAll() {
  for (const PadKey& k : kPadKeys) keys_.KeyUp(k.key);
  keys_.KeyUp(kBack);
  Input::SetMove(Vector2(0, 0));
  Input::SetLook(Vector2(0, 0));
  leftTriggerDown_ = rightTriggerDown_ = false;
}

// The nearest button in that direction, distance across the way counting double; with none
// highlighted yet, the first button of the screen.
void Gamepad::Step(Vector2 direction, const ScreenElements& screen) {
  const ScreenElement* from = nullptr;
  for (const ScreenElement& e : screen.elements()) {
    // A highlight the screen no longer reaches does not count, so the search starts again at the
    // first button.
    if (e.button != nullptr && e.button == highlighted_.get() && screen.Reaches(*e.button)) from = &e;
  }
  const ScreenElement* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const ScreenElement& e : screen.elements()) {
    if (e.button == nullptr || !e.button->CanPress() || !screen.Reaches(*e.button) || &e == from) continue;
    if (from == nullptr) {
      best = &e;
      break;
    }
    const Vector2 d = Centre(e.rect) - Centre(from->rect);
    const float along = glm::dot(d, direction);
    if (along <= 1) continue;
    // Going right, a level button 100 px away scores 100; one 60 px across and 30 lower scores 60
    // + 2 * 30 = 120 and loses.
    const float score = along + 2 * std::fabs(glm::dot(d, Vector2(-direction.y, direction.x)));
    if (score < bestScore) {
      bestScore = score;
      best = &e;
    }
  }
  // With nothing further that way the highlight stays where it is; it does not wrap round.
  if (best != nullptr) highlighted_ = best->button;
}
