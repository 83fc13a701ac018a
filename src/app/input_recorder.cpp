#include "app/input_recorder.h"

#include "platform/engine/game_object.h"
#include "platform/input/key_names.h"
#include "platform/input/touch_input.h"
#include "platform/ui/button.h"

namespace {
Json Stick(Vector2 v) { return Json::array({v.x, v.y}); }
}  // namespace

std::optional<std::string> InputRecorder::Start(const std::string& path, const RecordSetup& setup) {
  out_.close();
  out_.open(path, std::ios::trunc);
  if (!out_) return "cannot write the recording to " + path;
  noted_.clear();
  // The replay is taken to begin with centred sticks and no touches, so a first frame that differs
  // from that writes a line.
  move_ = look_ = Vector2(0, 0);
  touches_ = 0;
  Button::inputObserver = &InputRecorder::NoteButton;
  Write({{"setup", {{"seed", setup.seed}, {"frameStep", setup.frameStep}, {"adsCloseByThemselves", setup.adsCloseByThemselves}}}}, 0);
  out_.flush();
  return std::nullopt;
}

void InputRecorder::NoteButton(const Button& button, const char* action) {
  if (recording()) noted_.push_back({{action, button.gameObject()->Path()}});
}

void InputRecorder::NoteCall(const std::string& operation, const Json& args) {
  if (recording()) noted_.push_back({{"call", operation}, {"args", args}});
}

void InputRecorder::NoteNetwork(bool online) {
  if (recording()) noted_.push_back({{"network", online}});
}

void InputRecorder::NoteApp(const std::string& state) {
  if (recording()) noted_.push_back({{"app", state}});
}

void InputRecorder::NoteAdClosed() {
  if (recording()) noted_.push_back({{"ad", "close"}});
}

void InputRecorder::EndInputPhase(double frameEndTime) {
  if (!recording()) return;
  // The sticks and touches first: a press in the same frame then sees them as the play did.
  if (Input::move() != move_) Write({{"move", Stick(move_ = Input::move())}}, frameEndTime);
  if (Input::look() != look_) Write({{"look", Stick(look_ = Input::look())}}, frameEndTime);
  if (Input::touchCount() != touches_) Write({{"touches", touches_ = Input::touchCount()}}, frameEndTime);
  // A key no script may name (a media key, say) is one nothing in the game listens to: left out,
  // so that the recording replays.
  for (const std::string& key : Input::KeysDown()) {
    if (IsKeyName(key)) Write({{"key", key}}, frameEndTime);
  }
  for (Json& line : noted_) Write(std::move(line), frameEndTime);
  if (!noted_.empty()) out_.flush();  // a tester whose game then fails still has the file
  noted_.clear();
}

void InputRecorder::Stop(double endTime) {
  if (!recording()) return;
  // Input noted since the last frame is written before the end line, as a replay applies nothing
  // after it.
  EndInputPhase(endTime);
  Write({{"end", true}}, endTime);
  out_.close();
  Button::inputObserver = nullptr;
}

void InputRecorder::Write(Json line, double t) {
  Json stamped = {{"t", t}};
  for (auto& [key, value] : line.items()) stamped[key] = value;
  out_ << stamped.dump() << '\n';
}
