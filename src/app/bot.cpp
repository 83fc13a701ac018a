#include "app/bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/scene_paths.h"
#include "core/powers.h"
#include "enemies/enemy_ai.h"
#include "frontend/loading_script.h"
#include "gameplay/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"

namespace {
constexpr double kThinkSeconds = 1.5;   // between two presses of the screen's buttons
constexpr double kStrikeSeconds = 0.5;  // between two melee strikes
constexpr float kReach = 2.1f;          // metres: close enough to strike (the melee reaches 2.2)
constexpr float kRocketRange = 15;      // metres: worth a rocket
constexpr double kRocketSeconds = 8;    // a player saves the rocket for now and then
constexpr float kLaserRange = 9;        // metres: the beam's volume reaches about this far
constexpr double kLaserHoldSeconds = 2.5;
constexpr float kInFrontDegrees = 20;
constexpr float kPowerRange = 6;        // metres: Hulk and tears pay off in the thick of it
constexpr double kPowerSeconds = 45;
constexpr float kHookRange = 20;        // metres: farther than this, the hook gets there faster
constexpr double kHookSeconds = 30;
constexpr float kQuietMetres = 12;     // no enemy nearer than this: time for a car
constexpr float kReplanDistance = 0.5f;  // metres the target moves before the route is planned again
constexpr float kOffRouteDistance = 2;   // metres off the route that make it useless
constexpr Vector2 kScreenSize{1280, 720};  // the screen the bot looks at

// The nearest enemy that is still alive, or none.
GameObject* NearestEnemy(const std::vector<Ref<EnemyAI>>& enemies, const Vector3& from, float& distance) {
  GameObject* nearest = nullptr;
  distance = std::numeric_limits<float>::infinity();
  for (const Ref<EnemyAI>& enemy : enemies) {
    EnemyAI* ai = enemy.get();
    if (ai == nullptr || ai->isDead) continue;
    GameObject* object = ai->gameObject();
    if (!object->activeInHierarchy() || object->destroying()) continue;
    const float d = glm::length(object->transform()->position() - from);
    if (d < distance) {
      distance = d;
      nearest = object;
    }
  }
  return nearest;
}

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return glm::length(v) < 1e-4f ? Vec3::forward : glm::normalize(v);
}

Vector3 CameraForward() {
  Camera* camera = Camera::main();
  return Flat(camera ? camera->transform()->forward() : Vec3::forward);
}

}  // namespace

const char* Bot::SkillName(BotSkill skill) { return skill == BotSkill::Novice ? "novice" : "expert"; }

void Bot::Act(double unscaledTime) {
  Scene* scene = SceneManager::GetActiveScene();
  if (scene == nullptr) return;
  Input::SetMove(Vector2(0, 0));
  Input::SetLook(Vector2(0, 0));
  if (scene->name() != scene_) {  // a new screen: look at it first
    scene_ = scene->name();
    sceneSince_ = unscaledTime;
    nextActionAt_ = unscaledTime + kThinkSeconds;
    laserSince_ = -1;
    routePlanned_ = false;
    return;
  }
  if (LoadingScreenUp()) return;
  if (unscaledTime >= nextActionAt_ && ActOnScreen(unscaledTime)) {
    nextActionAt_ = unscaledTime + kThinkSeconds;
    return;
  }
  PlayerController* player = SceneManager::ActiveService<PlayerController>();
  if (player == nullptr || !player->gameObject()->activeInHierarchy()) return;  // in the drop vehicle, or failed
  float enemyDistance = 0;
  NearestEnemy(lookups_.Enemies(*scene), player->transform()->position(), enemyDistance);
  // A pick-up is worth more than any enemy, except one at hand: walking on into it gets the hero
  // pinned between the blows.
  GameManager* gm = SceneManager::ActiveService<GameManager>();
  if (gm != nullptr && enemyDistance >= kReach && CollectPickUp(*gm, *player->gameObject())) return;
  if (PlayShortMode(*player->gameObject())) return;
  // An enemy at hand is fought first; the cars are for a quiet moment.
  if (skill_ == BotSkill::Novice) {
    if (!FightAsNovice(unscaledTime, *player)) HoldLaser(false);
    return;
  }
  if (enemyDistance > kQuietMetres && BurnCar(unscaledTime, *player)) return;
  if (!Fight(unscaledTime, *player)) HoldLaser(false);
}

