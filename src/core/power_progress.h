#pragma once
// The rank's progress toward the next power, as the modes and the traffic ask it: the kills since
// the last rank-up, whether one of its pop-ups is up, and a power's button. A gameplay scene offers
// it as a scene service (Component::Service<PowerProgress>()).
#include <string_view>

class PowerProgress {
 public:
  virtual int KillsTowardNextPower() const = 0;
  virtual void ResetKillsTowardNextPower() = 0;  // the story's boss came
  virtual bool PopUpShowing() const = 0;  // a progression pop-up (new power, what next, rank up) is up
  virtual void ShowPowerButton(std::string_view powerName, bool value) = 0;  // by the power's lower-case name

 protected:
  PowerProgress() = default;
  ~PowerProgress() = default;
  PowerProgress(const PowerProgress&) = delete;
  PowerProgress& operator=(const PowerProgress&) = delete;
};
