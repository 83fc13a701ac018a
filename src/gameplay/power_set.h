#pragma once
// The state of the powers the game manager runs: the laser's firing, its charge refill and its
// target, the blocks that keep a high jump or a rocket from starting twice, the power jump's
// damage flag, and the timed powers' clocks that their buttons show.
#include "gameplay/power_timers.h"
#include "platform/engine/ref.h"

class Transform;

class PowerSet {
 public:
  bool fireNow = false;              // the laser button is held
  bool CheckRefillFireBeam = false;  // the laser's charge refills while not firing
  Ref<Transform> Enemy;              // what the laser hits now
  bool InterBlockHighJump = false;   // a high jump runs until its landing
  bool InterBlockRocket = false;     // a rocket flies until its landing
  bool playerJumped = false;         // in a power jump: jump damage on
  PowerTimers powerTimers;  // what the timed powers' buttons show: running, then resting
};
