#include "app/fight_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <imgui.h>

#include "content/screen_layout.h"
#include "core/game_mode.h"
#include "enemies/enemy_ai.h"
#include "modes/target_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/screen/ui_layout.h"
#include "player/player_controller.h"

namespace {
constexpr float kHeadHeight = 2.1f;      // metres above the feet where a bar floats
constexpr double kNumberSeconds = 0.9;   // how long a damage number rises
constexpr double kSwingSeconds = 0.2;    // how long the swing's arc shows
constexpr double kFlashSeconds = 0.15;   // how long a hit enemy's bar flashes
constexpr float kBarReach = 30;          // metres from the hero within which enemies show their bars
constexpr float kAttackerReach = 8;      // metres: a wind-up off the screen this near gets an arrow
constexpr ImU32 kWarning = IM_COL32(255, 190, 40, 255);      // a raised arm, on its bar and its arrow
constexpr ImU32 kTargetColour = IM_COL32(80, 220, 255, 255); // the target hunt's markers

// The point on the screen, or none behind the camera.
std::optional<ImVec2> ToScreen(const glm::mat4& viewProjection, Vector2 size, const Vector3& at) {
  const glm::vec4 clip = viewProjection * glm::vec4(at, 1);
  // This has to come before the division: w near zero would blow the result up, and a negative w
  // would mirror a point behind the camera onto the screen.
  if (clip.w <= 0.1f) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // The margin beyond 1 keeps a bar whose centre is just off the screen but whose edge still
  // shows.
  if (ndc.x < -1.2f || ndc.x > 1.2f || ndc.y < -1.2f || ndc.y > 1.2f) return std::nullopt;
  // Screen y grows downward while ndc y grows upward, hence the flip: on 1280 by 720, ndc (0.5,
  // 0.5) lands at (960, 180).
  return ImVec2((ndc.x + 1) * 0.5f * size.x, (1 - ndc.y) * 0.5f * size.y);
}

void Bar(ImDrawList* draw, ImVec2 centre, float width, float height, float share, ImU32 fill) {
  const ImVec2 from(centre.x - width / 2, centre.y - height / 2), to(centre.x + width / 2, centre.y + height / 2);
  draw->AddRectFilled(from, to, IM_COL32(20, 20, 20, 200), 3);
  draw->AddRectFilled(from, ImVec2(from.x + width * std::clamp(share, 0.0f, 1.0f), to.y), fill, 3);
}

// Whether a point is on the screen, with a small margin inside its edges.
bool OnScreen(const glm::mat4& viewProjection, const Vector3& at) {
  const glm::vec4 clip = viewProjection * glm::vec4(at, 1);
  if (clip.w <= 0.1f) return false;
  return std::abs(clip.x / clip.w) < 0.95f && std::abs(clip.y / clip.w) < 0.95f;
}

// An arrow just inside the screen's edge pointing the way to a point off it (behind the camera
// too: the way the player turns to face it).
void EdgeArrow(ImDrawList* draw, const glm::mat4& viewProjection, Vector2 size, const Vector3& at, ImU32 colour) {
  const glm::vec4 clip = viewProjection * glm::vec4(at, 1);
  const float w = std::max(std::abs(clip.w), 1e-3f);
  ImVec2 way(clip.x / w * size.x / 2, -clip.y / w * size.y / 2);
  const float length = std::hypot(way.x, way.y);
  if (length < 1e-3f) return;
  way = ImVec2(way.x / length, way.y / length);
  constexpr float kInset = 56, kArrow = 22;
  const float reach = std::min((size.x / 2 - kInset) / std::max(std::abs(way.x), 1e-3f), (size.y / 2 - kInset) / std::max(std::abs(way.y), 1e-3f));
  const ImVec2 tip(size.x / 2 + way.x * reach, size.y / 2 + way.y * reach);
  const ImVec2 back(tip.x - way.x * kArrow * 1.6f, tip.y - way.y * kArrow * 1.6f);
  const ImVec2 side(-way.y * kArrow, way.x * kArrow);
  draw->AddTriangleFilled(tip, ImVec2(back.x + side.x, back.y + side.y), ImVec2(back.x - side.x, back.y - side.y), colour);
  draw->AddTriangle(tip, ImVec2(back.x + side.x, back.y + side.y), ImVec2(back.x - side.x, back.y - side.y), IM_COL32(0, 0, 0, 200), 2);
}

// In the target hunt, while its countdown runs, every enemy counts.
bool HuntRunning() {
  const auto* hunt = SceneManager::ActiveService<ManageTargets::Tavio::TargetManager>();
  return GameMode::Is(GameMode::Mode::Target) && hunt != nullptr && hunt->timer;
}

// The hunt's mark over a target's head: a pointer down at it.
void TargetMarker(ImDrawList* draw, ImVec2 at) {
  draw->AddTriangleFilled(ImVec2(at.x - 12, at.y - 16), ImVec2(at.x + 12, at.y - 16), ImVec2(at.x, at.y), kTargetColour);
  draw->AddTriangle(ImVec2(at.x - 12, at.y - 16), ImVec2(at.x + 12, at.y - 16), ImVec2(at.x, at.y), IM_COL32(0, 0, 0, 200), 2);
}

void CentredText(ImDrawList* draw, ImVec2 centre, float size, ImU32 colour, const char* text) {
  const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, text);
  draw->AddText(ImGui::GetFont(), size, ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2), colour, text);
}
}  // namespace

