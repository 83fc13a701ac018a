/*
 * Passes the full-screen and vertical-sync switches to the device, taken from the stored
 * preferences in Load and from the caller in the setters, which store them as 1 or 0.
 */
#include "frontend/display_settings.h"

#include "frontend/stored_setting.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/device.h"

void DisplaySettings::Load() {
  Device::SetFullScreen(stored_setting::Switch(FullScreenKey, false, "DisplaySettings"));
  Device::SetVSync(stored_setting::Switch(VSyncKey, true, "DisplaySettings"));
}

void DisplaySettings::SetFullScreen(bool on) {
  Device::SetFullScreen(on);
  PlayerPrefs::SetInt(FullScreenKey, on ? 1 : 0);
}

void DisplaySettings::SetVSync(bool on) {
  Device::SetVSync(on);
  PlayerPrefs::SetInt(VSyncKey, on ? 1 : 0);
}
