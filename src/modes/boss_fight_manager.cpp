/*
 * Runs a fight in which each usable spawn point gets a copy of one boss, chosen by the number of
 * stored wins. Start builds the bosses and corrects the goal for those that couldn't be made, then
 * a briefing stops time until it is closed. Kill events raise a count, and reaching the goal
 * starts the victory once and stores the win, which selects the boss of the next fight.
 */
#include "modes/boss_fight_manager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/game_constants.h"
#include "core/game_mode.h"
#include "core/level.h"
#include "core/power_progress.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "modes/level_pop_ups.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/prefs/player_prefs.h"

// Every death counts toward the goal while the boss fight is the mode being played.
void BossFightManager::Awake() {
  // The mode is tested at each kill, not when subscribing. The victim isn't checked, so any kill
  // that reaches this stage counts.
  kills_ = KillEvent::Subscribe(KillEvent::Stage::Goal, [this](const Kill&) {
    if (GameMode::Is(GameMode::Mode::BossFight)) TargetCount();
  });
}

void BossFightManager::OnDestroy() {
  // The subscription's callback holds this object, so it has to end with it.
  kills_.Cancel();
}

void BossFightManager::Start() {
  // Assumes every point yields a boss; spawning lowers both numbers for each one that fails. Level
  // and template count must be set before SpawnEnemies, which picks the boss from them.
  enemiesCount = targetsToKill = static_cast<int>(_spawnPoints.size());
  targetCount = 0;
  enemyTemplateCount = static_cast<int>(_enemiesToSpawn.size());
  levelNo = LevelFromWins(PlayerPrefs::GetInt(GameConstants::BossFightLevels));
  SpawnEnemies();
  StartCoroutine(HideGrapplingButton());
}

// The second remainder keeps a negative count in range: with five kinds, 7 wins give 2 and -1
// gives 4.
int BossFightManager::LevelFromWins(int wins) { return ((wins % kBossKinds) + kBossKinds) % kBossKinds; }

// Needs at least one template, since the fallback divides by their number; SpawnEnemies tests for
// an empty list first. Level 4 with three templates uses template 1.
int BossFightManager::TemplateIndex() const {
  if (levelNo < enemyTemplateCount) return levelNo;
  Debug::LogWarning("BossFightManager has " + std::to_string(enemyTemplateCount) + " boss templates, fewer than " +
                    std::to_string(kBossKinds) + "; level " + std::to_string(levelNo) + " uses template " +
                    std::to_string(levelNo % enemyTemplateCount) + ". Set one template per level in the scene");
  return levelNo % enemyTemplateCount;
}

float BossFightManager::ScaleAt(std::size_t point) const {
  if (point < _scaleValues.size()) return _scaleValues[point];
  Debug::LogWarning("BossFightManager has no _scaleValues entry for spawn point " + std::to_string(point) + "; the boss keeps scale 1");
  return 1.0f;
}

void BossFightManager::SpawnEnemies() {
  if (_enemiesToSpawn.empty()) {
    Debug::LogError("BossFightManager has no boss templates (_enemiesToSpawn); the arena stays empty");
    enemiesCount = targetsToKill = 0;
  } else {
    const Template& boss = _enemiesToSpawn[TemplateIndex()];
    if (_spawnPoints.empty()) {
      // One boss where the manager stands: the fight can still be won.
      Debug::LogError("BossFightManager has no _spawnPoints; one boss is placed at " + gameObject()->Path());
      // Set before SpawnAt, which takes one off again if the template builds nothing. The loop
      // below then has no points to visit.
      enemiesCount = targetsToKill = 1;
      SpawnAt(boss, transform()->position(), 1.0f, 0);
    }
    for (std::size_t i = 0; i < _spawnPoints.size(); ++i) {
      if (!_spawnPoints[i]) {
        Debug::LogWarning("BossFightManager: spawn point " + std::to_string(i) + " is missing; no boss there");
        // The goal must not include a boss that never appears: three points with one missing ask
        // for two kills. The index still advances, so scales and slots stay matched to their
        // points.
        targetsToKill -= 1;
    enemiesCount = targetsToKill;
        continue;
      }
      SpawnAt(boss, _spawnPoints[i]->position(), ScaleAt(i), i);
    }
  }
  ShowTargetsPanel();
}

