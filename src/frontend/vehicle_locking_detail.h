#pragma once
// A vehicle's locked flag, stored under the vehicle's own name as "true" (unlocked) or "false".
// The first enable on a device stores the scene's value; from then on the stored value wins.
#include <string>

#include "platform/engine/component.h"

class VehicleLockingDetail final : public Component {
  COMPONENT(VehicleLockingDetail)
 public:
  std::string vehName;  // also its key in the preference store
  int vehPrice = 0;
  bool unlock = false;  // the scene's value, then the stored one
  std::string status;   // the stored value as last read

  void OnEnable() override;
};
