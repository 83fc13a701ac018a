#pragma once
// The kit's parachute controller on the player: OpenParachute starts a glide (a slow, steady fall
// that the move stick steers while canMove is set); the glide closes by itself on landing. Its
// landing steps are its own (gliding off, gravity and locomotion back), then the game's
// onCloseHook runs, then onClosed is raised. canUseParachute lets the jump key open the parachute
// again while falling; setting it from false to true raises onEnable. Each opening raises onOpened.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/kit/third_person_controller.h"

class vParachuteController final : public Component {
  COMPONENT(vParachuteController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<vThirdPersonController> tpController;  // taken from the object when not set
  bool canMove = false;                       // the stick steers the glide
  float fallSpeed = 3;                        // metres per second down while gliding
  float glideSpeed = 6;                       // metres per second sideways at a full stick
  std::string openKey = "Space";

  bool isUsingParachute = false;              // gliding now
  std::function<void()> onCloseHook;          // the game's landing steps
  SceneEvent onEnable;
  SceneEvent onOpened;  // each time a glide starts
  SceneEvent onClosed;

  bool canUseParachute() const { return canUseParachute_; }
  void canUseParachute(bool value);

  void OpenParachute();

  void Awake() override;
  void Update() override;       // the open key while falling
  void FixedUpdate() override;  // gliding and the landing
  void OnDisable() override;    // a switched-off controller drops the glide without landing steps

 private:
  void StopGliding();
  void CloseParachute();

  bool canUseParachute_ = false;
};
