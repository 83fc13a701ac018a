#pragma once
// The game in a window: each frame takes the player's input (mouse, fingers, keys) into the
// screen's buttons and the engine's input, and after the frame's simulation draws the world, the
// screen UI, the toast and any overlay, plays the sound and takes the screenshots. The runner
// steps the engine between BeginFrame and EndFrame on the real clock.
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/fight_overlay.h"
#include "app/front_end.h"
#include "app/gamepad.h"
#include "app/key_bindings.h"
#include "app/window/game_window.h"
#include "app/window/overlays.h"
#include "app/window/screenshots.h"
#include "app/window/sound_player.h"
#include "look/map_painter.h"
#include "look/scene_renderer.h"
#include "look/ui_painter.h"
#include "platform/input/move_stick.h"
#include "platform/screen/pointer_input.h"
#include "platform/screen/screen_elements.h"

class WindowFrontEnd final : public FrontEnd {
 public:
  // screenshotDir empty: screenshots only on F12, into the data directory's "screenshots".
  WindowFrontEnd(std::string screenshotDir, const std::string& dataDir, int width = 1280, int height = 720);
  ~WindowFrontEnd() override;

  std::optional<std::string> Open() override;
  bool BeginFrame(float& frameSeconds) override;
  void EndFrame() override;

 private:
  void Handle(const SDL_Event& event, bool overUi);
  void HandlePointer(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void HandleController(const SDL_Event& event);
  void NoteFocus(bool focused);
  void ApplyLook(float frameSeconds);
  void ForwardDrag();  // a screen's drag area (the vehicle turntable) hears the drag too
  bool FingerDown(int pointer, Vector2 at, Vector2 size);  // false: no button or stick took it
  void ApplyMoveStick();
  void DrawMoveStick() const;
  Vector2 uiSize() const;
  void DrawFullScreenAd();
  void ReportFrameTimes() const;

  void FollowDisplaySettings();
  void ShowKeyCaps();
  void ToggleFullScreen();
  bool ToggleFullScreenKey(const SDL_Event& event);

  GameWindow window_;
  int width_, height_;  // the window's size when it is not full screen
  SceneRenderer renderer_;
  std::optional<UiPainter> painter_;
  ScreenElements screen_;
  PointerInput pointers_;
  KeyBindings keys_;
  Gamepad gamepad_{keys_};
  SDL_GameController* controller_ = nullptr;  // the one pad played with; the first plugged in
  Vector2 sticks_[2] = {{0, 0}, {0, 0}};      // the left and right sticks as last reported
  SoundPlayer sound_;
  Screenshots screenshots_;
  ToastOverlay toast_;
  FightOverlay fight_;
  MapPainter maps_;
  bool opened_ = false;
  bool closed_ = false;
  int dragPointer_ = -1;   // the mouse (0) or finger turning the camera; -1: none
  Vector2 drag_{0, 0};     // screen pixels dragged this frame
  Vector2 swipeFrom_{0, 0};     // where the camera finger went down, and when (unscaled): a quick flick dodges
  double swipeStartedAt_ = -1;
  bool lookWritten_ = false;
  MoveStick stick_;        // the left thumb's, while a hero is on foot
  bool moveWritten_ = false;
  Vector2 lastDrag_{0, 0};  // the drag area's last movement, repeated once when the drag ends
  long frames_ = 0;
  double workSeconds_ = 0, worstWorkSeconds_ = 0;
};
