// The boss bar: the nearest boss in the fight named with its health, hidden without one, once it
// falls and while the hero is off his feet; an enemy of any size is a boss only by its template.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "enemies/boss.h"
#include "gameplay/boss_bar.h"
#include "player/game_scene.h"

namespace {

class BossBarTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    GameObject* canvas = Make("Canvas");
    bossBar = Make("BossBar")->AddComponent<BossBar>();
    bossBar->bar = Traced("BossBar", canvas->transform(), false);
    bossBar->BossName = Label("BossName", bossBar->bar->transform());
    bossBar->BossHealth = Label("BossHealth", bossBar->bar->transform());
    bossBar->healthFill = Make("BossHealthFill", bossBar->bar->transform())->AddComponent<Image>();
  }
  EnemyAI* MakeBoss(const std::string& name, Vector3 at, int health) {
    EnemyAI* ai = MakeEnemy(name, at);
    ai->maxHealth = health;
    ai->chaseRange = 0;  // stands where it is put until it is hurt
    ai->gameObject()->AddComponent<Boss>()->bossName = name;
    return ai;
  }
  std::vector<std::string> Texts(const std::string& object) const {
    std::vector<std::string> out;
    for (const Json& line : Trace("text", "object", object)) out.push_back(line["value"]);
    return out;
  }
  int Shows(bool value) const {
    int count = 0;
    for (const Json& line : Trace("active", "object", "Canvas/BossBar")) count += line["value"] == value ? 1 : 0;
    return count;
  }
  BossBar* bossBar = nullptr;
};

TEST_F(BossBarTest, TheNearestBossInTheFightShowsItsNameAndHealthUntilItFalls) {
  EnemyAI* far = MakeBoss("BossCrusher", {0, 0, 12}, 250);
  EnemyAI* near = MakeBoss("BossBrute", {0, 0, 6}, 200);
  MakeEnemy("Enemy", {0, 0, 2})->ChangeHealth(50);  // a hurt street fighter is no boss
  StepSeconds(0.5);
  EXPECT_EQ(Shows(true), 0) << "no boss in the fight yet";
  far->TakeDamage(vDamage{10, nullptr});
  StepSeconds(0.1);
  near->TakeDamage(vDamage{60, nullptr});
  StepSeconds(0.1);
  EXPECT_EQ(Texts("Canvas/BossBar/BossName"), (std::vector<std::string>{"BossCrusher", "BossBrute"}));
  EXPECT_EQ(Texts("Canvas/BossBar/BossHealth"), (std::vector<std::string>{"240 / 250", "140 / 200"}));
  EXPECT_FLOAT_EQ(bossBar->healthFill->fillAmount(), 0.7f);
  StepSeconds(0.5);
  EXPECT_EQ(Texts("Canvas/BossBar/BossHealth").size(), 2u) << "written only when it changes";
  near->ChangeHealth(0);
  far->ChangeHealth(0);
  StepSeconds(0.1);
  EXPECT_EQ(Shows(true), 1) << "shown once, whichever boss it names";
  EXPECT_EQ(Shows(false), 2) << "made hidden, and hidden once both fell";
}

TEST_F(BossBarTest, ItHidesWhileTheHeroIsNotOnFoot) {
  MakeBoss("BossBrute", {0, 0, 6}, 200)->TakeDamage(vDamage{10, nullptr});
  StepSeconds(0.1);
  ASSERT_TRUE(bossBar->bar->activeSelf());
  player->gameObject()->SetActive(false);  // fallen, or in the drop vehicle
  StepSeconds(0.1);
  EXPECT_FALSE(bossBar->bar->activeSelf());
}

}  // namespace
