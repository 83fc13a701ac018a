#pragma once
// The phone's system screen for choosing a Wi-Fi network: a `wifi` trace event ({"op":"pick"}); the
// window front end may show it. Throws std::runtime_error when the phone has no such screen.
class WifiPicker {
 public:
  static void Open();
  // A phone without the screen (tests); each world's phone has it until told otherwise.
  static void SetAvailable(bool available);
};
