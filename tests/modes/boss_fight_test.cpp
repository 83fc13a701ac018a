// The boss fight: the kind chosen by the fights won, the bosses at their spawn points, the
// briefing, the count of bosses killed through the enemy death handler, the victory, and a scene
// that gives too little.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game_constants.h"
#include "core/game_mode.h"
#include "modes/boss_fight_manager.h"
#include "modes/target_manager.h"
#include "modes_fixture.h"
#include "platform/engine/engine.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Runs BossFightManager inside a boss mode level, from spawning to victory. Build fills in the
// templates, spawn points and panels by hand, and the first Step lets the manager read them, spawn
// the bosses and show the briefing, which holds game time at zero until HideTargetsPanel. Deaths
// then reach TargetCount, either called directly or through an enemy's death, until the last one
// wins. The number of fights won lives in PlayerPrefs and picks the boss, so tests that depend on
// it set it before that first Step.
class BossFightTest : public ModesTest {
 protected:
  // The base fixture is set up first, then the level for mode 4, the one mode in which a death
  // counts for the bosses.
  void SetUp() override {
    ModesTest::SetUp();
    BuildModeLevel(4);
  }

  // Templates that name their kind: "Boss3" is the fourth template.
  BossFightManager* Build(int points, int templates = BossFightManager::kBossKinds) {
    auto* bosses = Make("BossFightManager")->AddComponent<BossFightManager>();
    for (int t = 0; t < templates; ++t) {
      // The number is captured by value, since the template runs after this loop is over and t is
      // gone.
      bosses->_enemiesToSpawn.push_back([t](Transform* parent) { return GameObject::Create("Boss" + std::to_string(t), parent); });
    }
    for (int p = 0; p < points; ++p) {
      GameObject* point = Make("Point" + std::to_string(p));
      point->transform()->SetPosition({4.0f * static_cast<float>(p), 0, 20});
      bosses->_spawnPoints.push_back(point->transform());
      // Scales grow by half a step per point, 1, 1.5, 2, 2.5, so a boss given another point's
      // scale is noticed.
      bosses->_scaleValues.push_back(1.0f + 0.5f * static_cast<float>(p));
    }
    bosses->_targetPanel = Traced("_targetPanel", nullptr, false);
    bosses->_targetPanelText = Label("_targetPanelText", bosses->_targetPanel->transform());
    bosses->_successPanel = gm->_successPanel;
    bosses->PlayerActiveAssetsToDisable = gm->PlayerActiveAssetsToDisable;
    bosses->_grappleBtn = gm->GrapplingBtn;
    return bosses;
  }
};

TEST_F(BossFightTest, TheFightsWonPickTheKindModuloTen) {
  // In C++ -1 % 10 is -1, which is no index, so LevelFromWins has to wrap it round to 9.
  const std::pair<int, int> cases[] = {{0, 0}, {9, 9}, {10, 0}, {13, 3}, {-1, 9}};  // a corrupt negative count too
  for (const auto& [wins, level] : cases) EXPECT_EQ(BossFightManager::LevelFromWins(wins), level) << wins;

  PlayerPrefs::SetInt(GameConstants::BossFightLevels, 13);
  BossFightManager* bosses = Build(2);
  Step();
  EXPECT_EQ(bosses->levelNo, 3);
  EXPECT_EQ(bosses->_enemiesObjectDataHold[0]->name(), "Boss3");
  for (int i = 0; i < 2; ++i) bosses->TargetCount();
  // The raw count of wins goes up, 13 to 14, not the level worked out from it, which would have
  // given 4.
  EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::BossFightLevels), 14);
}

TEST_F(BossFightTest, EachSpawnPointGetsABossAtItsScaleAndTheBriefingCountsThem) {
  BossFightManager* bosses = Build(4);
  Step();
  ASSERT_EQ(bosses->_enemiesObjectDataHold.size(), 4u);
  for (int p = 0; p < 4; ++p) {
    const Ref<GameObject>& boss = bosses->_enemiesObjectDataHold[p];
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->transform()->position(), bosses->_spawnPoints[p]->position());
    EXPECT_EQ(boss->transform()->localScale, Vector3(1.0f + 0.5f * static_cast<float>(p)));
  }
  EXPECT_EQ(Trace("spawn", "kind", "boss").size(), 4u);
  EXPECT_EQ(bosses->targetsToKill, 4);
  EXPECT_EQ(bosses->_targetPanelText->text(), "Kill 4 targets to complete level.");
  EXPECT_TRUE(Shown(bosses->_targetPanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);

  bosses->HideTargetsPanel();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(bosses->_targetPanel));
  EXPECT_FALSE(Shown(gm->GrapplingBtn));
}

