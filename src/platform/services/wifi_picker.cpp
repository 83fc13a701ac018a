#include "platform/services/wifi_picker.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log/event_trace.h"

void WifiPicker::Open() {
  if (!available) throw std::runtime_error("this phone has no Wi-Fi network picker");
  if (EventTrace::isOpen()) EventTrace::Emit("wifi", {{"op", "pick"}});
}
