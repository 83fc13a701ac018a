// A scene's services: offered by its builder or a component, received by components from their
// Awake on, found from the other loaded scene too, gone with their scene or their object, and
// carried along when their object is kept across loads.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"

namespace {

struct Goal {
  int kills = 0;
};

// A service that is a component, kept across loads as the sound manager is.
class Provider : public Component {
  COMPONENT(Provider)
 public:
  void Awake() override { DontDestroyOnLoad(gameObject()); }
};

// Receives what it needs when it wakes and keeps it.
class Receiver : public Component {
  COMPONENT(Receiver)
 public:
  Goal* goal = nullptr;
  Provider* provider = nullptr;
  void Awake() override {
    goal = Service<Goal>();
    provider = Service<Provider>();
  }
};

class SceneServicesTest : public EngineTest {
 protected:
  Goal menuGoal;
  Goal levelGoal;

  void SetUp() override {
    EngineTest::SetUp();
    // The receiver is made before what it receives: the builder's objects wake after it returns.
    SceneManager::AddToBuild("Menu", [this](Scene& scene) {
      GameObject::Create("Receiver")->AddComponent<Receiver>();
      scene.Provide(menuGoal);
      scene.Provide(*GameObject::Create("Sound")->AddComponent<Provider>());
    });
    SceneManager::AddToBuild("Level", [this](Scene& scene) {
      scene.Provide(levelGoal);
      GameObject::Create("Receiver")->AddComponent<Receiver>();
    });
    SceneManager::AddToBuild("Bare", [](Scene&) { GameObject::Create("Receiver")->AddComponent<Receiver>(); });
  }

  void Load(const std::string& name) {
    SceneManager::LoadScene(name);
    Step();
  }
  static Receiver* Received() { return GameObject::Find("Receiver")->GetComponent<Receiver>(); }
};

TEST_F(SceneServicesTest, ComponentsReceiveTheirScenesServicesWhenTheyWake) {
  Load("Menu");
  Provider* sound = GameObject::Find("Sound")->GetComponent<Provider>();
  EXPECT_EQ(Received()->goal, &menuGoal);
  EXPECT_EQ(Received()->provider, sound) << "the builder's offers must stand before anything wakes";
  EXPECT_EQ(sound->gameObject()->scene(), SceneManager::persistentScene());

  // The kept provider followed its object to the kept scene; the menu's own goal went with it.
  Load("Level");
  EXPECT_EQ(Received()->goal, &levelGoal);
  EXPECT_EQ(Received()->provider, sound);
  EXPECT_EQ(sound->Service<Goal>(), &levelGoal) << "a kept object finds the active scene's services";
  EXPECT_EQ(SceneManager::persistentScene()->Service<Goal>(), nullptr);

  Load("Bare");
  EXPECT_EQ(Received()->goal, nullptr) << "the level's goal outlived its scene";
  EXPECT_EQ(Received()->provider, sound);
}

TEST_F(SceneServicesTest, ADestroyedProviderIsNoLongerFound) {
  Load("Menu");
  Provider* sound = GameObject::Find("Sound")->GetComponent<Provider>();
  Destroy(sound->gameObject());
  EXPECT_EQ(Received()->Service<Provider>(), sound) << "Destroy takes effect at the end of the frame";
  Step();
  EXPECT_EQ(Received()->Service<Provider>(), nullptr);
}

TEST_F(SceneServicesTest, TheLatestOfferStandsAndOnlyItsOwnerWithdrawsIt) {
  Load("Bare");
  Scene* scene = SceneManager::GetActiveScene();
  Goal other;
  scene->Provide(menuGoal);
  scene->Provide(other);
  EXPECT_EQ(Received()->Service<Goal>(), &other);
  scene->Withdraw(menuGoal);
  EXPECT_EQ(Received()->Service<Goal>(), &other) << "an earlier provider withdrew its successor";
  scene->Withdraw(other);
  EXPECT_EQ(Received()->Service<Goal>(), nullptr);
}

}  // namespace
