/*
 * Keeps a fixed list of slots filled with characters. Start sizes the list and makes a first pass;
 * after that Update looks for empty slots and Fill chooses between the boss and an ordinary
 * character. Both go through Place, whose null result leaves the slot empty for the next frame's
 * try. Place and SpawnCharacter index their lists unchecked, so CanPopulate must pass first.
 */
#include "traffic/population_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/game_mode.h"
#include "core/power_progress.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {
enum Warning : std::uint32_t {
  kNoTemplates = 1u << 0,
  kNoSpots = 1u << 1,
  kNoBoss = 1u << 2,
  kBrokenTemplate = 1u << 3,
};
}  // namespace

void PopulationSystem::WarnOnce(std::uint32_t bit, const std::string& text) {
  if (warned_.First(bit)) Debug::LogWarning("PopulationSystem on " + gameObject()->Path() + ": " + text);
}

void PopulationSystem::Awake() { gameObject()->scene()->Provide(*this); }  // for the scene's own components


void PopulationSystem::Start() {
  // A negative size becomes 0 before the cast, which would otherwise wrap to a huge count. Sizing
  // comes before the check so that Update still has slots to retry.
  population.assign(static_cast<std::size_t>(std::max(populationSize, 0)), nullptr);
  if (!CanPopulate()) return;
  // Skips the boss test: kills already counted bring the boss only through a later Fill.
  for (std::size_t slot = 0; slot < population.size(); ++slot) SpawnCharacter(slot);
}

bool PopulationSystem::CanPopulate() {
  if (characterTemplates.empty()) {
    WarnOnce(kNoTemplates, "characterTemplates is empty; the city has no population");
    return false;
  }
  if (WaypointCoordinates.empty()) {
    WarnOnce(kNoSpots, "WaypointCoordinates is empty; the city's characters have nowhere to stand");
    return false;
  }
  return true;
}

void PopulationSystem::Update() {
  for (std::size_t slot = 0; slot < population.size(); ++slot) {
    if (!population[slot]) Fill(slot);
  }
}

void PopulationSystem::Fill(std::size_t slot) {
  if (!CanPopulate()) return;
  if (!BossIsDue()) {
    SpawnCharacter(slot);
    return;
  }
  GameObject* boss = Place(BossCharacter);
  population[slot] = boss;
  if (boss == nullptr) return;  // reported; the slot is tried again next frame
  Debug::Log("SpawnEnemy : " + boss->name());
  if (EventTrace::isOpen()) EventTrace::Emit("spawn", {{"object", boss->Path()}, {"kind", "boss"}, {"slot", slot}});
  // Only a placed boss resets the count, so a failed one stays due. Without the reset, the next
  // empty slot would get another boss.
  if (PowerProgress* progress = Service<PowerProgress>()) progress->ResetKillsTowardNextPower();
}

void PopulationSystem::SpawnCharacter(std::size_t slot) {
  const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(characterTemplates.size())));
  GameObject* made = Place(characterTemplates[pick]);
  population[slot] = made;
  if (made != nullptr && EventTrace::isOpen()) EventTrace::Emit("spawn", {{"object", made->Path()}, {"kind", "character"}, {"slot", slot}});
}

bool PopulationSystem::BossIsDue() {
  const PowerProgress* progress = Service<PowerProgress>();
  // At 3 kills the test 3 <= 3 still refuses; the fourth makes the boss due.
  if (progress == nullptr || !GameMode::Is(GameMode::Mode::Story) || progress->KillsTowardNextPower() <= kKillsBeforeBoss) return false;
  if (BossCharacter) return true;
  WarnOnce(kNoBoss, "BossCharacter is not set; an ordinary character comes instead");
  return false;
}

GameObject* PopulationSystem::Place(const Template& chosen) {
  const Vector3& spot = WaypointCoordinates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(WaypointCoordinates.size())))];
  const float heading = Random::Range(0.0f, 360.0f);
  GameObject* made = chosen ? Instantiate(chosen, spot, Euler({0, heading, 0})) : nullptr;
  // The boss shares this warning bit, so only the first failure of either kind is logged.
  if (made == nullptr) WarnOnce(kBrokenTemplate, "a character template builds no object; that slot stays empty for now");
  return made;
}
