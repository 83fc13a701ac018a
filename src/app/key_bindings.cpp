#include "app/key_bindings.h"

#include <algorithm>

#include "app/input_recorder.h"
#include "content/scene_paths.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/screen/pointer_input.h"
#include "platform/screen/screen_elements.h"

namespace {
struct MoveKey {
  const char* key;
  Vector2 direction;
};
constexpr MoveKey kMoveKeys[] = {
    {"W", {0, 1}}, {"Up", {0, 1}},     {"S", {0, -1}},   {"Down", {0, -1}},
    {"A", {-1, 0}}, {"Left", {-1, 0}}, {"D", {1, 0}},    {"Right", {1, 0}},
};

std::vector<KeyBinding> MakeTable() {
  std::vector<KeyBinding> table;
  // 1 to 7: the seven powers in rank order (5, the grappling hook, is the kit's own key for it).
  for (std::size_t i = 0; i < paths::kPowerButtons.size(); ++i)
    table.push_back({std::to_string(i + 1), {paths::kPowerButtons[i]}, "", Json::array(), nullptr});
  table.push_back({"F", {paths::kAttackButton}, "", Json::array(), nullptr});
  table.push_back({"Space", {paths::kJumpButton}, "", Json::array(), nullptr});
  table.push_back({"Q", {paths::kDodgeButton}, "", Json::array(), nullptr});
  // Shift is the sprint button: held down, then let go.
  for (const char* shift : {"Left Shift", "Right Shift"})
    table.push_back({shift, {}, "vThirdPersonInput.Sprint", Json::array({true}), Json::array({false})});
  // Escape: the pause screen's resume button when it is up, else the pause button.
  table.push_back({"Escape", {paths::kResumeButton, paths::kPauseButton}, "", Json::array(), nullptr});
  // Return deals with the pop-up in front, as a player's finger would.
  table.push_back({"Return", paths::kPopUpCloseButtons, "", Json::array(), nullptr});
  return table;
}

Button* FirstReachable(const std::vector<std::string>& paths, const ScreenElements& screen) {
  for (const auto& path : paths) {
    if (Button* button = Button::PressableAt(path); button != nullptr && screen.Reaches(*button)) return button;
  }
  return nullptr;
}

void CallOperation(const std::string& operation, const Json& args) {
  const std::size_t dot = operation.find('.');
  // A screen without the component (the mode screen has no game manager) ignores the key.
  if (Operations::FindTarget(operation.substr(0, dot)) == nullptr) return;
  InputRecorder::NoteCall(operation, args);
  if (auto error = Operations::Call(operation.substr(0, dot), operation.substr(dot + 1), args))
    Debug::LogWarning("Key shortcut " + operation + ": " + *error);
}
}  // namespace

const std::vector<KeyBinding>& KeyBindings::Table() {
  static const std::vector<KeyBinding> table = MakeTable();
  return table;
}

const KeyBinding* KeyBindings::Find(const std::string& key) {
  const auto& table = Table();
  auto it = std::find_if(table.begin(), table.end(), [&](const KeyBinding& b) { return b.key == key; });
  return it == table.end() ? nullptr : &*it;
}

void KeyBindings::KeyDown(const std::string& key, const ScreenElements& screen) {
  if (!held_.insert(key).second) return;  // a held key's repeats
  if (IsMoveKey(key)) UpdateMoveStick();
  const KeyBinding* binding = Find(key);
  if (binding == nullptr) {
    Input::PressKey(key);
    return;
  }
  // Behind a full-screen ad the game's screen takes nothing, and neither do its shortcuts; a key
  // let go still lands, as a finger lifted does.
  if (Application::isPaused()) return;
  if (!binding->buttons.empty()) {
    if (Button* button = FirstReachable(binding->buttons, screen); button != nullptr && button->PointerDown())
      pressed_.push_back({key, Ref<Button>(button)});
  } else if (!binding->operation.empty()) {
    CallOperation(binding->operation, binding->downArgs);
  }
}

void KeyBindings::KeyUp(const std::string& key) {
  if (held_.erase(key) == 0) return;
  if (IsMoveKey(key)) UpdateMoveStick();
  auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const Pressed& p) { return p.key == key; });
  if (it != pressed_.end()) {
    const Ref<Button> button = it->button;
    pressed_.erase(it);
    if (button) PointerInput::Release(*button, true);
    return;
  }
  const KeyBinding* binding = Find(key);
  if (binding != nullptr && !binding->operation.empty() && !binding->upArgs.is_null()) CallOperation(binding->operation, binding->upArgs);
}

void KeyBindings::ReleaseAll() {
  const std::set<std::string> held = held_;
  for (const auto& key : held) KeyUp(key);
}

bool KeyBindings::IsMoveKey(const std::string& key) const {
  return std::any_of(std::begin(kMoveKeys), std::end(kMoveKeys), [&](const MoveKey& m) { return key == m.key; });
}

// Written only when a movement key changes, so a script's stick is not overwritten every frame.
void KeyBindings::UpdateMoveStick() const {
  Vector2 stick(0, 0);
  for (const MoveKey& m : kMoveKeys) {
    if (held_.count(m.key) > 0) stick += m.direction;
  }
  stick = glm::clamp(stick, Vector2(-1, -1), Vector2(1, 1));
  if (glm::length(stick) > 1) stick = glm::normalize(stick);
  Input::SetMove(stick);
}
