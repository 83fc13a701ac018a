#pragma once
// A screen button. A press is pointer down, click and pointer up; a button that is not
// interactable, or whose object is hidden, ignores it. Hold buttons (the laser) listen to the
// pointer events; ordinary ones to the click.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"

class Button final : public Component {
  COMPONENT(Button)
 public:
  bool interactable = true;
  SceneEvent onClick;
  SceneEvent onPointerDown;
  SceneEvent onPointerUp;

  bool CanPress() const;
  // The button on that object, or at that scene path, when it can be pressed now; else none.
  static Button* Pressable(const GameObject* object);
  static Button* PressableAt(const std::string& path);
  // Told of every press, pointer down and pointer up that lands ("press", "down", "up"; the window's
  // pointer adds "release" and "cancel"), before it runs; the recording of a play listens here.
  static inline void (*inputObserver)(const Button& button, const char* action) = nullptr;
  static void Observe(const Button& button, const char* action) {
    if (inputObserver != nullptr) inputObserver(button, action);
  }

  // Each returns false, doing nothing, when the button cannot be pressed now.
  bool Press();
  bool PointerDown();
  bool PointerUp();
};
