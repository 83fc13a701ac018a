#pragma once
// Boss fight (mode 4, scene "BossFight"): one boss of the same kind at each spawn point, the kind
// advancing with every fight won over ten kinds in turn. Each boss's death counts here through
// the enemy death handler; the last one plays the victory and shows the success panel.
#include <vector>

#include "core/kill_event.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

class BossFightManager final : public Component {
  COMPONENT(BossFightManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr int kBossKinds = 10;  // the stored count of wins picks the kind modulo this

  std::vector<Template> _enemiesToSpawn;             // one boss template per level number
  std::vector<Ref<Transform>> _spawnPoints;          // one boss at each
  std::vector<Ref<GameObject>> _enemiesObjectDataHold;  // the bosses made, by spawn point
  Ref<GameObject> _successPanel;
  Ref<GameObject> _targetPanel;                      // the briefing
  Ref<Text> _targetPanelText;
  std::vector<Ref<GameObject>> PlayerActiveAssetsToDisable;  // HUD and controls hidden on success
  Ref<GameObject> _grappleBtn;                       // the arena's grappling button, hidden with the briefing
  std::vector<float> _scaleValues;                   // the boss's uniform scale at each spawn point
  int levelNo = 0;        // template index of this fight
  int targetCount = 0;    // bosses killed
  int targetsToKill = 0;  // bosses made
  int enemiesCount = 0;
  int enemyTemplateCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnEnemies();
  void ShowTargetsPanel();  // waits for the level's ability pop-up when that is up
  void HideTargetsPanel();  // the briefing's button
  void TargetCount();       // a boss died
  void ShowSuccess();
  void UpdateLevel();       // one more fight won: the next fight brings the next kind

  // The stored count of wins as a template index: 0 to 9, whatever was stored.
  static int LevelFromWins(int wins);

 private:
  int TemplateIndex() const;  // levelNo, or a kind the template list has when it is short
  float ScaleAt(std::size_t point) const;
  void SpawnAt(const Template& boss, const Vector3& position, float scale, std::size_t slot);
  Coroutine HideGrapplingButton();

  bool won_ = false;  // the victory plays once, whatever dies after it
  KillEvent::Subscription kills_;  // every kill; counted in the boss fight only
};
