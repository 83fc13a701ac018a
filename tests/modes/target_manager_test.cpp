// The target mode's briefing: the random time limit and target count, the panel, and removal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine_fixture.h"
#include "modes/target_manager.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/scene.h"

namespace {

using ManageTargets::Tavio::TargetManager;

// Checks the briefing component alone, without the game manager or player; most tests call its
// methods directly and read the labels.
class TargetManagerTest : public EngineTest {
 protected:
  TargetManager* Build(std::vector<int> times = {60}) {
    auto* targets = Make("TargetManager")->AddComponent<TargetManager>();
    GameObject* panel = Make("_targetPanel");
    panel->SetActive(false);
    targets->_targetPanel = panel;
    targets->_targetPanelText = Make("_targetPanelText", panel->transform())->AddComponent<Text>();
    targets->_totalTimeText = Make("_totalTimeText")->AddComponent<Text>();
    targets->_totalTargetText = Make("_totalTargetText")->AddComponent<Text>();
    // The upper bound is exclusive, so 3 and 6 allow 3, 4 or 5 targets.
    targets->_minTargets = 3;
    targets->_maxTargets = 6;
    targets->_totalTimeAvailables = std::move(times);
    return targets;
  }
};

TEST_F(TargetManagerTest, TimeIsShownAsMinutesAndSeconds) {
  const std::pair<float, const char*> cases[] = {
      {60, "01:00"}, {59, "00:59"}, {90, "01:30"}, {0, "00:00"}, {600, "10:00"}, {59.9f, "00:59"}, {-1, "00:00"}};
  // Fractions are cut off rather than rounded, so 59.9 gives 00:59, and negative time is held at
  // 00:00. For 90, one whole minute leaves 30 seconds.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TargetManager::FormatTime(seconds), text) << seconds;
}

TEST_F(TargetManagerTest, StartPicksATimeLimitFromTheListAndShowsIt) {
  TargetManager* targets = Build({60});
  // Set to true beforehand so that the false below proves the start cleared it.
  targets->timer = true;
  Step();
  EXPECT_EQ(SceneManager::ActiveService<TargetManager>(), targets);
  EXPECT_FALSE(targets->timer);
  EXPECT_EQ(targets->_totalTime, 60);
  EXPECT_EQ(targets->_totalTimeText->text(), "01:00");

  std::set<int> picked;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    // TimeRange is called without a Step, so the draw comes straight from the seed just set.
    // Across 40 seeds each listed time must appear.
    picked.insert(Build({60, 90, 120})->TimeRange());
  }
  EXPECT_EQ(picked, (std::set<int>{60, 90, 120}));
}

TEST_F(TargetManagerTest, AnEmptyTimeListFallsBackToAMinute) {
  TargetManager* targets = Build({});
  Step();
  // With nothing to draw from, the constant is used and the log must mention something.
  EXPECT_EQ(targets->_totalTime, TargetManager::kFallbackTimeSeconds);
  EXPECT_FALSE(Trace("log").empty());
}

TEST_F(TargetManagerTest, TheTargetCountStaysBelowTheUpperBound) {
  TargetManager* targets = Build();
  std::set<int> counts;
  // With 200 draws over three values, missing one by chance is negligible, while a single 6 would
  // break the set comparison.
  for (int i = 0; i < 200; ++i) counts.insert(targets->EnemiesRange());
  EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
}

TEST_F(TargetManagerTest, TheBriefingPausesAndNamesTheTargets) {
  TargetManager* targets = Build();
  Step();
  // No Step follows, so the pause, the panel and both labels must be in place when the call
  // returns.
  targets->ShowTargetsPanel();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(targets->_targetPanel->activeSelf());
  EXPECT_GE(targets->targetsToKill, 3);
  EXPECT_LT(targets->targetsToKill, 6);
  EXPECT_EQ(targets->_targetPanelText->text(), "Kill " + std::to_string(targets->targetsToKill) + " targets in given time.");
  EXPECT_EQ(targets->_totalTargetText->text(), std::to_string(targets->targetsToKill));
}

TEST_F(TargetManagerTest, DestroySelfRemovesTheObjectAndTheInstance) {
  TargetManager* targets = Build();
  // The reference is taken while the component still exists, since the raw targets pointer must
  // not be used once the object is destroyed. The Step after DestroySelf lets the removal take
  // effect, after which the reference compares equal to null.
  Ref<GameObject> object = targets->gameObject();
  Step();
  targets->DestroySelf();
  Step();
  EXPECT_TRUE(object == nullptr);
  EXPECT_FALSE(SceneManager::ActiveService<TargetManager>());
}

}  // namespace
