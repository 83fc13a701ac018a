// A city character stands out of the crowd until the player comes close, and a fallen one never
// rejoins it.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "core/level.h"
#include "gameplay/game_manager.h"
#include "platform/kit/health_controller.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "traffic/standing_character.h"

namespace {

// Gives the scene a Level whose Player the tests can move about. Each test places a character with
// MakeCharacter, changes the player's distance or the character's health, steps, and reads whether
// the agent and the health component are enabled.
class StandingCharacterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* level = Make("GameManager");
    level->SetActive(false);  // only its Player is read
    auto* gm = level->AddComponent<GameManager>();
    player = Make("Player");
    gm->Player = player;
    level->scene()->Provide<Level>(*gm);
  }

  // Wires the agent and health by hand before the first Step. The health component plays the part
  // of the AI that is switched off and on.
  StandingCharacter* MakeCharacter(Vector3 at) {
    GameObject* character = Make("Pedestrian");
    character->transform()->SetPosition(at);
    auto* standing = character->AddComponent<StandingCharacter>();
    standing->agent = character->AddComponent<NavMeshAgent>();
    standing->health = character->AddComponent<vHealthController>();
    standing->wakeRange = 10;
    return standing;
  }

  GameObject* player = nullptr;
};

TEST_F(StandingCharacterTest, TheAgentAndTheAiAreOffUntilThePlayerComesWithinRange) {
  StandingCharacter* standing = MakeCharacter({20, 0, 0});
  Step(5);
  EXPECT_FALSE(standing->agent->enabled()) << "standing at its spot, out of the crowd";
  EXPECT_FALSE(standing->health->enabled());
  EXPECT_FLOAT_EQ(standing->health->currentHealth, 100) << "its AI started before it was switched off";
  // The two player positions straddle the wake range of 10: first 20 - 9.5 = 10.5, just outside,
  // then 20 - 11 = 9, inside.
  player->transform()->SetPosition({9.5f, 0, 0});  // 10.5 m away
  Step();
  EXPECT_FALSE(standing->agent->enabled());
  player->transform()->SetPosition({11, 0, 0});
  Step();
  EXPECT_TRUE(standing->agent->enabled());
  EXPECT_TRUE(standing->health->enabled());
  EXPECT_FALSE(standing->enabled()) << "its work is done";
}

TEST_F(StandingCharacterTest, AHurtCharacterWakesWhereverThePlayerIs) {
  StandingCharacter* standing = MakeCharacter({200, 0, 0});
  Step(2);
  // At 200 m the range cannot wake the character, so only the drop from 100 to 60 can. The change
  // must register although the health component is disabled.
  standing->health->ChangeHealth(60);  // a blow from afar
  Step();
  EXPECT_TRUE(standing->agent->enabled());
  EXPECT_TRUE(standing->health->enabled());
}

TEST_F(StandingCharacterTest, AFallenCharacterNeverRejoinsTheCrowd) {
  StandingCharacter* standing = MakeCharacter({20, 0, 0});
  Step();
  standing->health->ChangeHealth(0);
  // Right on top of the character, and with its health below full, both reasons to wake are
  // present; having fallen must outweigh them.
  player->transform()->SetPosition({20, 0, 0});
  Step(3);
  EXPECT_FALSE(standing->agent->enabled());
}

}  // namespace