TEST_F(BossFightTest, TheGameManagersGrapplingButtonGoesHalfASecondIntoTheFight) {
  BossFightManager* bosses = Build(1);
  // Without a button of its own the manager has to hide the game manager's one.
  bosses->_grappleBtn = nullptr;
  Step();
  gm->GrapplingBtn->SetActive(true);  // as the powers earned put it back
  StepSeconds(2);  // the briefing holds the game
  EXPECT_TRUE(Shown(gm->GrapplingBtn));
  bosses->HideTargetsPanel();
  // The two seconds of the briefing do not count, as game time stood still. The checks fall at
  // 0.45 and 0.55 seconds after it closes, on either side of the half second.
  StepSeconds(0.45);
  EXPECT_TRUE(Shown(gm->GrapplingBtn));
  StepSeconds(0.1);
  EXPECT_FALSE(Shown(gm->GrapplingBtn));
}

TEST_F(BossFightTest, TheLastBossKilledThroughTheDeathHandlerWinsOnce) {
  BossFightManager* bosses = Build(2);
  bosses->_enemiesToSpawn = {[this](Transform*) { return MakeEnemy("Boss", {0, 0, 20})->gameObject(); }};
  PlayerPrefs::SetInt(GameConstants::BossFightLevels, 0);
  Step();
  bosses->HideTargetsPanel();
  auto* first = bosses->_enemiesObjectDataHold[0]->GetComponent<EnemyAI>();
  auto* second = bosses->_enemiesObjectDataHold[1]->GetComponent<EnemyAI>();
  first->ChangeHealth(0);
  EXPECT_EQ(bosses->targetCount, 1);
  // The player's protection starts with the last boss, not with each kill, and ends when the
  // success panel appears.
  EXPECT_FALSE(gm->NotDamagePlayer);
  const double won = Time::time;
  second->ChangeHealth(0);
  bosses->TargetCount();  // anything dying after the last boss plays no second victory
  EXPECT_TRUE(gm->NotDamagePlayer);
  EXPECT_EQ(AdRequests("_Boss_Success"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(GameConstants::BossFightLevels), 1);
  // Checks at 4.9 and 5.05 seconds after the last kill bracket the five-second wait before the
  // panel.
  StepUntil(won + 4.9);
  EXPECT_FALSE(Shown(gm->_successPanel));
  StepUntil(won + 5.05);
  EXPECT_TRUE(Shown(gm->_successPanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(gm->NotDamagePlayer);
}

TEST_F(BossFightTest, AShortSceneIsReportedAndTheFightStillRuns) {
  // Three templates for level 7: the kinds wrap around what there is.
  PlayerPrefs::SetInt(GameConstants::BossFightLevels, 7);
  BossFightManager* shortList = Build(2, 3);
  // The second point is left without a scale, and its boss is expected at the plain size of 1.
  shortList->_scaleValues.resize(1);
  Step();
  // Level 7 with three templates gives 7 % 3 = 1.
  EXPECT_EQ(shortList->_enemiesObjectDataHold[0]->name(), "Boss1");
  EXPECT_EQ(shortList->_enemiesObjectDataHold[1]->transform()->localScale, Vector3(1));
  EXPECT_TRUE(LogMentions("fewer than 10"));
  EXPECT_TRUE(LogMentions("_scaleValues"));
  Relaunch();

  // No spawn points: one boss where the manager stands, still a fight to win.
  BuildModeLevel(4);
  BossFightManager* noPoints = Build(0);
  Step();
  EXPECT_EQ(noPoints->targetsToKill, 1);
  ASSERT_EQ(noPoints->_enemiesObjectDataHold.size(), 1u);
  // The single boss is the whole fight, so one count is enough to win.
  noPoints->TargetCount();
  EXPECT_EQ(AdRequests("_Boss_Success"), 1);
  Relaunch();

  // No templates and no briefing panel: an empty arena that plays on.
  BuildModeLevel(4);
  BossFightManager* nothing = Build(2, 0);
  nothing->_targetPanel = nullptr;
  Step(3);
  EXPECT_EQ(nothing->targetsToKill, 0);
  // With no panel to dismiss, a briefing that stopped time would leave the game frozen.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(LogMentions("no boss templates"));
}

TEST_F(BossFightTest, DeathsCountTowardTheirOwnModeOnly) {
  BossFightManager* bosses = Build(3);
  Step();
  auto* targets = Make("TargetManager")->AddComponent<ManageTargets::Tavio::TargetManager>();
  // More than the one death each case brings, so no case reaches the end of the target mode; the
  // three bosses do the same for the boss fight.
  targets->targetsToKill = 5;
  targets->timer = true;
  struct Case {
    int mode;
    int targetCounts;
    int bossCounts;
  };
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 1, 0}, Case{4, 0, 1}, Case{5, 0, 0}}) {
    GameMode::ModeIndex = GameMode::FromNumber(c.mode);
    // Both counts start again at zero, so each case shows the effect of its own single death.
    targets->targetCount = 0;
    bosses->targetCount = 0;
    MakeEnemy("Enemy", {10, 0, 0})->ChangeHealth(0);
    EXPECT_EQ(targets->targetCount, c.targetCounts) << "mode " << c.mode;
    EXPECT_EQ(bosses->targetCount, c.bossCounts) << "mode " << c.mode;
  }
}

}  // namespace
