// The fight's pressure by rank: how many slots the spawner fills, the numbers each new enemy
// takes, the attack tokens and the hero's recovery; the short modes keep their own.
#include <gtest/gtest.h>

#include <string>

#include "core/game_mode.h"
#include "core/pref_data.h"
#include "enemies/attack_tokens.h"
#include "enemies/enemy_ai.h"
#include "enemies/fight_pressure.h"
#include "enemies/nav_mesh_trigger.h"
#include "platform/prefs/player_prefs.h"
#include "player/game_scene.h"

namespace {

// Runs a real spawner with a two-row table and checks which numbers reach the slots, the new
// enemies, the attack tokens and the player's recovery. A row is chosen by the stored rank, and
// its numbers differ from the template's, so each result shows where it came from. This row holds
// from rank 0: 2 slots, 1 attacker, 70 health, 3 damage and, as the ninth value, a recovery of 12.
// Rank, mode and landing must be set before the pass that is to use them.
constexpr FightDifficulty kGentle{0, 2, 1, 70, 3, 0.9f, 3, 2, 12, 1};
// Holds from rank 3 upwards, also beyond it: 3 slots, 2 attackers, 120 health, 7 damage and a
// recovery of 5.
constexpr FightDifficulty kHard{3, 3, 2, 120, 7, 0.5f, 1.5f, 3.5f, 5, 3};

class FightPressureTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
  }
  void TearDown() override {
    // The mode is static and would outlive the test; this also runs between the cases of the table
    // test.
    GameMode::ModeIndex = GameMode::Mode::OpenWorld;
    GameTest::TearDown();
  }

  NavMeshTrigger* MakeSpawner(int slots) {
    // The spawner, its tokens and its table are put together between BeginBatch and EndBatch, so
    // they are complete when the batch closes.
    Lifecycle::BeginBatch();
    GameObject* object = Make("NavMeshTrigger");
    auto* spawner = object->AddComponent<NavMeshTrigger>();
    tokens = object->AddComponent<AttackTokens>();
    spawner->pressure = object->AddComponent<FightPressure>();
    spawner->pressure->byRank = {kGentle, kHard};
    spawner->SpawnObject = {[](Transform* parent) {
      GameObject* enemy = GameObject::Create("Grunt", parent);
      enemy->tag = "Enemy";
      auto* ai = enemy->AddComponent<EnemyAI>();
      // 100 and 6 appear in neither row, so an enemy that carries them was left as the template
      // made it.
      ai->maxHealth = 100;  // the template's own numbers
      ai->attackDamage = 6;
      return enemy;
    }};
    spawner->LimitOfEnemy = slots;
    for (int i = 0; i < slots; ++i) {
      GameObject* point = Make("Point" + std::to_string(i));
      point->transform()->SetPosition({10.0f * i, 0, 20});
      spawner->SpawnPoints.push_back(point->transform());
      spawner->SpawnPointsForOpenWorld.push_back(point->transform());  // the story's set
    }
    // The lists kept per slot need one entry for each slot; a shorter one is reported by the
    // spawner.
    spawner->refSpawnObject.resize(slots);
    spawner->refSpawnObjectForOpenWorld.resize(slots);
    spawner->SpawnObjectForOpenWorld.resize(slots);
    Lifecycle::EndBatch();
    return spawner;
  }
  AttackTokens* tokens = nullptr;
};

TEST_F(FightPressureTest, EachModeAndRankGetsItsRowOrTheTemplatesOwnNumbers) {
  struct Case {
    int mode, rank;
    int filled, health, attackers;
    float damage, recovery;
  };
  // Columns are mode, rank, filled slots, health, attackers, damage and recovery. Rank 2 is still
  // below 3 and takes the gentle row, and rank 5 takes the hard one. Mode 3 ignores the table: 4
  // slots, 100 health, 3 attackers, 6 damage and the recovery of 8 set below.
  const Case cases[] = {
      {0, 0, 2, 70, 1, 3, 12},   // a new player in the open world
      {1, 0, 2, 70, 1, 3, 12},   // the story
      {0, 2, 2, 70, 1, 3, 12},   // below the next row's rank
      {0, 5, 3, 120, 2, 7, 5},   // past the last row: the last row
      {3, 5, 4, 100, 3, 6, 8},   // the target hunt keeps the template's, every slot and the tokens' own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", rank " + std::to_string(c.rank));
    // Gives each case a fresh level. The pair runs in this order because the fixture has already
    // set up once and will tear down once more after the loop.
    TearDown();
    SetUp();
    GameMode::ModeIndex = GameMode::FromNumber(c.mode);
    PlayerPrefs::SetInt(PrefData::PlayerRank, c.rank);
    // A value found in neither row, so the check can tell an applied row from an untouched field.
    health->healthRecovery = 8;
    NavMeshTrigger* spawner = MakeSpawner(4);
    gm->flow.PlayerLanded = true;
    // Just past the first spawn pass at 5 s.
    StepSeconds(5.2);
    int filled = 0;
    // Mode 1 keeps its enemies in the list named for the open world, the other modes in
    // SpawnObjectDataHold.
    for (const Ref<GameObject>& slot : c.mode == 1 ? spawner->SpawnObjectForOpenWorld : spawner->SpawnObjectDataHold) {
      if (!slot) continue;
      ++filled;
      const auto* ai = slot->GetComponent<EnemyAI>();
      EXPECT_EQ(ai->maxHealth, c.health);
      EXPECT_FLOAT_EQ(ai->currentHealth, static_cast<float>(c.health)) << "it starts at its row's full health";
      EXPECT_FLOAT_EQ(ai->attackDamage, c.damage);
    }
    EXPECT_EQ(filled, c.filled);
    EXPECT_EQ(tokens->maxAttackers, c.attackers);
    EXPECT_FLOAT_EQ(health->healthRecovery, c.recovery);
  }
}

TEST_F(FightPressureTest, ThePressureStepsUpWithinALevelWhenTheRankRises) {
  NavMeshTrigger* spawner = MakeSpawner(4);
  gm->flow.PlayerLanded = true;
  StepSeconds(5.2);
  ASSERT_EQ(tokens->maxAttackers, 1);
  PlayerPrefs::SetInt(PrefData::PlayerRank, 3);  // powers earned in this level
  // Frees slot 0, so the next pass has to make a replacement under the new rank.
  Destroy(spawner->SpawnObjectDataHold[0].get());
  // 5.2 + 7.5 = 12.7 s, past the second pass at 12 s.
  StepSeconds(7.5);
  ASSERT_TRUE(spawner->SpawnObjectDataHold[2]) << "the next pass fills the third slot the new row opens";
  EXPECT_EQ(spawner->SpawnObjectDataHold[0]->GetComponent<EnemyAI>()->maxHealth, 120);
  EXPECT_EQ(spawner->SpawnObjectDataHold[1]->GetComponent<EnemyAI>()->maxHealth, 70) << "one already about keeps its numbers";
  EXPECT_EQ(tokens->maxAttackers, 2);
}

}  // namespace
