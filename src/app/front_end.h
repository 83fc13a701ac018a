#pragma once
// What the runner asks of a front end that shows the game: the window (built as a module of its
// own, so that a headless run never loads the window and sound libraries) implements it.
#include <optional>
#include <string>

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual std::optional<std::string> Open() = 0;  // the error text when no window can be opened
  // Takes this frame's input; false when the player closed the window. frameSeconds is the real
  // time since the previous frame.
  virtual bool BeginFrame(float& frameSeconds) = 0;
  virtual void EndFrame() = 0;
};

// The window module's one entry point, with C linkage so that it is found by this name. The
// caller owns the front end it returns.
#define BRAKVOLD_WINDOW_FACTORY "BrakvoldMakeWindowFrontEnd"
// width and height: the window's size when it is not full screen.
using MakeWindowFrontEnd = FrontEnd* (*)(const char* screenshotDir, const char* dataDir, int width, int height);
