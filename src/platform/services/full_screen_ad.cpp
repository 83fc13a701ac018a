#include "platform/services/full_screen_ad.h"

#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/services/service_clock.h"

namespace {
// The world's phone screen (a part of it, world.h): destroyed, the ad goes without a resume.
struct Screen {
  bool closesByItself = true;
  bool showing = false;
  FullScreenAd::Info info;
  FullScreenAd::Events events;
  double shownAt = 0;
  bool earned = false;
};

Screen& TheScreen() { return World::Current().Part<Screen>(); }
}  // namespace

bool FullScreenAd::closesByItself() { return TheScreen().closesByItself; }
void FullScreenAd::SetClosesByItself(bool closes) { TheScreen().closesByItself = closes; }

bool FullScreenAd::IsShowing() { return TheScreen().showing; }
const FullScreenAd::Info* FullScreenAd::Current() {
  const Screen& screen = TheScreen();
  return screen.showing ? &screen.info : nullptr;
}
double FullScreenAd::ShownAt() { return TheScreen().shownAt; }
bool FullScreenAd::RewardEarned() { return TheScreen().earned; }

bool FullScreenAd::Open(Info info, Events events) {
  Screen& screen = TheScreen();
  if (screen.showing) return false;
  screen.showing = true;
  screen.info = std::move(info);
  screen.events = std::move(events);
  screen.shownAt = ServiceClock::Now();
  screen.earned = false;
  ServiceClock::NoteWork();  // the clock now watches the display and watch times
  Application::SetPaused(true);
  return true;
}

void FullScreenAd::Advance(double now) {
  Screen& screen = TheScreen();
  if (!screen.showing) return;
  const double up = now - screen.shownAt;
  if (!screen.earned && screen.info.watchSeconds >= 0 && up >= screen.info.watchSeconds) {
    screen.earned = true;
    if (screen.events.onReward) screen.events.onReward();
  }
  if (screen.closesByItself && up >= screen.info.showSeconds) Close();
  if (screen.showing) ServiceClock::NoteWork();  // the clock watches the display and watch times
}

void FullScreenAd::Close() {
  Screen& screen = TheScreen();
  if (!screen.showing) return;
  Events events = std::move(screen.events);
  screen.events = {};
  // Still showing while the app resumes, so the services can tell this resume from the player's own.
  Application::SetPaused(false);
  screen.showing = false;
  if (events.onClosed) events.onClosed();
}
