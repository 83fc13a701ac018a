// The novice: plays a fight as a new person does. It knows only the enemies the main camera
// shows, notices a new one or a raised arm 0.35 s late, presses at most three times a second,
// turns the camera with the look stick as a thumb does, walks at the nearest enemy it sees,
// strikes it in reach, dodges a blow it sees coming, holds the laser on one in front, and jumps
// when it is stuck. It is the measure of the fight's difficulty (README: the novice's figures).
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot.h"
#include "content/scene_paths.h"
#include "enemies/enemy_ai.h"
#include "gameplay/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"

namespace {
constexpr double kReactionSeconds = 0.35;  // from seeing a thing to acting on it
constexpr double kPressSeconds = 1.0 / 3;  // three presses a second at most
constexpr float kSightMetres = 50;         // farther than this a figure is a few pixels
constexpr float kStrikeMetres = 2.0f;      // the melee reaches 2.2: a person strikes a little short of it
constexpr float kDodgeMetres = 3.0f;       // a raised arm this near is worth a dodge
constexpr float kLaserMetres = 9;
constexpr float kLaserDegrees = 15;
constexpr double kLaserHoldSeconds = 2.5;
constexpr float kSearchLook = 0.5f;        // the look stick while no enemy is on screen: a slow pan
constexpr double kStuckSeconds = 1.5;      // walking this long without getting anywhere: jump
}  // namespace

// What a person sees: an enemy's body in the main camera's view, near enough to make out; and
// whether one of those near at hand has its arm raised.
GameObject* Bot::NearestOnScreen(const Vector3& from, float& distance, bool& blowComing) {
  blowComing = false;
  distance = std::numeric_limits<float>::infinity();
  const Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  const Camera::Frustum view = camera->ViewFrustum();
  GameObject* nearest = nullptr;
  for (const Ref<EnemyAI>& enemy : lookups_.Enemies(*SceneManager::GetActiveScene())) {
    EnemyAI* ai = enemy.get();
    if (ai == nullptr || ai->isDead) continue;
    GameObject* object = ai->gameObject();
    if (!object->activeInHierarchy() || object->destroying()) continue;
    const Vector3 at = object->transform()->position();
    const float d = glm::length(at - from);
    if (d > kSightMetres || !view.Contains(at + Vector3(-0.4f, 0, -0.4f), at + Vector3(0.4f, 1.8f, 0.4f))) continue;
    if (ai->isWindingUp() && d < kDodgeMetres) blowComing = true;
    if (d >= distance) continue;
    distance = d;
    nearest = object;
  }
  return nearest;
}

// Each press costs the thumb a third of a second.
bool Bot::NovicePress(double unscaledTime, const std::string& path) {
  if (unscaledTime < nextPressAt_) return false;
  if (!Press(path)) return false;
  nextPressAt_ = unscaledTime + kPressSeconds;
  return true;
}

// Pressed on an enemy in front, let go after a while or once it is out of the beam; both are presses.
void Bot::NoviceLaser(double unscaledTime, float distance, float angle) {
  GameManager* gm = SceneManager::ActiveService<GameManager>();
  if (gm == nullptr || !gm->Laserbtn || unscaledTime < nextPressAt_) return;
  const bool holding = laserSince_ >= 0;
  const bool wanted = distance < kLaserMetres && std::abs(angle) < kLaserDegrees;
  if (holding && (!wanted || unscaledTime - laserSince_ > kLaserHoldSeconds)) {
    HoldLaser(false);
    nextPressAt_ = unscaledTime + kPressSeconds;
  } else if (!holding && wanted && Reachable(gm->Laserbtn.get())) {
    HoldLaser(true);
    laserSince_ = unscaledTime;
    nextPressAt_ = unscaledTime + kPressSeconds;
  }
}

// A person walking into a kerb or a bench hops over it.
void Bot::NoviceUnstick(double unscaledTime, const Vector3& at) {
  if (glm::length(at - lastSpot_) > 0.5f) {
    lastSpot_ = at;
    lastSpotAt_ = unscaledTime;
  } else if (unscaledTime - lastSpotAt_ > kStuckSeconds && NovicePress(unscaledTime, paths::kJumpButton)) {
    lastSpotAt_ = unscaledTime;
  }
}

bool Bot::FightAsNovice(double unscaledTime, PlayerController& player) {
  const Vector3 from = player.transform()->position();
  float distance = 0;
  bool blowComing = false;
  GameObject* onScreen = NearestOnScreen(from, distance, blowComing);
  if (onScreen != seen_) {
    seen_ = onScreen;
    seenSince_ = unscaledTime;
  }
  if (unscaledTime - seenSince_ >= kReactionSeconds) noticed_ = seen_;
  if (onScreen == nullptr || onScreen != noticed_) {
    Input::SetLook(Vector2(onScreen == nullptr ? kSearchLook : 0.0f, 0));  // looks round for the fight
    windUpSeenAt_ = -1;
    return onScreen != nullptr;
  }
  const Vector3 target = onScreen->transform()->position();
  const float angle = AngleFromCamera(from, target);
  Input::SetLook(Vector2(std::clamp(angle / 45.0f, -0.7f, 0.7f), 0));
  if (!blowComing) {
    windUpSeenAt_ = -1;
  } else if (windUpSeenAt_ < 0) {
    windUpSeenAt_ = unscaledTime;
  }
  if (windUpSeenAt_ >= 0 && unscaledTime - windUpSeenAt_ >= kReactionSeconds && NovicePress(unscaledTime, paths::kDodgeButton)) {
    windUpSeenAt_ = -1;
    return true;
  }
  NoviceLaser(unscaledTime, distance, angle);
  if (distance < kStrikeMetres) {
    NovicePress(unscaledTime, paths::kAttackButton);
    return true;
  }
  WalkToward(*player.gameObject(), target);
  NoviceUnstick(unscaledTime, from);
  return true;
}
