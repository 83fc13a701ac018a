/*
 * Keeps the look speed and the look inversion in the kit's input and in the stored preferences.
 * Load carries the stored values to the input, the setters write to both, and the getters read the
 * input back.
 */
#include "frontend/camera_settings.h"

#include <algorithm>
#include <cmath>

#include "frontend/stored_setting.h"
#include "platform/kit/third_person_input.h"
#include "platform/prefs/player_prefs.h"

void CameraSettings::Load() {
  vThirdPersonInput::SetLookSpeed(stored_setting::Number(SensitivityKey, kMinSensitivity, kMaxSensitivity, kDefaultSensitivity, "CameraSettings"));
  vThirdPersonInput::SetInvertLookY(stored_setting::Switch(InvertYKey, false, "CameraSettings"));
}

void CameraSettings::SetSensitivity(float sensitivity) {
  // std::clamp would let a NaN through to the input and the store. An infinite value is dropped
  // here too, not clamped to an end.
  if (!std::isfinite(sensitivity)) return;
  vThirdPersonInput::SetLookSpeed(std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity));
  PlayerPrefs::SetFloat(SensitivityKey, vThirdPersonInput::lookSpeed());
}

void CameraSettings::SetInvertY(bool inverted) {
  vThirdPersonInput::SetInvertLookY(inverted);
  PlayerPrefs::SetInt(InvertYKey, inverted ? 1 : 0);
}

float CameraSettings::sensitivity() { return vThirdPersonInput::lookSpeed(); }
bool CameraSettings::invertY() { return vThirdPersonInput::invertLookY(); }
