#pragma once
// Feeds the kit's controller and orbit camera from the engine's input each frame: the move stick,
// the look stick, the jump key ("Space" by default) and the sprint button, whose held state the
// window, an input script or the sprint button's operation writes into sprintHeld.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"

class vThirdPersonInput final : public Component {
  COMPONENT(vThirdPersonInput)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<vThirdPersonController> cc;      // taken from the object when not set
  Ref<vThirdPersonCamera> tpCamera;    // none: the look stick does nothing
  std::string jumpKey = "Space";
  bool sprintHeld = false;             // the "Shift" / sprint button is held

  // The player's own look settings, for every camera the input turns: a multiple of the camera's
  // speed, and up and down swapped. Each world has its own (a part of it), from 1 and false.
  static float lookSpeed();
  static void SetLookSpeed(float speed);
  static bool invertLookY();
  static void SetInvertLookY(bool inverted);

  void Sprint(bool held) { sprintHeld = held; }  // the sprint button's down (true) and up (false)
  void Jump();                                   // the jump button

  void Awake() override;
  void Update() override;
};
