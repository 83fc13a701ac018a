#pragma once
// "Brakvold" as a returning player finds it, with a crowd of enemies round the player on the
// ground: the scene the city's benchmarks measure. The world runs: a pop-up that stops it is
// closed as a player would, and the player is immune so the crowd does not end the run.
#include <cmath>

#include <string>

#include "content/content.h"
#include "content/enemy_template.h"
#include "content/scene_paths.h"
#include "gameplay/game_manager.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"

namespace populated_city {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 50;

// Closes whatever pop-up has stopped the world, as a player would.
inline void CloseStoppingPopUps() {
  for (const std::string& path : paths::kPopUpCloseButtons) {
    if (Button* button = Button::PressableAt(path)) button->Press();
  }
}

inline void Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (Time::timeScale() == 0) CloseStoppingPopUps();
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
}

// A returning player in the city: placed on the ground at once, with a ring of enemies around who
// close in and strike during the warm-up.
inline void Populate(int enemies = kEnemies, int warmUpFrames = 120) {
  Debug::SetQuiet(true);
  PlayerPrefs::SetInt("GameLaunch", 1);
  PlayerPrefs::SetInt("PlayerRank", 7);
  RegisterContent();
  SceneManager::LoadScene(paths::kBrakvold);
  Tick(3);
  SceneManager::ActiveService<GameManager>()->NotDamagePlayer = true;  // the crowd strikes, the player stays up
  for (int i = 0; i < enemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
    const float radius = 6.0f + static_cast<float>(i % 8);
    Instantiate(BuildEnemy, Vector3(radius * std::cos(angle), 0.1f, radius * std::sin(angle)), IdentityRotation());
  }
  Tick(warmUpFrames);
}
}  // namespace populated_city
