#include "app/window_front_end.h"

#include <algorithm>
#include <optional>
#include <cstdio>

#include <imgui.h>

#include "app/input_recorder.h"
#include "app/window/key_names.h"
#include "content/scene_paths.h"
#include "frontend/display_settings.h"
#include "frontend/showcase_drag_area.h"
#include "frontend/sound_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/services/device.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/mobile_toast.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"

namespace {
constexpr int kMouse = 0;               // the mouse's pointer id; fingers count from 1
constexpr float kDegreesPerPixel = 0.3f;  // a drag across the window turns the camera about a circle
constexpr float kLookSensitivity = 120;   // the orbit camera's degrees per second at a full look stick
constexpr float kLongestFrame = 0.25f;
constexpr float kFightVolume = 0.8f;  // the hits sit a little under the interface's sounds  // a stall (a dragged window) does not jump the game ahead

// A finger flicked off the buttons this far across the screen, this quickly, is a swipe: the dodge.
constexpr float kSwipeShare = 0.12f;     // of the screen's width
constexpr double kSwipeSeconds = 0.25;

int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xffff); }
}  // namespace

// The module's entry point (the game loads it only for a window run).
extern "C" __attribute__((visibility("default"))) FrontEnd* BrakvoldMakeWindowFrontEnd(const char* screenshotDir,
                                                                                      const char* dataDir, int width, int height) {
  return new WindowFrontEnd(screenshotDir, dataDir, width, height);
}

WindowFrontEnd::WindowFrontEnd(std::string screenshotDir, const std::string& dataDir, int width, int height)
    : width_(width),
      height_(height),
      sound_(Assets::root() + "/sounds"),
      screenshots_(screenshotDir.empty() ? dataDir + "/screenshots" : screenshotDir, !screenshotDir.empty()) {}

WindowFrontEnd::~WindowFrontEnd() {
  if (!opened_) return;
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  ReportFrameTimes();
  MobileToast::SetListener(nullptr);
  sound_.Close();
}

std::optional<std::string> WindowFrontEnd::Open() {
  if (auto error = window_.Open("Brakvold", width_, height_)) return error;
  FollowDisplaySettings();
  if (auto error = renderer_.Initialize()) return error;
  painter_.emplace(window_.font());
  painter_->paintOver = [this](const ScreenElement& e) { maps_.PaintOver(e); };
  sound_.Open();
  // The fight's own hits and deaths are effects too: the effects switch and volume hold for them.
  fight_.onSound = [this](const char* name) {
    if (SoundManager::SoundCheckState) sound_.PlayEffect(name, kFightVolume * SoundManager::EffectsVolume);
  };
  MobileToast::SetListener([this](const std::string& message, bool isLong) { toast_.Show(message, isLong, Time::unscaledTime); });
  opened_ = true;
  return std::nullopt;
}

bool WindowFrontEnd::BeginFrame(float& frameSeconds) {
  frameSeconds = static_cast<float>(std::min(window_.TakeFrameSeconds(), static_cast<double>(kLongestFrame)));
  drag_ = Vector2(0, 0);
  FollowDisplaySettings();
  window_.PollEvents([this](const SDL_Event& event, bool overUi) { Handle(event, overUi); });
  ApplyLook(frameSeconds);
  ApplyMoveStick();
  ForwardDrag();
  return !closed_;
}

void WindowFrontEnd::EndFrame() {
  screen_.Collect(uiSize(), Time::unscaledTime);
  ShowKeyCaps();
  renderer_.Draw(window_.width(), window_.height());
  window_.BeginImGuiFrame();
  painter_->Paint(screen_, [this] { fight_.Draw(renderer_.viewProjection(), uiSize(), Time::unscaledTime); });
  DrawMoveStick();
  toast_.Draw(Time::unscaledTime);
  DrawFullScreenAd();
  window_.EndImGuiFrame();
  sound_.Update();
  if (Input::GetKeyDown("F12")) screenshots_.Request();  // a script's {"key":"F12"}, as the player's key
  if (Input::GetKeyDown("F11")) ToggleFullScreen();      // and its {"key":"F11"}
  const Scene* scene = SceneManager::GetActiveScene();
  screenshots_.AfterDraw(scene != nullptr ? scene->name() : "", Time::unscaledTime, window_.width(), window_.height());
  window_.Present();
  ++frames_;
  workSeconds_ += window_.lastWorkSeconds();
  worstWorkSeconds_ = std::max(worstWorkSeconds_, window_.lastWorkSeconds());
}

// Each key of the table labels the buttons it would press now, in the player's own layout, or
// with the pad's name for it while the player plays with the pad; the pad's highlight is ringed.
void WindowFrontEnd::ShowKeyCaps() {
  std::vector<KeyCap>& caps = painter_->keyCaps();
  caps.clear();
  const bool pad = gamepad_.inUse();
  for (const KeyBinding& binding : KeyBindings::Table()) {
    const std::string label = pad ? Gamepad::LabelFor(binding.key) : key_names::Label(binding.key);
    if (label.empty()) continue;
    for (const std::string& path : binding.buttons) {
      const Button* button = Button::PressableAt(path);
      if (button != nullptr && screen_.Reaches(*button)) caps.push_back({button, label});
    }
  }
  painter_->highlighted = pad ? gamepad_.highlighted() : nullptr;
}

