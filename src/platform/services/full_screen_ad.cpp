/*
 * Keeps the single full-screen ad as file-level state and drives it from opening to close. Open
 * stores it and pauses the app, Advance grants the reward and may close it, and Close resumes the
 * app before reporting.
 */
#include "platform/services/full_screen_ad.h"

#include "platform/engine/application.h"
#include "platform/services/service_clock.h"

namespace {
bool showing_ = false;
FullScreenAd::Info info_;
FullScreenAd::Events events_;
double shownAt_ = 0;
bool earned_ = false;
}  // namespace

bool FullScreenAd::IsShowing() { return showing_; }
const FullScreenAd::Info* FullScreenAd::Current() { return showing_ ? &info_ : nullptr; }
double FullScreenAd::ShownAt() { return shownAt_; }
bool FullScreenAd::RewardEarned() { return earned_; }

bool FullScreenAd::Open(Info info, Events events) {
  if (showing_) return false;
  showing_ = true;
  info_ = std::move(info);
  events_ = std::move(events);
  shownAt_ = ServiceClock::Now();
  earned_ = false;
  ServiceClock::NoteWork();  // the clock now watches the display and watch times
  Application::SetPaused(true);
  return true;
}

void FullScreenAd::Advance(double now) {
  if (!showing_) return;
  const double up = now - shownAt_;
  if (!earned_ && info_.watchSeconds >= 0 && up >= info_.watchSeconds) {
    // Set before the handler runs, so the reward is granted once. When both times fall in one
    // step, the reward still comes before the close.
    earned_ = true;
    if (events_.onReward) events_.onReward();
  }
  if (closesByItself && up >= info_.showSeconds) Close();
}

void FullScreenAd::Close() {
  if (!showing_) return;
  // Taken out first, and showing_ is cleared before onClosed, so that handler can open another ad
  // without losing its events.
  Events events = std::move(events_);
  events_ = {};
  // Still showing while the app resumes, so the services can tell this resume from the player's own.
  Application::SetPaused(false);
  showing_ = false;
  if (events.onClosed) events.onClosed();
}

void FullScreenAd::Reset() {
  showing_ = false;
  info_ = Info{};
  events_ = {};
  earned_ = false;
}
