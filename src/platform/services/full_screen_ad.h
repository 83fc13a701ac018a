#pragma once
// The full-screen ad on the phone's screen, whichever ad service showed it; one at a time. Opening
// it moves the app to the background (every component's OnApplicationPause(true)); closing it brings
// the app back (OnApplicationPause(false)) before the service reports the close.
//
// Headless runs close the ad by itself once its display time of unscaled game time has passed. The
// window front end sets SetClosesByItself(false), draws Current() as an overlay with a close button
// and calls Close() when the player presses it. A rewarded ad earns its reward once it has been up
// for its watch time, whoever closes it.
// Each world has its own screen (a part of it): destroying the world drops its ad without a resume.
#include <functional>
#include <string>

class FullScreenAd {
 public:
  struct Info {
    std::string network;      // the service that shows it
    std::string format;       // "Interstitial", "Rewarded", "AppOpen"
    std::string adUnitId;
    double showSeconds = 5;   // how long it stays up when it closes by itself
    double watchSeconds = -1; // rewarded: watched this long, it earns the reward; negative: no reward
  };
  struct Events {
    std::function<void()> onReward;  // main thread, once, when the watch time is reached
    std::function<void()> onClosed;  // main thread, after the app has resumed
  };

  static bool closesByItself();
  static void SetClosesByItself(bool closes);

  // Main thread. False, and nothing changes, when another full-screen ad is up.
  static bool Open(Info info, Events events);
  static bool IsShowing();
  static const Info* Current();  // null when none is up
  static double ShownAt();
  static bool RewardEarned();
  // Main thread: the close button. Does nothing when no ad is up.
  static void Close();

  // Called by the service clock once a frame while an ad is up (it asks for the next frame's call).
  static void Advance(double now);
};