void BossFightManager::SpawnAt(const Template& boss, const Vector3& position, float scale, std::size_t slot) {
  GameObject* made = Instantiate(boss, position, IdentityRotation());
  if (made == nullptr) {
    Debug::LogWarning("BossFightManager: boss template " + std::to_string(levelNo) + " builds no object");
    targetsToKill -= 1;
    enemiesCount = targetsToKill;
    return;
  }
  made->transform()->localScale = Vector3(scale);
  // Slots follow spawn point numbers, so a skipped point leaves a default entry rather than
  // shifting the later bosses.
  if (_enemiesObjectDataHold.size() <= slot) _enemiesObjectDataHold.resize(slot + 1);
  _enemiesObjectDataHold[slot] = made;
  if (EventTrace::isOpen()) EventTrace::Emit("spawn", {{"object", made->Path()}, {"kind", "boss"}});
}

void BossFightManager::ShowTargetsPanel() {
  // While the briefing has to wait, the callback is handed over to enter this method again, and
  // time and panel are left untouched.
  if (modes::BriefingWaits(*this, [this] { ShowTargetsPanel(); })) return;
  // Time stays stopped until HideTargetsPanel sets it back to 1, so whatever closes the briefing
  // has to go through that method.
  Time::SetTimeScale(0);
  if (_targetPanelText) _targetPanelText->SetText(modes::BriefingText(targetsToKill, "to complete level."));
  modes::ShowMREC(*this, "BossFightManager.ShowTargetsPanel");
  modes::OpenBriefing(_targetPanel, "BossFightManager has no _targetPanel; the fight starts without a briefing",
                      [this] { HideTargetsPanel(); });
}

void BossFightManager::HideTargetsPanel() {
  Time::SetTimeScale(1);
  Show(_targetPanel, false);
  Show(_grappleBtn, false);
  modes::HideMREC(*this, "BossFightManager.HideTargetsPanel");
}

Coroutine BossFightManager::HideGrapplingButton() {
  co_await Wait{0.5f};
  // Without a PowerProgress service the button is left as it is.
  if (PowerProgress* progress = Service<PowerProgress>()) progress->ShowPowerButton("grapplehook", false);
}

void BossFightManager::TargetCount() {
  targetCount += 1;
  // Later kills still raise the count, but won_ keeps them from starting a second victory. With a
  // goal of 2, the second kill wins and a third changes only the number.
  if (targetCount >= targetsToKill && !won_) ShowSuccess();
}

void BossFightManager::ShowSuccess() {
  // Set before anything else, so a kill counted during the victory can't store another win.
  won_ = true;
  modes::BeginVictory(*this, PlayerActiveAssetsToDisable);
  UpdateLevel();
  StartCoroutine(modes::VictorySequence(*this, _successPanel, "BossFightManager.ShowSuccess"));
  modes::ShowInterstitial(*this, "BossFightManager.ShowSuccess", "_Boss_Success");
}

// Each call counts as a win. The running fight keeps its levelNo; the new total is read at the
// next Start.
void BossFightManager::UpdateLevel() { PrefData::AddTo(GameConstants::BossFightLevels, 1); }

void BossFightManager::RegisterOperations() {
  Operations::Add("ShowTargetsPanel", &BossFightManager::ShowTargetsPanel);
  Operations::Add("HideTargetsPanel", &BossFightManager::HideTargetsPanel);
  // Called directly, this skips the mode test made by the kill subscription.
  Operations::Add("TargetCount", &BossFightManager::TargetCount);
  Operations::Add("UpdateLevel", &BossFightManager::UpdateLevel);
}
