#pragma once
// --record FILE: writes what the player (or the bot) did as an input script that --script replays.
// The first line is {"t":0,"setup":{...}} with the seed, the frame step and who closes full-screen
// ads; then every button pressed, held or let go, every key, every change of the sticks and of the
// touch count, every operation the keys or a script called, every full-screen ad the player closed,
// each stamped with the end time of its frame, so that the replay applies it in the same frame;
// the last line, {"t":...,"end":true}, ends the replay where the play ended.
// The input sources (window, key shortcuts, script, bot) act before the frame's step; the runner
// calls EndInputPhase after them, which stamps and writes what they did.
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "platform/engine/math.h"
#include "platform/log/event_trace.h"

class Button;

class InputRecorder {
 public:
  // Starts recording to path; the error text when it cannot be written.
  static std::optional<std::string> Start(const std::string& path, const RecordSetup& setup);
  static bool recording() { return out_.is_open(); }

  // What the input sources did; nothing happens unless recording.
  static void NoteButton(const Button& button, const char* action);  // "press", "down", "up", "release"
  static void NoteCall(const std::string& operation, const Json& args);
  static void NoteNetwork(bool online);
  static void NoteApp(const std::string& state);
  static void NoteAdClosed();

  // After the frame's input: the sticks, touches and keys that changed, then everything noted,
  // stamped with frameEndTime.
  static void EndInputPhase(double frameEndTime);
  // The play is over: the end line, and the file closed.
  static void Stop(double endTime);

 private:
  static void Write(Json line, double t);

  static inline std::ofstream out_;
  static inline std::vector<Json> noted_;
  static inline Vector2 move_{0, 0}, look_{0, 0};
  static inline int touches_ = 0;
};
