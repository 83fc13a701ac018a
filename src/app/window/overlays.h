#pragma once
// What the window shows over the game: a full-screen ad and the toast at the bottom.
#include <string>

// A full-screen ad as the ad services show one: its format ("interstitial", "rewarded",
// "app-open"), the seconds left before it may be closed and whether it can be closed now.
struct AdOverlayState {
  std::string format;
  std::string network;
  float secondsLeft = 0;
  bool closable = false;
};

// Draws the ad over everything; returns true in the frame in which its close button is pressed.
// The ad services' stand-ins hold the state and close the ad on true.
bool DrawAdOverlay(const AdOverlayState& ad);

// The phone's toast: the last message, shown at the bottom for 2 s (3.5 s when long), on the
// real clock, as a phone shows it whatever the game's time scale.
class ToastOverlay {
 public:
  void Show(const std::string& message, bool isLong, double now);
  void Draw(double now) const;

 private:
  std::string message_;
  double until_ = -1;
};
