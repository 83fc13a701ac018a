#pragma once
// The built-in bot: plays as a new player would, at a human pace. Each frame it looks at the
// screen (which scene, which panels are up) and presses what a player would press next: a mode on
// the mode screen, the close or continue button of any pop-up in a level.
#include <string>
#include <vector>

class Bot {
 public:
  void Act(double unscaledTime);

 private:
  bool LoadingScreenUp() const;
  bool PressFirstVisible(const std::vector<std::string>& paths);
  bool Press(const std::string& path);

  double nextActionAt_ = 1.0;  // a player looks at a screen before touching it
  std::string scene_;
};
