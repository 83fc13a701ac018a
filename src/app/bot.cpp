#include "app/bot.h"

#include <cmath>
#include <limits>

#include "content/scene_paths.h"
#include "enemies/enemy_ai.h"
#include "frontend/loading_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"

namespace {
constexpr double kThinkSeconds = 1.5;   // between two presses of the screen's buttons
constexpr double kStrikeSeconds = 0.5;  // between two melee strikes
constexpr float kReach = 2.1f;          // metres: close enough to strike (the melee reaches 2.2)
constexpr float kRocketRange = 15;      // metres: worth a rocket
constexpr double kRocketSeconds = 8;    // a player saves the rocket for now and then

// The nearest enemy that is still alive, or none.
GameObject* NearestEnemy(const Vector3& from, float& distance) {
  GameObject* nearest = nullptr;
  distance = std::numeric_limits<float>::infinity();
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    if (object->tag != "Enemy" || !object->activeInHierarchy() || object->destroying()) continue;
    auto* ai = object->GetComponent<EnemyAI>();
    if (ai == nullptr || ai->isDead) continue;
    const float d = glm::length(object->transform()->position() - from);
    if (d < distance) {
      distance = d;
      nearest = object.get();
    }
  }
  return nearest;
}
}  // namespace

void Bot::Act(double unscaledTime) {
  Scene* scene = SceneManager::GetActiveScene();
  if (scene == nullptr) return;
  if (scene->name() != scene_) {  // a new screen: look at it first
    scene_ = scene->name();
    nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  Input::move = Vector2(0, 0);
  if (unscaledTime < nextActionAt_ || LoadingScreenUp()) return;
  if (AcceptPolicy()) {
    nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  if (scene_ == paths::kModeSelection) {
    if (PressFirstVisible({paths::kOpenWorldModeButton})) nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  if (PressFirstVisible(paths::kPopUpCloseButtons)) {
    nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  Fight(unscaledTime);
}

// A new player reads the privacy policy's panel and accepts it.
bool Bot::AcceptPolicy() { return scene_ == paths::kSplash && Press(paths::kPolicyAcceptButton); }

// Walks at the nearest enemy and strikes it in reach; the rocket when it is there and worth it.
bool Bot::Fight(double unscaledTime) {
  PlayerController* player = PlayerController::instance.get();
  if (player == nullptr || !player->gameObject()->activeInHierarchy()) return false;
  float distance = 0;
  GameObject* enemy = NearestEnemy(player->transform()->position(), distance);
  if (enemy == nullptr) return false;
  WalkToward(*player->gameObject(), *enemy);
  if (unscaledTime < nextStrikeAt_) return true;
  if (unscaledTime >= nextRocketAt_ && distance < kRocketRange && player->RocketButton &&
      player->RocketButton->activeInHierarchy() && Press(paths::kRocketButton)) {
    nextStrikeAt_ = unscaledTime + kThinkSeconds;
    nextRocketAt_ = unscaledTime + kRocketSeconds;
  } else if (distance < kReach) {
    Press(paths::kAttackButton);
    nextStrikeAt_ = unscaledTime + kStrikeSeconds;
  }
  return true;
}

// The move stick is camera-relative: turn the way to the enemy into the camera's frame.
void Bot::WalkToward(const GameObject& player, const GameObject& enemy) const {
  Vector3 way = enemy.transform()->position() - player.transform()->position();
  way.y = 0;
  if (glm::length(way) < 0.5f) return;
  way = glm::normalize(way);
  Vector3 forward = Vec3::forward;
  if (Camera* camera = Camera::main()) forward = camera->transform()->forward();
  forward.y = 0;
  forward = glm::length(forward) < 1e-4f ? Vec3::forward : glm::normalize(forward);
  const Vector3 right = glm::cross(Vec3::up, forward);
  Input::move = Vector2(glm::dot(way, right), glm::dot(way, forward));
}

// The loading panel covers the whole screen: nothing under it can be touched until the next scene.
bool Bot::LoadingScreenUp() const {
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    auto* loader = object->GetComponent<LoadingScript>();
    if (loader != nullptr && loader->isActiveAndEnabled() && loader->loadingScreen && loader->loadingScreen->activeInHierarchy())
      return true;
  }
  return false;
}

bool Bot::PressFirstVisible(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    if (Press(path)) return true;
  }
  return false;
}

bool Bot::Press(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  if (object == nullptr || !object->activeInHierarchy()) return false;
  auto* button = object->GetComponent<Button>();
  if (button == nullptr || !button->CanPress()) return false;
  Debug::Log("Bot presses " + path);
  return button->Press();
}
