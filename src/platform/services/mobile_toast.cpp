/*
 * Sends a toast to two independent places: the event trace if one is open, then the current
 * world's listener if one is set. Replacing the listener or setting an empty one affects that
 * world alone.
 */
#include "platform/services/mobile_toast.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/log/event_trace.h"

namespace {
// Who draws the world's toasts (a part of it, world.h).
struct ToastListener {
  MobileToast::Listener shown;
};

MobileToast::Listener& Shown() { return World::Current().Part<ToastListener>().shown; }
}  // namespace

void MobileToast::Show(const std::string& message, bool isLong) {
  if (EventTrace::isOpen()) EventTrace::Emit("toast", {{"text", message}, {"long", isLong}});
  if (const Listener& shown = Shown()) shown(message, isLong);
}

void MobileToast::SetListener(Listener shown) { Shown() = std::move(shown); }