void FightOverlay::Draw(const glm::mat4& viewProjection, Vector2 size, double now) {
  if (SceneManager::GetActiveScene() == nullptr) return;
  DrawEnemies(viewProjection, size, now);
  DrawHero(viewProjection, size, now);
  DrawNumbers(viewProjection, size, now);
}

// Called once per frame for each tracked health. The first sight only stores a baseline, so a
// character that appears already hurt or dead causes no number and no sound. Healing just raises
// the baseline.
void FightOverlay::NoteHealth(const vHealthController& health, const Vector3& head, double now) {
  auto [it, added] = seen_.emplace(&health, Seen{health.currentHealth, -1, health.isDead});
  Seen& seen = it->second;
  if (!added && health.currentHealth < seen.health - 0.5f) {
    // The added 0.5 rounds to the nearest whole: from 100 to 87.4 is a loss of 12.6, shown as 13.
    // The threshold above means the amount is at least 1.
    numbers_.push_back({head, static_cast<int>(seen.health - health.currentHealth + 0.5f), now});
    seen.hitAt = now;
    // A killing blow still gets its number, but the death sound takes the place of the hit sound.
    if (onSound && !health.isDead) onSound("hit");
  }
  if (!added && health.isDead && !seen.dead && onSound) onSound("death");
  seen.health = health.currentHealth;
  seen.dead = health.isDead;
}

void FightOverlay::DrawEnemies(const glm::mat4& viewProjection, Vector2 size, double now) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  std::unordered_map<const vHealthController*, float> present;
  // Bars only over the fight at hand: seen from the drop vehicle, or across the city, they clutter.
  const PlayerController* player = SceneManager::ActiveService<PlayerController>();
  const bool onFoot = player != nullptr && player->gameObject()->activeInHierarchy();
  const Vector3 hero = onFoot ? player->transform()->position() : Vector3(0);
  const bool hunt = onFoot && HuntRunning();
  std::optional<Vector3> nearestTarget;  // the nearest target off the screen
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    if (object->tag != "Enemy" || !object->activeInHierarchy()) continue;
    const auto* ai = object->GetComponent<vControlAIMelee>();
    if (ai == nullptr) continue;
    const Vector3 head = object->transform()->position() + Vector3(0, kHeadHeight, 0);
    NoteHealth(*ai, head, now);
    present.emplace(ai, ai->currentHealth);
    if (ai->isDead || !onFoot) continue;
    const bool seen = OnScreen(viewProjection, head);
    if (hunt && !seen && (!nearestTarget || glm::length(head - hero) < glm::length(*nearestTarget - hero))) nearestTarget = head;
    // A blow on its way from off the screen: the way to turn.
    if (!seen && ai->isWindingUp() && glm::length(head - hero) < kAttackerReach) EdgeArrow(draw, viewProjection, size, head, kWarning);
    const auto at = ToScreen(viewProjection, size, head);
    if (!at) continue;
    if (hunt) TargetMarker(draw, ImVec2(at->x, at->y - 36));  // however far: a target is worth walking to
    if (glm::length(head - hero) > kBarReach) continue;
    const float share = ai->currentHealth / static_cast<float>(std::max(ai->maxHealth, 1));
    const bool flash = now - seen_[ai].hitAt < kFlashSeconds;
    const ImU32 colour = flash ? IM_COL32(255, 255, 255, 255) : ai->isWindingUp() ? kWarning : IM_COL32(220, 50, 40, 255);
    Bar(draw, *at, 54, 7, share, colour);
    if (ai->isWindingUp()) CentredText(draw, ImVec2(at->x, at->y - 16), 22, kWarning, "!");
  }
  if (nearestTarget) EdgeArrow(draw, viewProjection, size, *nearestTarget, kTargetColour);
  // Forget the enemies that are gone, keeping the hero's entry.
  std::erase_if(seen_, [&](const auto& entry) { return !present.count(entry.first) && entry.first != heroHealth_; });
}

