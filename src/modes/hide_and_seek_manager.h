#pragma once
// Hide and seek (mode 5, scene "HideAndSeek"): a building of rooms, each with a door zone and a
// seeker at its post. The manager holds the damage overlay the seekers flash and takes the
// grappling and high-jump buttons away, so the player cannot escape through the air. How the
// level is won is the scene's: its exit zone calls the game manager's success.
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/ui/image.h"

class HideAndSeekManager final : public Component {
  COMPONENT(HideAndSeekManager)
 public:

  Ref<Image> _damageImage;  // the red overlay, off until the player is caught

  void Awake() override;
  void Start() override;

 private:
  Coroutine HideAirButtons();
};
