#include "platform/services/wifi_picker.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/world.h"
#include "platform/log/event_trace.h"

namespace {
// Whether the world's phone has the screen (a part of it, world.h).
struct Picker {
  bool available = true;
};

Picker& ThePicker() { return World::Current().Part<Picker>(); }
}  // namespace

void WifiPicker::Open() {
  if (!ThePicker().available) throw std::runtime_error("this phone has no Wi-Fi network picker");
  if (EventTrace::isOpen()) EventTrace::Emit("wifi", {{"op", "pick"}});
}

void WifiPicker::SetAvailable(bool available) { ThePicker().available = available; }