// An ad the services show covers the game until its close button; a rewarded ad counts down its
// watch time first.
void WindowFrontEnd::DrawFullScreenAd() {
  const FullScreenAd::Info* ad = FullScreenAd::Current();
  if (ad == nullptr) return;
  AdOverlayState state{ad->format, ad->network, 0, true};
  if (ad->watchSeconds >= 0 && !FullScreenAd::RewardEarned()) {
    state.secondsLeft = static_cast<float>(ad->watchSeconds - (Time::unscaledTime - FullScreenAd::ShownAt()));
    state.closable = state.secondsLeft <= 0;
  }
  if (DrawAdOverlay(state)) {
    InputRecorder::NoteAdClosed();
    FullScreenAd::Close();
  }
}

Vector2 WindowFrontEnd::uiSize() const {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return size.x > 0 ? Vector2(size.x, size.y) : Vector2(window_.width(), window_.height());
}

void WindowFrontEnd::Handle(const SDL_Event& event, bool overUi) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        gamepad_.ReleaseAll();
        keys_.ReleaseAll();
        pointers_.Cancel();
        dragPointer_ = -1;
        stick_.Cancel();
        NoteFocus(false);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        NoteFocus(true);
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!overUi) HandleKey(event);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(event);
      return;
    default:
      if (!overUi) HandlePointer(event);
      return;
  }
}

// Recorded as a script's app line, so a replay pauses where the play did.
void WindowFrontEnd::NoteFocus(bool focused) {
  if (Application::isFocused() == focused) return;
  InputRecorder::NoteApp(focused ? "focus" : "unfocus");
  Application::SetFocused(focused);
}

// The settings panel, F11 and Alt+Enter all set the stored setting; the window follows it here.
void WindowFrontEnd::FollowDisplaySettings() {
  window_.SetFullScreen(Device::fullScreen());
  window_.SetVSync(Device::vSync());
}

void WindowFrontEnd::ToggleFullScreen() {
  DisplaySettings::SetFullScreen(!Device::fullScreen());
  FollowDisplaySettings();
}

// F11 and Alt+Enter switch full screen and go no further: Return alone closes the pop-up in front.
bool WindowFrontEnd::ToggleFullScreenKey(const SDL_Event& event) {
  const SDL_Keycode key = event.key.keysym.sym;
  const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key != SDLK_F11 && !(alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) return false;
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) ToggleFullScreen();
  return true;
}

namespace {
std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
  }
}

float AxisValue(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }
}  // namespace

// The first controller plugged in is played with; another one waits until it is unplugged.
void WindowFrontEnd::HandleController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        gamepad_.ReleaseAll();
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = PadButtonOf(event.cbutton.button)) {
        if (event.type == SDL_CONTROLLERBUTTONDOWN) gamepad_.ButtonDown(*button, screen_);
        else gamepad_.ButtonUp(*button);
      }
      return;
    default: break;
  }
  const float value = AxisValue(event.caxis.value);
  switch (event.caxis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: sticks_[0].x = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: sticks_[0].y = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: sticks_[1].x = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: sticks_[1].y = value; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: gamepad_.Trigger(PadButton::LeftTrigger, value, screen_); return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: gamepad_.Trigger(PadButton::RightTrigger, value, screen_); return;
    default: return;
  }
  const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
  gamepad_.Stick(left ? PadStick::Left : PadStick::Right, sticks_[left ? 0 : 1], screen_);
}

void WindowFrontEnd::HandleKey(const SDL_Event& event) {
  gamepad_.KeyboardUsed();
  if (ToggleFullScreenKey(event)) return;
  const std::string key = key_names::GameName(event.key.keysym);
  if (event.type == SDL_KEYUP) {
    keys_.KeyUp(key);
    return;
  }
  if (event.key.repeat != 0) return;
  if (event.key.keysym.sym == SDLK_F12) screenshots_.Request();
  else keys_.KeyDown(key, screen_);
}

