#include "platform/services/mobile_toast.h"

#include <nlohmann/json.hpp>

#include "platform/log/event_trace.h"

void MobileToast::Show(const std::string& message, bool isLong) {
  if (EventTrace::isOpen()) EventTrace::Emit("toast", {{"text", message}, {"long", isLong}});
  if (shown) shown(message, isLong);
}
