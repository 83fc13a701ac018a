#pragma once
// "Brakvold" as a returning player finds it, with a crowd of enemies round the player on the
// ground: the scene the city's benchmarks measure.
#include <cmath>

#include "content/content.h"
#include "content/enemy_template.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace populated_city {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 50;

inline void Tick(int frames) {
  for (int i = 0; i < frames; ++i) FrameLoop::Tick(kFrame);
}

// A returning player in the city: placed on the ground at once, with a crowd around.
inline void Populate() {
  Debug::SetQuiet(true);
  PlayerPrefs::SetInt("GameLaunch", 1);
  PlayerPrefs::SetInt("PlayerRank", 7);  // no pop-up pauses the frame
  RegisterContent();
  SceneManager::LoadScene("Brakvold");
  Tick(3);
  for (int i = 0; i < kEnemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
    const float radius = 6.0f + static_cast<float>(i % 5);
    Instantiate(BuildEnemy, Vector3(radius * std::cos(angle), 0.1f, radius * std::sin(angle)), IdentityRotation());
  }
  Tick(120);  // the crowd closes in and starts to strike
}
}  // namespace populated_city
