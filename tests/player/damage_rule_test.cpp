// The game's damage rule in the kit's damage step: the player is immune while its level has
// NotDamagePlayer set and takes two thirds of every other hit; everyone else takes the full hit.
#include <gtest/gtest.h>

#include "game_scene.h"
#include "player/damage_rule.h"

namespace {

class DamageRuleTest : public GameTest {};

TEST_F(DamageRuleTest, ThePlayerTakesTwoThirdsAndNothingWhileProtected) {
  InstallDamageRule();
  MakeGameManager();  // the level, which the rule asks the player's scene for
  struct Case {
    const char* tag;
    bool protectedPlayer;
    float damage;
    float left;
    int events;
  };
  const Case cases[] = {
      {"Player", false, 30, 80, 1},
      {"Player", false, 150, 0, 1},
      {"Player", true, 30, 100, 0},
      {"Enemy", false, 30, 70, 1},
      {"Enemy", true, 30, 70, 1},
  };
  for (const Case& c : cases) {
    GameObject* object = Make(c.tag);
    object->tag = c.tag;
    auto* owner = object->AddComponent<vHealthController>();
    int events = 0;
    owner->onStartReceiveDamage.AddListener([&](const vDamage&) { ++events; });
    gm->NotDamagePlayer = c.protectedPlayer;
    owner->TakeDamage({c.damage, nullptr});
    EXPECT_FLOAT_EQ(owner->currentHealth, c.left) << c.tag << (c.protectedPlayer ? " protected" : "") << " hit by " << c.damage;
    EXPECT_EQ(events, c.events) << c.tag << (c.protectedPlayer ? " protected" : "");
  }
}

// A player in a scene without a level (a test scene, a scene started on its own) is never immune.
TEST_F(DamageRuleTest, APlayerWithoutALevelTakesTwoThirds) {
  InstallDamageRule();
  GameObject* player = Make("Player");
  player->tag = "Player";
  auto* owner = player->AddComponent<vHealthController>();
  owner->TakeDamage({30, nullptr});
  EXPECT_FLOAT_EQ(owner->currentHealth, 80);
}

TEST_F(DamageRuleTest, ThePlayerControllerInstallsTheRule) {
  BuildLevel();
  Step();
  health->TakeDamage({15, nullptr});
  EXPECT_FLOAT_EQ(health->currentHealth, 90);
}

}  // namespace
