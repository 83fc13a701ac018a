// The bot in the short modes: it takes the modes of the mode screen in turn and plays each to its
// end. The target hunt and the boss fight are fights (their briefings and success panels are
// pop-ups it closes); in hide-and-seek it makes for the exit without stopping, so a seeker running
// to where it came in finds nobody there.
#include "app/bot.h"

#include "content/scene_paths.h"
#include "core/game_mode.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace {
constexpr double kOpenWorldSeconds = 240;  // of the open world before the bot goes on to the next mode
}  // namespace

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

// Pause, then home: the main menu leads through the garage back to the mode screen.
bool Bot::LeaveOpenWorld(double unscaledTime) {
  if (scene_ != paths::kBrakvold || !GameMode::Is(GameMode::Mode::OpenWorld) || unscaledTime - sceneSince_ < kOpenWorldSeconds) return false;
  HoldLaser(false);
  return Press(paths::kHomeButton) || Press(paths::kPauseButton);
}
