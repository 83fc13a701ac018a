#pragma once
// "Brakvold" as a returning player finds it, with a crowd of enemies round the player on the
// ground: the scene the city's benchmarks measure. The world runs: a pop-up that stops it is
// closed as a player would, and the player is immune so the crowd does not end the run.
#include <cmath>

#include <string>
#include <vector>

#include "content/content.h"
#include "content/enemy_template.h"
#include "content/gameplay_scene.h"
#include "content/scene_paths.h"
#include "enemies/fight_pressure.h"
#include "enemies/nav_mesh_trigger.h"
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

// The player cannot be hurt. The flag is the level's own, which the powers and the pop-ups set
// and clear as they come and go, so it is set again before every frame: a crowd that wore the
// player down would end the run on the failure screen, and the revive would load a fresh city.
inline void KeepImmune() {
  if (GameManager* level = SceneManager::ActiveService<GameManager>()) level->NotDamagePlayer = true;
}

inline void Tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    KeepImmune();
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
  for (int i = 0; i < enemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
    const float radius = 6.0f + static_cast<float>(i % 8);
    Instantiate(BuildEnemy, Vector3(radius * std::cos(angle), 0.1f, radius * std::sin(angle)), IdentityRotation());
  }
  Tick(warmUpFrames);
}

// The object store grown for that many enemies at once: a crowd made and removed. The bot's
// powers kill a whole crowd at a time while the spawner refills it, so the store's peak is twice
// the crowd; play reaches it within some minutes, and the count would otherwise show its growth.
inline void GrowStoreFor(int enemies) {
  std::vector<GameObject*> made;
  for (int i = 0; i < enemies; ++i) made.push_back(Instantiate(BuildEnemy, Vector3(0, -100, static_cast<float>(i)), IdentityRotation()));
  Tick(1);
  for (GameObject* enemy : made) Destroy(enemy);
  Tick(1);
}

// The city's spawner keeps that many enemies about instead of the rank's few: a slot each on the
// city's rings, and every rank lets them all out. Killed ones are replaced at the next spawn pass,
// as the game replaces its own.
inline void KeepAbout(int enemies) {
  GrowStoreFor(2 * enemies);
  Scene* city = SceneManager::GetActiveScene();
  GameObject* holder = city->Find("NavMeshTrigger");
  auto* spawner = holder != nullptr ? holder->GetComponent<NavMeshTrigger>() : nullptr;
  if (spawner == nullptr) return;
  SetEnemySlots(*city, *spawner, enemies, 8, 12);
  if (spawner->pressure) {
    for (FightDifficulty& row : spawner->pressure->byRank) row.enemiesAround = enemies;
  }
}
}  // namespace populated_city
