// Only a few enemies fight the player at once; the rest wait their turn.
#include <gtest/gtest.h>

#include "enemies/attack_tokens.h"
#include "engine_fixture.h"

namespace {

class AttackTokensTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tokens = Make("NavMeshTrigger")->AddComponent<AttackTokens>();
    for (int i = 0; i < 5; ++i) ais.push_back(Make("Enemy" + std::to_string(i))->AddComponent<vControlAIMelee>());
  }
  // Every AI in the list asks, as each does once a frame while near the player.
  std::vector<bool> AskAll(const std::vector<vControlAIMelee*>& asking) {
    std::vector<bool> granted;
    for (auto* ai : asking) granted.push_back(tokens->Grant(*ai));
    return granted;
  }
  AttackTokens* tokens = nullptr;
  std::vector<vControlAIMelee*> ais;
};

TEST_F(AttackTokensTest, ThreeHoldTokensAndATokenPassesOnWhenItsHolderDiesOrFallsBack) {
  EXPECT_EQ(AskAll(ais), (std::vector<bool>{true, true, true, false, false}));
  Step();
  EXPECT_EQ(AskAll(ais), (std::vector<bool>{true, true, true, false, false})) << "holders keep theirs";

  ais[1]->isDead = true;
  Step();
  EXPECT_EQ(AskAll({ais[0], ais[2], ais[3], ais[4]}), (std::vector<bool>{true, true, true, false}));

  Step();
  Step();  // the first holder stopped asking: it fell behind
  EXPECT_EQ(AskAll({ais[2], ais[3], ais[4]}), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(tokens->holders(), 3);

  Destroy(ais[3]->gameObject());
  Step();
  EXPECT_EQ(AskAll({ais[2], ais[4], ais[0]}), (std::vector<bool>{true, true, true}));
}

}  // namespace
