#pragma once
// Screenshots of the window as PNG files: one of each scene a second after it became active
// ("01-ModeSelection.png", "02-Brakvold.png", numbered in the order the scenes came), and one on
// request (F12: "Brakvold-f1234.png"). Reads the back buffer, so it is taken after drawing and
// before the buffers swap.
#include <string>

class Screenshots {
 public:
  // sceneShots: a shot of each scene's first second too (--screenshot), not only on request.
  Screenshots(std::string directory, bool sceneShots) : directory_(std::move(directory)), sceneShots_(sceneShots) {}
  // Once a frame after drawing; the active scene's name and the unscaled time.
  void AfterDraw(const std::string& scene, double now, int width, int height);
  void Request() { requested_ = true; }

  // Writes the current back buffer; false (with a warning) when the file cannot be written.
  static bool Save(const std::string& path, int width, int height);

 private:
  std::string directory_;
  bool sceneShots_;
  std::string scene_;
  double sceneSince_ = 0;
  bool sceneShot_ = false;
  bool requested_ = false;
  int count_ = 0;
};
