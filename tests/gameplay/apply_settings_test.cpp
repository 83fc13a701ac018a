// The garage's choice as it plays: the chosen character's model, character 4's own model, tears
// and skeleton handed to the game manager, and the owned head and pet.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "core/game_constants.h"
#include "gameplay/apply_settings.h"
#include "gameplay/game_manager.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Sets the garage's choices, lets an ApplySettings wake up, and reads what it has shown and what
// it has handed to the GameManager. The order matters: SetUp clears the static choices and creates
// the manager with default model and tears, the test then sets its choice and any ownership in
// PlayerPrefs, and Apply comes last because it runs the component.
class ApplySettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameConstants::PlayerNumber = GameConstants::selectedHead = GameConstants::selectedPet = 0;
    gm = Make("GameManager")->AddComponent<GameManager>();
    defaultModel = Make("MainCharacter");
    defaultTears = Make("TearParticles");
    gm->MainCharacter = defaultModel;
    gm->TearParticles = defaultTears;
  }
  void TearDown() override {
    GameConstants::PlayerNumber = GameConstants::selectedHead = GameConstants::selectedPet = 0;
    EngineTest::TearDown();
  }

  // Parts start hidden, so one found active afterwards was shown by the component.
  static GameObject* Hidden(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
  }

  // The gameplay scene's parts, all hidden; its creation runs when it is shown.
  ApplySettings* Apply() {
    GameObject* holder = Hidden("ApplySettings");
    auto* apply = holder->AddComponent<ApplySettings>();
    for (int i = 0; i < 4; ++i) apply->_playersCatMeshs.push_back(Hidden("Cat" + std::to_string(i)));
    apply->_happyCatModel = Hidden("HappyCat");
    apply->_happyCatTears = Hidden("HappyCatTears");
    apply->_mainAnimator = Make("Player")->AddComponent<Animator>();
    apply->_happyCatAvatar = "HappyCatAvatar";
    apply->_environment = Hidden("Environment");
    apply->_player = Hidden("PlayerRoot");
    for (int i = 0; i < 3; ++i) apply->_heads.push_back(Hidden("Head" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) apply->_pets.push_back(Hidden("Pet" + std::to_string(i)));
    // Everything above must be filled in before this line, which starts the component.
    holder->SetActive(true);
    return apply;
  }

  GameManager* gm = nullptr;
  GameObject* defaultModel = nullptr;
  GameObject* defaultTears = nullptr;
};

TEST_F(ApplySettingsTest, TheChosenCharacterIsTheModelThatPlays) {
  struct Case {
    int chosen;
    int shown;  // index of _playersCatMeshs shown; 4: character 4's own model
  };
  // 9 and -1 have no model and fall back to 0, and only these two are expected to log. 4 is valid
  // although the list ends at 3.
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {9, 0}, {-1, 0}};
  for (const Case& c : cases) {
    // A fresh engine for each case, so models and log lines from the last one do not count. The
    // choice is set after SetUp, which resets it to 0.
    TearDown();
    SetUp();
    GameConstants::PlayerNumber = c.chosen;
    ApplySettings* apply = Apply();
    // When 4 is shown no index matches, so all four listed models must stay hidden.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(apply->_playersCatMeshs[i]->activeSelf(), i == c.shown) << c.chosen << " model " << i;
    EXPECT_EQ(apply->_happyCatModel->activeSelf(), c.shown == 4);
    EXPECT_EQ(gm->MainCharacter.get(), c.shown == 4 ? apply->_happyCatModel.get() : defaultModel);
    EXPECT_EQ(gm->TearParticles.get(), c.shown == 4 ? apply->_happyCatTears.get() : defaultTears);
    EXPECT_EQ(apply->_mainAnimator->avatar, c.shown == 4 ? "HappyCatAvatar" : "");
    EXPECT_TRUE(apply->_environment->activeSelf());
    EXPECT_TRUE(apply->_player->activeSelf());
    EXPECT_EQ(!Trace("log").empty(), c.chosen != c.shown) << "a number without a model is reported";
  }
}

TEST_F(ApplySettingsTest, TheConfirmedHeadAndPetComeAlongOnlyWhenOwned) {
  GameConstants::selectedHead = 2;
  GameConstants::selectedPet = 1;
  // Ownership is stored under the list's name plus the index, with the value "Unlock". Pet 1 gets
  // no such entry here, so it stays hidden although chosen.
  PlayerPrefs::SetString("Player_Heads2", "Unlock");
  ApplySettings* apply = Apply();
  EXPECT_TRUE(apply->_heads[2]->activeSelf());
  EXPECT_FALSE(apply->_pets[1]->activeSelf());
  TearDown();
  SetUp();

  GameConstants::selectedPet = -1;  // no pet chosen
  // Pet 0 is owned on purpose: if -1 were treated as index 0, it would appear.
  PlayerPrefs::SetString("Player_Pets0", "Unlock");
  apply = Apply();
  for (const Ref<GameObject>& pet : apply->_pets) EXPECT_FALSE(pet->activeSelf());
  TearDown();
  SetUp();

  GameConstants::selectedPet = 1;
  PlayerPrefs::SetString("Player_Pets1", "Unlock");
  EXPECT_TRUE(Apply()->_pets[1]->activeSelf());
}

}  // namespace
