/*
 * Reads a play written as one JSON object per line and applies it frame by frame. Load and
 * LoadText check each line through Parse and keep the events sorted by time, with the setup line
 * held apart in setup_ for the runner to apply before the first frame. Each frame the runner asks
 * EndDue, then calls ApplyDue, which carries out what falls due by the frame's end; both work from
 * the cursor next_. Failures come back as text naming the script line, and the first one ends the
 * load or the run.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>

#include "app/input_recorder.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/input/key_names.h"
#include "platform/input/touch_input.h"
#include "platform/json/json_text.h"
#include "platform/screen/pointer_input.h"
#include "platform/services/device.h"
#include "platform/services/full_screen_ad.h"
#include "platform/ui/button.h"

namespace {
// Parse uses this list both to count a line's actions and to refuse unknown fields. Its error
// message spells the names out again, so a new action has to be added there too.
const char* const kActions[] = {"press", "down",    "up",      "release", "cancel", "call",  "key", "move",
                                "look",  "touches", "network", "app",     "ad",     "end",   "setup"};

// Apply tells these apart by comparing text, and its last branch takes whatever is left as pause
// or resume; a new state needs a branch of its own there.
const std::string kAppStates[] = {"pause", "resume", "unfocus", "focus", "quit"};

std::optional<Vector2> Stick(const Json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
  const Vector2 stick(value[0].get<float>(), value[1].get<float>());
  // Checked after narrowing to float, since a number such as 1e300 is valid JSON but does not fit
  // one.
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return std::nullopt;
  return stick;
}

// A window that loses focus lets go of everything held, as the window front end does with its keys.
void SetFocus(bool focused) {
  if (!focused) {
    Input::SetMove(Vector2(0, 0));
    Input::SetLook(Vector2(0, 0));
  }
  Application::SetFocused(focused);
}

bool ValidArgs(const Json& args) {
  // An empty array passes, for operations called without arguments; null, nested arrays and
  // objects do not.
  if (!args.is_array()) return false;
  return std::all_of(args.begin(), args.end(),
                     [](const Json& a) { return a.is_boolean() || a.is_number() || a.is_string(); });
}
}  // namespace

std::optional<std::string> InputScript::Load(const std::string& path) {
  std::error_code ec;
  // Opening a directory as a file can succeed on some systems and fail only on reading, so it is
  // refused here with a clearer message.
  if (std::filesystem::is_directory(path, ec)) return path + ": is a directory, not an input script";
  std::ifstream in(path);
  if (!in) return path + ": the input script cannot be read";
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return path + ": the input script cannot be read";
  return LoadText(text.str(), path);
}

std::optional<std::string> InputScript::LoadText(const std::string& text, const std::string& name) {
  name_ = name;
  // A second load starts from nothing. When a line is refused, the events read before it stay in
  // events_ unsorted, so a script that failed to load must not be played.
  events_.clear();
  next_ = 0;
  setup_.reset();
  std::istringstream lines(text);
  std::string lineText;
  for (int line = 1; std::getline(lines, lineText); ++line) {
    // Blank lines are skipped but still counted, so the numbers in messages match the file; the \r
    // covers files with Windows line ends.
    if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptEvent event;
    if (auto error = Parse(lineText, line, event)) return error;
    if (event.line != 0) events_.push_back(std::move(event));  // a setup line is no event
  }
  // Events apply in time order; lines with the same time keep their order.
  std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
  return std::nullopt;
}

std::optional<std::string> InputScript::ParseSetup(const Json& setup, int line) {
  if (!setup.is_object()) return Where(line) + "\"setup\" needs an object";
  RecordSetup s;
  // A missing field takes RecordSetup's default, which then passes through the same checks as a
  // given one.
  const Json& seed = setup.value("seed", Json(s.seed));
  const Json& step = setup.value("frameStep", Json(s.frameStep));
  const Json& ads = setup.value("adsCloseByThemselves", Json(s.adsCloseByThemselves));
  // The type test comes first because get throws on a value of the wrong type. Both -1 and 7.0 are
  // refused, as neither is stored as an unsigned integer.
  if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xffffffffu) return Where(line) + "\"seed\" needs a whole number from 0 to 4294967295";
  if (!step.is_number() || step.get<double>() < 0.001 || step.get<double>() > 1) return Where(line) + "\"frameStep\" needs seconds from 0.001 to 1";
  if (!ads.is_boolean()) return Where(line) + "\"adsCloseByThemselves\" needs true or false";
  if (setup_) return Where(line) + "a second \"setup\" line";
  s.seed = seed.get<unsigned>();
  s.frameStep = step.get<double>();
  s.adsCloseByThemselves = ads.get<bool>();
  // Stored only after every check, so a refused line leaves setup_ as it was.
  setup_ = s;
  return std::nullopt;
}

std::optional<std::string> InputScript::Parse(const std::string& lineText, int line, ScriptEvent& out) {
  const Json j = ParseJson(lineText);
  if (j.is_discarded() || !j.is_object()) return Where(line) + "not a JSON object";
  if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
    return Where(line) + "needs \"t\", a time in seconds (0 or more)";
  out.line = line;
  out.t = j["t"].get<double>();
  int actions = 0;
  for (const char* action : kActions) actions += j.contains(action) ? 1 : 0;
  // From here on exactly one action is present. The branches below rely on it, and the last one
  // reads "app" without looking whether it is there.
  if (actions != 1)
    return Where(line) + "needs exactly one of press, down, up, release, cancel, call, key, move, look, touches, network, app, ad, end, setup";
  for (const auto& [key, value] : j.items()) {
    // "args" is let through beside any action, but only "call" reads it.
    if (key != "t" && key != "args" && std::find(std::begin(kActions), std::end(kActions), key) == std::end(kActions))
      return Where(line) + "unknown field \"" + key + "\"";
  }
  if (j.contains("setup")) {
    out.line = 0;
    return ParseSetup(j["setup"], line);
  }
  using Kind = ScriptEvent::Kind;
  for (auto [field, kind] : {std::pair{"press", Kind::Press}, {"down", Kind::Down}, {"up", Kind::Up},
                             {"release", Kind::Release}, {"cancel", Kind::Cancel}, {"key", Kind::Key}}) {
    if (!j.contains(field)) continue;
    if (!j[field].is_string() || j[field].get<std::string>().empty()) return Where(line) + "\"" + field + "\" needs a non-empty string";
    out.kind = kind;
    // A button's path is not looked up yet, since its object may belong to a scene that is not
    // loaded; Apply finds it when the event is due.
    out.text = j[field].get<std::string>();
    if (kind == Kind::Key && !IsKeyName(out.text))
      return Where(line) + "\"key\" names no key: \"" + out.text +
             "\" (a letter in upper case, a digit or sign, or a named key such as \"Space\", \"Return\", \"Left Shift\", \"F12\")";
    return std::nullopt;
  }
  if (j.contains("call")) {
    if (!j["call"].is_string()) return Where(line) + "\"call\" needs \"Class.Operation\"";
    out.kind = Kind::Call;
    out.text = j["call"].get<std::string>();
    // The first dot splits the name, so "A.B.C" means class "A" and operation "B.C"; Apply splits
    // the same way. Unlike a path, both parts must already be known to Operations when the script
    // loads.
    const std::size_t dot = out.text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == out.text.size()) return Where(line) + "\"call\" needs \"Class.Operation\"";
    const std::string cls = out.text.substr(0, dot), op = out.text.substr(dot + 1);
    if (!Operations::HasClass(cls)) return Where(line) + "unknown class " + cls;
    if (Operations::Find(cls, op) == nullptr) return Where(line) + "unknown operation " + out.text;
    out.args = j.value("args", Json::array());
    if (!ValidArgs(out.args)) return Where(line) + "\"args\" must be an array of booleans, numbers and strings";
    return std::nullopt;
  }
  for (auto [field, kind] : {std::pair{"move", Kind::Move}, {"look", Kind::Look}}) {
    if (!j.contains(field)) continue;
    auto stick = Stick(j[field]);
    if (!stick) return Where(line) + "\"" + field + "\" needs [x, y]";
    out.kind = kind;
    out.stick = *stick;
    return std::nullopt;
  }
  if (j.contains("touches")) {
    // The upper bound keeps the later conversion to int from overflowing: 2147483647 passes,
    // 2147483648 does not.
    if (!j["touches"].is_number_unsigned() || j["touches"].get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
      return Where(line) + "\"touches\" needs a count";
    out.kind = Kind::Touches;
    out.touches = j["touches"].get<int>();
    return std::nullopt;
  }
  if (j.contains("network")) {
    if (!j["network"].is_boolean()) return Where(line) + "\"network\" needs true or false";
    out.kind = Kind::Network;
    out.online = j["network"].get<bool>();
    return std::nullopt;
  }
  if (j.contains("ad")) {
    // Comparing JSON values needs no type test first: a number or null is simply unequal.
    if (j["ad"] != "close") return Where(line) + "\"ad\" needs \"close\"";
    out.kind = Kind::Ad;
    return std::nullopt;
  }
  if (j.contains("end")) {
    if (j["end"] != true) return Where(line) + "\"end\" needs true";
    out.kind = Kind::End;
    return std::nullopt;
  }
  const Json& app = j["app"];
  if (!app.is_string() || std::find(std::begin(kAppStates), std::end(kAppStates), app.get<std::string>()) == std::end(kAppStates))
    return Where(line) + "\"app\" needs \"pause\", \"resume\", \"unfocus\", \"focus\" or \"quit\"";
  out.kind = Kind::App;
  out.text = app.get<std::string>();
  return std::nullopt;
}

bool InputScript::EndDue(double frameEndTime) const {
  // Only the front event counts. If a press and the end are both due, this is false, ApplyDue
  // applies the press, that frame still runs, and the next call returns true.
  return next_ < events_.size() && events_[next_].kind == ScriptEvent::Kind::End && events_[next_].t <= frameEndTime + 1e-9;
}

std::optional<std::string> InputScript::ApplyDue(double frameEndTime) {
  // With the clock at 1.00 and a step of 0.02, events up to 1.02 apply. The 1e-9 absorbs rounding
  // in the summed time, which could otherwise push an event one frame later.
  while (next_ < events_.size() && events_[next_].t <= frameEndTime + 1e-9) {
    // The cursor stays on the end event, so the next EndDue finds it.
    if (events_[next_].kind == ScriptEvent::Kind::End) return std::nullopt;  // the runner stops here
    // The cursor moves on before the event is applied, so a failed event is not tried again.
    if (auto error = Apply(events_[next_++])) return error;
  }
  return std::nullopt;
}

std::optional<std::string> InputScript::Apply(const ScriptEvent& e) const {
  using Kind = ScriptEvent::Kind;
  switch (e.kind) {
    case Kind::Press:
    case Kind::Down:
    case Kind::Up:
    case Kind::Release:
    case Kind::Cancel: {
      GameObject* object = GameObject::Find(e.text);
      if (object == nullptr) return Where(e.line) + "unknown path " + e.text;
      auto* button = object->GetComponent<Button>();
      if (button == nullptr) return Where(e.line) + e.text + " is not a button";
      if (e.kind == Kind::Press) button->Press();
      else if (e.kind == Kind::Down) button->PointerDown();
      else if (e.kind == Kind::Up) button->PointerUp();
      else PointerInput::Release(*button, e.kind == Kind::Release);
      return std::nullopt;
    }
    case Kind::Call: {
      const std::size_t dot = e.text.find('.');
      // Calls, network changes, app states and ad closings are noted here by hand.
      // Button::inputObserver covers the buttons, and the recorder reads keys, sticks and touches
      // from Input at the end of the input phase.
      InputRecorder::NoteCall(e.text, e.args);
      if (auto error = Operations::Call(e.text.substr(0, dot), e.text.substr(dot + 1), e.args)) return Where(e.line) + *error;
      return std::nullopt;
    }
    case Kind::Key: Input::PressKey(e.text); return std::nullopt;
    case Kind::Move: Input::SetMove(e.stick); return std::nullopt;
    case Kind::Look: Input::SetLook(e.stick); return std::nullopt;
    case Kind::Touches: Input::SetTouchCount(e.touches); return std::nullopt;
    case Kind::Network:
      InputRecorder::NoteNetwork(e.online);
      Device::SetNetwork(e.online);
      return std::nullopt;
    case Kind::App:
      InputRecorder::NoteApp(e.text);
      if (e.text == "quit") Application::Quit();
      else if (e.text == "unfocus" || e.text == "focus") SetFocus(e.text == "focus");
      else Application::SetPaused(e.text == "pause");
      return std::nullopt;
    case Kind::Ad:
      InputRecorder::NoteAdClosed();
      FullScreenAd::Close();
      return std::nullopt;
    case Kind::End: return std::nullopt;
  }
  return std::nullopt;
}
