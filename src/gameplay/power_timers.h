#pragma once
// When each timed power was last set off, so that its button can show on the HUD how long the
// power still runs and then how long it rests before it can be pressed again. The times are the
// game's scaled clock, which stands still under a full-screen ad, as the powers' own waits do.
#include <string>
#include <unordered_map>

struct PowerPhase {
  enum class Kind { Ready, Running, Recharging };
  Kind kind = Kind::Ready;
  float share = 1;        // running: of the power still to come (1 to 0); recharging: recharged (0 to 1)
  float secondsLeft = 0;  // of the phase
};

class PowerTimers {
 public:
  // button: the power button's object name ("Hulkbtn"); run then rest, in seconds.
  void Start(const std::string& button, double now, float runSeconds, float restSeconds);
  PowerPhase PhaseOf(const std::string& button, double now) const;

 private:
  struct Timing {
    double startedAt;
    float run, rest;
  };
  std::unordered_map<std::string, Timing> timings_;
};