bool Bot::ActOnScreen(double unscaledTime) {
  if (scene_ == paths::kSplash) return Press(paths::kPolicyAcceptButton);  // read, and accepted
  if (scene_ == paths::kMainMenu) return ActInMenu();
  if (scene_ == paths::kCharacterSelection) return ActInGarage();
  if (scene_ == paths::kModeSelection) return PressNextMode();
  // A pop-up that has just come up is read before it is closed.
  const std::string* closer = FirstPressable(paths::kPopUpCloseButtons);
  if (closer == nullptr) {
    popUpSeen_ = nullptr;
    return LeaveOpenWorld(unscaledTime);
  }
  if (closer != popUpSeen_) {
    popUpSeen_ = closer;
    popUpSeenAt_ = unscaledTime;
    HoldLaser(false);
    return false;
  }
  if (unscaledTime - popUpSeenAt_ < kThinkSeconds) return false;
  popUpSeen_ = nullptr;
  return Press(*closer);
}

// A pick-up that has appeared is worth more than any enemy: walk to it.
bool Bot::CollectPickUp(const GameManager& gm, const GameObject& player) {
  for (std::size_t i = 0; i < powers::kPowers.size(); ++i) {
    const Ref<GameObject>& pickUp = gm.PowerPickUp(static_cast<int>(i));
    if (pickUp && pickUp->activeInHierarchy() && !pickUp->destroying()) {
      HoldLaser(false);
      WalkToward(player, pickUp->transform()->position());
      return true;
    }
  }
  return false;
}

// Walks at the nearest enemy with the camera on it and uses what it has.
bool Bot::Fight(double unscaledTime, PlayerController& player) {
  const Vector3 from = player.transform()->position();
  float distance = 0;
  GameObject* enemy = NearestEnemy(lookups_.Enemies(*SceneManager::GetActiveScene()), from, distance);
  if (enemy == nullptr) return false;
  const Vector3 target = enemy->transform()->position();
  const float angle = AngleFromCamera(from, target);
  Input::SetLook(Vector2(std::clamp(angle / 30.0f, -1.0f, 1.0f), 0));
  WalkToward(*player.gameObject(), target);
  UsePowers(unscaledTime, distance, std::abs(angle) < kInFrontDegrees);
  if (unscaledTime < nextStrikeAt_) return true;
  if (unscaledTime >= nextRocketAt_ && distance < kRocketRange && player.RocketButton &&
      player.RocketButton->activeInHierarchy() && Press(paths::kRocketButton)) {
    nextStrikeAt_ = unscaledTime + kThinkSeconds;
    nextRocketAt_ = unscaledTime + kRocketSeconds;
  } else if (distance < kReach) {
    Press(paths::kAttackButton);
    nextStrikeAt_ = unscaledTime + kStrikeSeconds;
  }
  return true;
}

void Bot::UsePowers(double unscaledTime, float distance, bool inFront) {
  GameManager* gm = SceneManager::ActiveService<GameManager>();
  if (gm == nullptr) return;
  if (laserSince_ >= 0 && (unscaledTime - laserSince_ > kLaserHoldSeconds || distance > kLaserRange + 3)) {
    HoldLaser(false);
  } else if (laserSince_ < 0 && inFront && distance < kLaserRange && Reachable(gm->Laserbtn.get())) {
    HoldLaser(true);
    laserSince_ = unscaledTime;
  }
  if (unscaledTime >= nextHookAt_ && distance > kHookRange && inFront && Reachable(gm->GrapplingBtn.get())) {
    if (Debug::InfoHeard()) Debug::Log(std::string("Bot (") + SkillName(skill_) + ") presses " + gm->GrapplingBtn->Path());
    gm->GrapplingBtn->GetComponent<Button>()->Press();
    nextHookAt_ = unscaledTime + kHookSeconds;
  }
  if (unscaledTime < nextPowerAt_ || distance > kPowerRange) return;
  for (const Ref<GameObject>* power : {&gm->Hulkbtn, &gm->Tearsbtn}) {
    if (Button* button = Reachable(power->get())) {
      if (Debug::InfoHeard()) Debug::Log(std::string("Bot (") + SkillName(skill_) + ") presses " + (*power)->Path());
      button->Press();
      nextPowerAt_ = unscaledTime + kPowerSeconds;
      return;
    }
  }
}

