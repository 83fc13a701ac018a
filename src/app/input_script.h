#pragma once
// Input scripts: one JSON object per line, applied in the frame in which unscaled game time first
// reaches its "t". Loading checks the form of every line and that each called class and operation
// exists; applying checks the paths. Every error names the file and line.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/log/event_trace.h"

struct ScriptEvent {
  enum class Kind { Press, Down, Up, Call, Key, Move, Look, Touches, Network, App };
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

 private:
  std::optional<std::string> Parse(const std::string& lineText, int line, ScriptEvent& out) const;
  std::optional<std::string> Apply(const ScriptEvent& event) const;
  std::string Where(int line) const { return name_ + ":" + std::to_string(line) + ": "; }

  std::string name_;
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
};
