#pragma once
// The built-in bot: plays as a new player would, at a human pace. Each frame it looks at the
// screen (which scene, which panels are up) and does what a player would do next: picks a mode on
// the mode screen; in a level closes any pop-up, walks up to the nearest enemy, strikes it when in
// reach and fires the rocket at it when the rocket button is there.
#include <string>
#include <vector>

class GameObject;

class Bot {
 public:
  void Act(double unscaledTime);

 private:
  bool LoadingScreenUp() const;
  bool AcceptPolicy();
  bool PressFirstVisible(const std::vector<std::string>& paths);
  bool Press(const std::string& path);
  bool Fight(double unscaledTime);
  void WalkToward(const GameObject& player, const GameObject& enemy) const;

  double nextActionAt_ = 1.0;  // a player looks at a screen before touching it
  double nextStrikeAt_ = 0;
  double nextRocketAt_ = 0;
  std::string scene_;
};
