/*
 * Picks, each frame, the nearest living boss that is fighting and mirrors its health on the bar.
 * InTheFight() chooses; Show() draws and remembers what it drew for the next comparison.
 */
#include "gameplay/boss_bar.h"

#include <cmath>
#include <limits>
#include <string>

#include "enemies/boss.h"
#include "enemies/enemy_ai.h"
#include "platform/engine/transform.h"
#include "player/player_controller.h"

const Boss* BossBar::InTheFight() const {
  const PlayerController* player = Service<PlayerController>();
  if (player == nullptr || !player->gameObject()->activeInHierarchy()) return nullptr;
  const Vector3 hero = player->transform()->position();
  const Boss* nearest = nullptr;
  // Infinity lets the first fighting boss win at any distance; on a tie the earlier one in the
  // list stays.
  float best = std::numeric_limits<float>::infinity();
  for (const Boss* boss : Boss::all()) {
    const EnemyAI* ai = boss->ai();
    if (ai == nullptr || ai->isDead || !boss->gameObject()->activeInHierarchy()) continue;
    const bool fighting = ai->isChasing() || ai->isCircling() || ai->isAttacking() || ai->currentHealth < static_cast<float>(ai->maxHealth);
    if (!fighting) continue;
    const float distance = glm::distance(boss->transform()->position(), hero);
    if (distance < best) {
      best = distance;
      nearest = boss;
    }
  }
  return nearest;
}

void BossBar::Show(const Boss* boss) {
  if (bar && bar->activeSelf() != (boss != nullptr)) bar->SetActive(boss != nullptr);
  if (boss == nullptr) {
    // Forgetting the boss makes the next one count as new, so both labels are written again.
    shown_ = nullptr;
    return;
  }
  if (boss != shown_ && BossName) BossName->SetText(boss->bossName);
  const EnemyAI* ai = boss->ai();
  // Rounded up, so a boss with 0.3 health left reads 1 and not 0.
  const int health = static_cast<int>(std::ceil(ai->currentHealth));
  if ((boss != shown_ || health != shownHealth_) && BossHealth) BossHealth->SetText(std::to_string(health) + " / " + std::to_string(ai->maxHealth));
  if (healthFill) healthFill->SetFillAmount(ai->currentHealth / static_cast<float>(ai->maxHealth));
  shown_ = boss;
  shownHealth_ = health;
}

void BossBar::Update() { Show(InTheFight()); }
