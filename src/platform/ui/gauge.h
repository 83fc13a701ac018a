#pragma once
// What a button shows of the thing it sets off: a bar along its foot that empties while it runs,
// a sweep that turns away while it rests, or a level (stamina). Content attaches the gauge and
// says where it reads from; the UI painter draws what it reads and knows nothing of the game.
#include <functional>

#include "platform/engine/component.h"

class Gauge final : public Component {
  COMPONENT(Gauge)
 public:
  struct Reading {
    enum class Kind { Ready, Running, Recharging, Level };
    Kind kind = Kind::Ready;  // Ready: nothing shows
    float share = 1;          // running: still to come (1 to 0); recharging: recharged (0 to 1); level: full
    float secondsLeft = 0;    // of the phase, shown over a running or resting button
  };
  std::function<Reading()> read;  // none: always ready
  Reading Read() const { return read ? read() : Reading{}; }
};
