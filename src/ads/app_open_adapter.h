#pragma once
// On the loading screen of every run but the very first, the next app-open ad that finishes loading
// is shown at once.
#include "platform/engine/component.h"

class AppOpenAdapter final : public Component {
  COMPONENT(AppOpenAdapter)
 public:
  void Start() override;
  void OnDisable() override;
};
