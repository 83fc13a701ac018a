// The bot in the short modes: it takes the modes of the mode screen in turn and plays each to its
// end. The target hunt and the boss fight are fights (their briefings and success panels are
// pop-ups it closes); in hide-and-seek it makes for the exit without stopping, so a seeker running
// to where it came in finds nobody there.
#include "app/bot.h"
#include "content/scene_paths.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

bool Bot::PressNextMode() {
  const std::string& button = paths::kModeButtons[modeVisits_ % paths::kModeButtons.size()];
  if (!Press(button)) return false;
  ++modeVisits_;
  return true;
}

bool Bot::PlayShortMode(const GameObject& player) {
  if (scene_ != paths::kHideAndSeek) return false;
  GameObject* exit = SceneManager::GetActiveScene()->Find(paths::kHideAndSeekExit);
  if (exit == nullptr) return false;
  HoldLaser(false);
  WalkToward(player, exit->transform()->position());
  return true;
}
