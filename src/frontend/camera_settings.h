#pragma once
// The camera settings of the settings panel: how fast the look stick and a drag turn the camera
// (a multiple of its own speed) and whether looking up and down is inverted. Stored as
// "CameraSensitivity" (a float) and "CameraInvertY" (1 or 0), handed to the kit's input at once,
// and read again by every level at its start.
class CameraSettings {
 public:
  static constexpr const char* SensitivityKey = "CameraSensitivity";
  static constexpr const char* InvertYKey = "CameraInvertY";
  static constexpr float kMinSensitivity = 0.25f, kMaxSensitivity = 2.5f, kDefaultSensitivity = 1;

  // A stored value the settings never write (out of range, not a number) leaves the default, with a warning.
  static void Load();
  static void SetSensitivity(float sensitivity);  // kept within the range
  static void SetInvertY(bool inverted);
  static float sensitivity();
  static bool invertY();
};