void Bot::HoldLaser(bool hold) {
  GameManager* gm = SceneManager::ActiveService<GameManager>();
  if (!hold) laserSince_ = -1;
  if (gm == nullptr || !gm->Laserbtn) return;
  Button* button = gm->Laserbtn->GetComponent<Button>();
  if (button == nullptr || hold == gm->powers.powerSet.fireNow) return;
  if (hold) {
    if (Reachable(gm->Laserbtn.get())) button->PointerDown();
  } else {
    button->PointerUp();
  }
}

// Along the walkable route, as the route guide shows it, so buildings are walked around; the
// move stick is camera-relative, so the way is turned into the camera's frame.
void Bot::WalkToward(const GameObject& player, const Vector3& target) {
  const Vector3 from = player.transform()->position();
  Vector3 way = NextWaypoint(from, target) - from;
  way.y = 0;
  if (glm::length(way) < 0.5f) return;
  way = glm::normalize(way);
  const Vector3 forward = CameraForward();
  const Vector3 right = glm::cross(Vec3::up, forward);
  Input::SetMove(Vector2(glm::dot(way, right), glm::dot(way, forward)));
}

// The route is planned again only when the target has moved or the player has left it (thrown,
// hooked); otherwise the player walks on from corner to corner. Where the route ends short of the
// target (a roof, say), straight on: over the edge.
Vector3 Bot::NextWaypoint(const Vector3& from, const Vector3& target) {
  const bool targetMoved = !routePlanned_ || glm::distance(target, routeTarget_) > kReplanDistance;
  if (targetMoved || OffRoute(from)) {
    routePlanned_ = NavMesh::CalculatePath(from, target, route_);
    routeTarget_ = target;
    routeCorner_ = 1;
  }
  if (!routePlanned_) return target;
  while (routeCorner_ < route_.corners.size() && glm::length(route_.corners[routeCorner_] - from) <= 1.0f) ++routeCorner_;
  return routeCorner_ < route_.corners.size() ? route_.corners[routeCorner_] : target;
}

// Farther from the stretch being walked than a stride or two.
bool Bot::OffRoute(const Vector3& from) const {
  if (!routePlanned_ || routeCorner_ == 0 || routeCorner_ >= route_.corners.size()) return false;
  const Vector3 a = route_.corners[routeCorner_ - 1];
  const Vector3 ab = route_.corners[routeCorner_] - a;
  const float t = std::clamp(glm::dot(from - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(from - (a + ab * t)) > kOffRouteDistance;
}

float Bot::AngleFromCamera(const Vector3& from, const Vector3& target) {
  const Vector3 forward = CameraForward();
  const Vector3 way = Flat(target - from);
  const float sine = glm::dot(glm::cross(forward, way), Vec3::up);
  return glm::degrees(std::atan2(sine, glm::dot(forward, way)));
}

// The loading panel covers the whole screen: nothing under it can be touched until the next scene.
bool Bot::LoadingScreenUp() {
  for (const Ref<LoadingScript>& loader : lookups_.Loaders(*SceneManager::GetActiveScene())) {
    if (loader && loader->isActiveAndEnabled() && loader->loadingScreen && loader->loadingScreen->activeInHierarchy())
      return true;
  }
  return false;
}

const std::string* Bot::FirstPressable(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    if (Reachable(GameObject::Find(path)) != nullptr) return &path;
  }
  return nullptr;
}

Button* Bot::Reachable(const GameObject* object) {
  Button* button = Button::Pressable(object);
  if (button == nullptr) return nullptr;
  if (screenFrame_ != Time::frameCount) {  // laid out once a frame, and only when a press is weighed
    screen_.Collect(kScreenSize);
    screenFrame_ = Time::frameCount;
  }
  return screen_.Reaches(*button) ? button : nullptr;
}

bool Bot::Press(const std::string& path) {
  Button* button = Reachable(GameObject::Find(path));
  if (button == nullptr) return false;
  if (Debug::LogEnabled()) Debug::Log(std::string("Bot (") + SkillName(skill_) + ") presses " + path);  // twice a second in a fight: no line, no allocation
  return button->Press();
}
