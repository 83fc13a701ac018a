#pragma once
// The SDL2 window with its OpenGL 3.3 core context and Dear ImGui on top. With vertical sync on,
// frames are paced to the display's refresh rate: by the swap when the driver waits for it, else
// by sleeping the rest of the frame (a virtual display under Xvfb has no vertical sync); with it
// off they follow each other as fast as they are drawn.
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

struct ImFont;

class GameWindow {
 public:
  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // The error text when no window can be opened (no display, no OpenGL 3.3).
  std::optional<std::string> Open(const std::string& title, int width, int height);
  void Close();

  // Hands every pending event to ImGui and then to the handler (unless ImGui wants it).
  void PollEvents(const std::function<void(const SDL_Event& event, bool overUi)>& handler);
  void BeginImGuiFrame();
  void EndImGuiFrame();  // renders ImGui's draw data into the back buffer
  void Present();        // swaps, then (with vertical sync) waits out the rest of the display's frame
  // Full screen on the window's display at its own resolution, or the window again; a call that
  // changes nothing costs nothing.
  void SetFullScreen(bool on);
  void SetVSync(bool on);
  bool fullScreen() const { return fullScreen_; }

  int width() const { return width_; }
  int height() const { return height_; }
  int refreshRate() const { return refreshRate_; }
  ImFont* font() const { return font_; }
  // The seconds since the previous Present (the real clock); 1/refresh for the first frame.
  double TakeFrameSeconds();
  // Seconds of the last frame spent working, not waiting for the display.
  double lastWorkSeconds() const { return workSeconds_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImFont* font_ = nullptr;
  int width_ = 0, height_ = 0;
  // Dear ImGui 1.86 hears only the mouse: the first finger down stands in for its left button, so
  // a thumb closes an ad's overlay as a click does. A tap whose lift comes in the same frame as
  // its touch still holds the button for that one frame.
  void NoteFinger(const SDL_Event& event);
  void ApplyFinger();
  struct Finger {
    SDL_FingerID id = 0;
    bool active = false, held = false, pressedThisFrame = false;
    float x = 0, y = 0;  // normalised to the window
  } finger_;
  int refreshRate_ = 60;
  bool fullScreen_ = false;
  bool vSync_ = true;
  Uint64 frameStart_ = 0;  // 0 before the first frame
  double workSeconds_ = 0;
};