// The left mouse button and every finger press the buttons; a press that misses them, or the
// right mouse button anywhere, drags the camera round, but for the left thumb's move stick.
void WindowFrontEnd::HandlePointer(const SDL_Event& event) {
  const Vector2 size = uiSize();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_RIGHT || !pointers_.Down(kMouse, {event.button.x, event.button.y}, screen_)) dragPointer_ = kMouse;
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) pointers_.Up(kMouse, {event.button.x, event.button.y}, screen_);
      if (dragPointer_ == kMouse) dragPointer_ = -1;
      return;
    case SDL_MOUSEMOTION:
      if (dragPointer_ == kMouse) drag_ += Vector2(event.motion.xrel, event.motion.yrel);
      return;
    case SDL_FINGERDOWN: {
      pointers_.FingerDown();
      const int pointer = FingerPointer(event.tfinger.fingerId);
      const Vector2 at(event.tfinger.x * size.x, event.tfinger.y * size.y);
      if (!FingerDown(pointer, at, size) && dragPointer_ < 0) {
        dragPointer_ = pointer;
        swipeFrom_ = at;
        swipeStartedAt_ = Time::unscaledTime;
      }
      return;
    }
    case SDL_FINGERUP: {
      const int pointer = FingerPointer(event.tfinger.fingerId);
      pointers_.Up(pointer, {event.tfinger.x * size.x, event.tfinger.y * size.y}, screen_);
      pointers_.FingerUp();
      if (stick_.End(pointer)) EventTrace::Emit("active", {{"object", "MoveStick"}, {"value", false}});
      if (dragPointer_ != pointer) return;
      dragPointer_ = -1;
      if (Time::unscaledTime - swipeStartedAt_ <= kSwipeSeconds &&
          glm::length(Vector2(event.tfinger.x * size.x, event.tfinger.y * size.y) - swipeFrom_) >= kSwipeShare * size.x) {
        if (Button* dodge = Button::PressableAt(paths::kDodgeButton)) dodge->Press();
      }
      return;
    }
    case SDL_FINGERMOTION:
      stick_.Move(FingerPointer(event.tfinger.fingerId), {event.tfinger.x * size.x, event.tfinger.y * size.y});
      if (dragPointer_ == FingerPointer(event.tfinger.fingerId)) drag_ += Vector2(event.tfinger.dx * size.x, event.tfinger.dy * size.y);
      return;
    default: return;
  }
}

// A finger presses the button under it; off the buttons, the left thumb takes the move stick while
// a hero is on foot, and any other finger turns the camera.
bool WindowFrontEnd::FingerDown(int pointer, Vector2 at, Vector2 size) {
  if (pointers_.Down(pointer, at, screen_)) return true;
  const PlayerController* player = SceneManager::ActiveService<PlayerController>();
  if (player == nullptr || !player->gameObject()->activeInHierarchy() || !stick_.Begin(pointer, at, size)) return false;
  EventTrace::Emit("active", {{"object", "MoveStick"}, {"value", true}});
  return true;
}

// Written only while the thumb holds the stick, and centred once after, so the keys' and a
// script's move are left alone.
void WindowFrontEnd::ApplyMoveStick() {
  if (stick_.held()) {
    Input::SetMove(stick_.value());
    moveWritten_ = true;
  } else if (moveWritten_) {
    Input::SetMove(Vector2(0, 0));
    moveWritten_ = false;
  }
}

void WindowFrontEnd::DrawMoveStick() const {
  if (!stick_.held()) return;
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  const ImVec2 centre(stick_.centre().x, stick_.centre().y);
  draw->AddCircleFilled(centre, stick_.radius(), IM_COL32(20, 26, 36, 90), 48);
  draw->AddCircle(centre, stick_.radius(), IM_COL32(235, 240, 250, 150), 48, 3);
  draw->AddCircleFilled(ImVec2(stick_.thumb().x, stick_.thumb().y), stick_.radius() * 0.45f, IM_COL32(235, 240, 250, 170), 32);
}

// The look stick is a rate (the camera turns by stick x sensitivity x the frame's time): a drag of
// so many pixels this frame becomes the stick that turns the camera that far. Written only while
// the player drags, and centred once after, so a script's look stick is left alone.
void WindowFrontEnd::ApplyLook(float frameSeconds) {
  if (drag_ != Vector2(0, 0)) {
    Input::SetLook(Vector2(drag_.x, -drag_.y) * (kDegreesPerPixel / (kLookSensitivity * std::max(frameSeconds, 1e-3f))));
    lookWritten_ = true;
  } else if (lookWritten_) {
    Input::SetLook(Vector2(0, 0));
    lookWritten_ = false;
  }
}

void WindowFrontEnd::ForwardDrag() {
  if (drag_ == Vector2(0, 0) && lastDrag_ == Vector2(0, 0)) return;
  auto* area = static_cast<ShowcaseDragArea*>(Operations::FindTarget(ShowcaseDragArea::kTypeName));
  if (area == nullptr) {
    lastDrag_ = Vector2(0, 0);
    return;
  }
  if (drag_ != Vector2(0, 0)) {
    area->OnDrag({{0, 0}, drag_});
    lastDrag_ = drag_;
  } else if (dragPointer_ < 0) {
    area->OnEndDrag({{0, 0}, lastDrag_});
    lastDrag_ = Vector2(0, 0);
  }
}

void WindowFrontEnd::ReportFrameTimes() const {
  if (frames_ == 0) return;
  char line[160];
  std::snprintf(line, sizeof line, "Window: %ld frames at %d Hz; work per frame %.2f ms on average, %.2f ms at worst",
                frames_, window_.refreshRate(), 1000 * workSeconds_ / static_cast<double>(frames_), 1000 * worstWorkSeconds_);
  std::printf("%s\n", line);  // the ads layer may have switched the logger off
}
