/*
 * Assembles the boss arena as a scene. BuildBossFight lays out the walled ground, builds the
 * common level on it, adds the fight's manager and finishes with the intro camera. That order is
 * needed: AddBossFight looks up the level's Canvas and takes panels and buttons from the
 * GameManager that BuildLevel returns, and the camera aims at a spawn point that AddBossFight
 * made. The bosses themselves are not built here; the manager receives functions that build them
 * on demand.
 */
#include "content/boss_fight_scene.h"

#include <string>
#include <vector>

#include "content/city_layout.h"
#include "content/enemy_template.h"
#include "content/gameplay_scene.h"
#include "content/ui_builder.h"
#include "enemies/boss.h"
#include "enemies/enemy_ai.h"
#include "gameplay/game_manager.h"
#include "modes/boss_fight_manager.h"
#include "modes/boss_representer_cam.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/look.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
// The walls stand at 40 on both axes. The bosses' chase range and the intro camera's place are
// derived from this, so they follow a change of size.
constexpr float kArenaHalfSize = 40;

// One kind per fight won, in this order: each is bigger, tougher or quicker than the one before.
constexpr EnemyKind kBosses[BossFightManager::kBossKinds] = {
    {"BossBrute", {0.75f, 0.15f, 0.12f, 1}, 1.6f, 200, 8, 2.0f, 3.0f},
    {"BossCrusher", {0.95f, 0.5f, 0.1f, 1}, 1.8f, 250, 10, 2.0f, 2.8f},
    {"BossVenom", {0.25f, 0.7f, 0.2f, 1}, 1.5f, 300, 9, 1.6f, 3.4f},
    {"BossFrost", {0.55f, 0.8f, 0.95f, 1}, 2.0f, 350, 12, 2.0f, 2.6f},
    {"BossShadow", {0.4f, 0.2f, 0.6f, 1}, 1.7f, 400, 12, 1.5f, 3.6f},
    {"BossGolem", {0.5f, 0.5f, 0.5f, 1}, 2.4f, 500, 16, 2.4f, 2.2f},
    {"BossInferno", {1.0f, 0.75f, 0.1f, 1}, 2.0f, 450, 14, 1.6f, 3.2f},
    {"BossTitan", {0.7f, 0.5f, 0.25f, 1}, 2.6f, 600, 18, 2.4f, 2.4f},
    {"BossWraith", {0.1f, 0.45f, 0.45f, 1}, 1.9f, 500, 16, 1.4f, 3.8f},
    {"BossOverlord", {0.12f, 0.1f, 0.08f, 1}, 2.8f, 800, 20, 2.0f, 3.0f},
};

std::vector<Template> BossTemplates() {
  std::vector<Template> templates;
  for (const EnemyKind& kind : kBosses) {
    // Captures a reference to the table row, which stays valid because kBosses has static storage.
    // A reference to a local copy would dangle by the time the template runs.
    templates.push_back([&kind](Transform* parent) {
      GameObject* boss = BuildEnemyOfKind(parent, kind);
      auto* ai = boss->GetComponent<EnemyAI>();
      ai->traceKind = "boss";
      boss->AddComponent<Boss>()->bossName = kind.name;
      boss->GetComponent<Look>()->kind = Look::Kind::Boss;
      ai->chaseRange = 2 * kArenaHalfSize;  // nowhere in the arena to hide from it
      return boss;
    });
  }
  return templates;
}

// Two bosses face the player across the arena, the second a little bigger.
constexpr struct {
  Vector3 at;
  // Stored in _scaleValues at the same index as its point in _spawnPoints.
  float scale;
} kSpawnPoints[] = {{{-8, 0.1f, 22}, 1.0f}, {{8, 0.1f, 22}, 1.2f}};

void SetTitle(Scene& scene, const std::string& panel, const std::string& text) {
  if (GameObject* title = scene.Find("Canvas/" + panel + "/Title")) title->GetComponent<Text>()->SetText(text);
}

BossFightManager* AddBossFight(Scene& scene, GameManager* gm) {
  auto* bosses = scene.CreateObject("BossFightManager")->AddComponent<BossFightManager>();
  bosses->_enemiesToSpawn = BossTemplates();
  GameObject* points = scene.CreateObject("BossSpawnPoints");
  for (const auto& point : kSpawnPoints) {
    // The number is the list's size before this point is added, so the names run from
    // BossSpawnPoint0.
    GameObject* object = scene.CreateObject("BossSpawnPoint" + std::to_string(bosses->_spawnPoints.size()), points->transform());
    object->transform()->localPosition = point.at;
    bosses->_spawnPoints.push_back(object->transform());
    bosses->_scaleValues.push_back(point.scale);
  }
  // Sized after the loop so that there is exactly one slot per spawn point.
  bosses->_enemiesObjectDataHold.resize(bosses->_spawnPoints.size());
  GameObject* canvas = scene.Find("Canvas");
  GameObject* briefing = ui::Panel("_targetPanel", canvas->transform(), false);
  ui::Label("Title", briefing->transform(), "Boss fight");
  bosses->_targetPanel = briefing;
  bosses->_targetPanelText = ui::Label("_targetPanelText", briefing->transform());
  Operations::Bind(ui::MakeButton("StartButton", briefing->transform())->onClick, bosses, &BossFightManager::HideTargetsPanel);
  // The same panel the game manager holds, not a second one, so the new title below changes it for
  // both.
  bosses->_successPanel = gm->_successPanel;
  SetTitle(scene, "_successPanel", "Boss defeated! The next one waits.");
  bosses->PlayerActiveAssetsToDisable = gm->PlayerActiveAssetsToDisable;
  bosses->_grappleBtn = gm->GrapplingBtn;
  return bosses;
}

// Made after the level so that it starts after the game manager has shown the player's camera.
void AddIntroCamera(Scene& scene, const BossFightManager& bosses) {
  GameObject* object = scene.CreateObject("BossRepresenterCam");
  object->traced = true;  // its hand-over is its object switching off
  // Height 6 and z 38: two units inside the north wall and behind the bosses, who stand at z 22.
  object->transform()->localPosition = Vector3(0, 6, kArenaHalfSize - 2);
  object->AddComponent<Camera>();
  auto* intro = object->AddComponent<BossRepresenterCam>();
  // front() needs at least one spawn point; AddBossFight has filled the list by now, the first
  // being the one at x -8.
  intro->BossTrasform = bosses._spawnPoints.front();
  intro->yHeight = 20;
  intro->movementSpeed = 5;
}
}  // namespace

void BuildBossFight(Scene& scene) {
  AddArena(scene, kArenaHalfSize);
  GameManager* gm = BuildLevel(scene);
  const BossFightManager* bosses = AddBossFight(scene, gm);
  AddIntroCamera(scene, *bosses);
}
