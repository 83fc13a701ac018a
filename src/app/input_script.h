#pragma once
// Input scripts: one JSON object per line, applied in the frame in which unscaled game time first
// reaches its "t". Loading checks the form of every line and that each called class and operation
// exists; applying checks the paths. Every error names the file and line.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/log/event_trace.h"

// A recorded play's first line: what the run must repeat for the replay to follow the same road.
struct RecordSetup {
  unsigned seed = 12345;
  double frameStep = 1.0 / 60.0;
  bool adsCloseByThemselves = true;  // false: the player closed them, and the script says when
};

struct ScriptEvent {
  // Release and Cancel end a window pointer's hold (with and without the click), Ad closes the
  // full-screen ad, End stops the run: a recorded play uses them.
  enum class Kind { Press, Down, Up, Release, Cancel, Call, Key, Move, Look, Touches, Network, App, Ad, End };
  int line = 0;
  double t = 0;
  Kind kind = Kind::Press;
  std::string text;  // path, "Class.Operation", key or app state
  Json args = Json::array();
  Vector2 stick{0, 0};
  int touches = 0;
  bool online = true;
};

class InputScript {
 public:
  // Returns the error text when the file cannot be used.
  std::optional<std::string> Load(const std::string& path);
  std::optional<std::string> LoadText(const std::string& text, const std::string& name);

  // Applies every event due by the end of the coming frame; returns the first error.
  std::optional<std::string> ApplyDue(double frameEndTime);
  bool finished() const { return next_ >= events_.size(); }
  // The run's end, when the script names one and the coming frame reaches it.
  bool EndDue(double frameEndTime) const;
  // The setup line of a recorded play, when the script has one.
  const std::optional<RecordSetup>& setup() const { return setup_; }

 private:
  std::optional<std::string> Parse(const std::string& lineText, int line, ScriptEvent& out);
  std::optional<std::string> ParseSetup(const Json& setup, int line);
  std::optional<std::string> Apply(const ScriptEvent& event) const;
  std::string Where(int line) const { return name_ + ":" + std::to_string(line) + ": "; }

  std::string name_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  std::optional<RecordSetup> setup_;
};