void FightOverlay::DrawHero(const glm::mat4& viewProjection, Vector2 size, double now) {
  PlayerController* player = SceneManager::ActiveService<PlayerController>();
  if (player == nullptr || !player->gameObject()->activeInHierarchy()) return;
  const auto* health = player->gameObject()->GetComponent<vHealthController>();
  if (health == nullptr) return;
  heroHealth_ = health;
  const Vector3 feet = player->transform()->position();
  NoteHealth(*health, feet + Vector3(0, kHeadHeight, 0), now);
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const float share = health->currentHealth / static_cast<float>(std::max(health->maxHealth, 1));
  // Where the screens' table keeps its room: top centre, the kill panel on the left, the coins on the right.
  const UiPlacement* placement = UiLayout::Find(kHeroHealthBar);
  const Rect room = placement != nullptr ? UiLayout::ScreenRectOf(*placement, size) : Rect{size.x / 2 - 150, 25, 300, 22};
  const ImVec2 centre(room.x + room.width / 2, room.y + room.height / 2);
  Bar(draw, centre, room.width, room.height, share, share > 0.3f ? IM_COL32(60, 200, 90, 255) : IM_COL32(230, 70, 50, 255));
  char text[32];
  std::snprintf(text, sizeof text, "%.0f / %d", std::max(health->currentHealth, 0.0f), health->maxHealth);
  CentredText(draw, centre, 18, IM_COL32(255, 255, 255, 255), text);
  // The swing: an arc in front of the hero for a moment after each strike.
  const vMeleeCombatInput* melee = player->meleeCombatInput.get();
  if (melee == nullptr || melee->lastSwingTime() < 0 || Time::time - melee->lastSwingTime() > kSwingSeconds) return;
  const Vector3 forward = player->transform()->forward();
  const Vector3 right = glm::normalize(glm::cross(Vec3::up, forward));
  std::vector<ImVec2> arc;
  for (int i = -4; i <= 4; ++i) {
    const float angle = glm::radians(static_cast<float>(i) * melee->attackAngle / 4);
    const Vector3 point = feet + Vector3(0, 1.1f, 0) + (forward * std::cos(angle) + right * std::sin(angle)) * melee->attackReach;
    if (auto at = ToScreen(viewProjection, size, point)) arc.push_back(*at);
  }
  if (arc.size() > 1) draw->AddPolyline(arc.data(), static_cast<int>(arc.size()), IM_COL32(255, 255, 255, 230), 0, 5);
}

void FightOverlay::DrawNumbers(const glm::mat4& viewProjection, Vector2 size, double now) {
  // Removing old numbers first keeps age at 1 or below, so the alpha computed from it cannot go
  // negative.
  std::erase_if(numbers_, [now](const Number& n) { return now - n.shownAt > kNumberSeconds; });
  ImDrawList* draw = ImGui::GetBackgroundDrawList();  // under the screens, as the bars are
  for (const Number& n : numbers_) {
    const float age = static_cast<float>((now - n.shownAt) / kNumberSeconds);
    // The number climbs from 0.2 m to 1.2 m above the noted head position, which stays fixed even
    // if the character moves on.
    const auto at = ToScreen(viewProjection, size, n.at + Vector3(0, 0.2f + age, 0));
    if (!at) continue;
    char text[16];
    std::snprintf(text, sizeof text, "-%d", n.amount);
    // Fades to 30 percent, not to nothing: halfway, at 0.45 s, alpha is 165, and at the end 76.
    CentredText(draw, *at, 26, IM_COL32(255, 230, 90, static_cast<int>(255 * (1 - age * 0.7f))), text);
  }
}
