// The engine's one reset: after Engine::Reset every subsystem is as a fresh process finds it, and
// Relaunch keeps only what outlives a run (the store, the trace) and the build's scenes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/application.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/device.h"
#include "platform/services/service_clock.h"
#include "platform/tween/tween.h"

namespace {

// Fills the engine's subsystems with state, resets or relaunches, and checks what is gone and what
// is kept. FillEverySubsystem does the filling and asserts that it took effect, so that a later
// check for emptiness means something. ResetEngine must clear everything, the store and trace
// included, while Relaunch must carry over the store, the trace and the build's scenes. The two
// small components supply a sequence that does not end by itself and a store write made during
// unloading.
class Waiter : public Component {
  COMPONENT(Waiter)
 public:
  Coroutine Forever() {
    while (true) co_await NextFrame{};
  }
};

// Stores what it has seen as its scene unloads, as the level stores its kill total.
class StoresOnItsWayOut : public Component {
  COMPONENT(StoresOnItsWayOut)
 public:
  // Runs while the scene is being taken down, so the key reaches the next launch only if the store
  // is carried over after the unloading.
  void OnDisable() override { PlayerPrefs::SetInt("Kills", 7); }
};

class EngineResetTest : public EngineTest {
 protected:
  // A world with something in each subsystem: a kept object with a running sequence and a tween,
  // a physics body over the ground, a crowd agent on a built mesh, input, a stored key, services.
  void FillEverySubsystem() {
    SceneManager::AddToBuild("Level", [](Scene&) {});
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Road");
    Make("Body")->AddComponent<Rigidbody>();
    // The mesh is built from the scene's ground, so the box must exist before this and the agent
    // is added after it.
    ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
    Make("Agent")->AddComponent<NavMeshAgent>();
    GameObject* kept = Make("Kept");
    // Outlives scene loads, so the reset has to clear the persistent scene as well as the active
    // one.
    DontDestroyOnLoad(kept);
    kept->AddComponent<Waiter>()->StartCoroutine(kept->GetComponent<Waiter>()->Forever());
    Tween::MoveY(kept->transform(), 5, 10);
    Physics::SetGravity({0, -1, 0});
    Time::SetTimeScale(0.5f);
    Step(30);
    // From here on the state is set after the last frame, so no frame can alter it before the
    // reset.
    Random::InitState(99);
    Input::SetTouchCount(3);
    Input::PressKey("F");
    PlayerPrefs::SetInt("Coins", 120);
    Device::SetNetwork(false);
    AudioSource::SetGlobalPause(true);
    Debug::SetLogEnabled(false);
    Application::Quit();
    // A subsystem that was idle would pass the checks after a reset without being reset, so the
    // filling is verified first.
    ASSERT_TRUE(Physics::initialized());
    ASSERT_TRUE(NavMesh::IsBuilt());
    ASSERT_EQ(Coroutines::Count(), 1u);
    ASSERT_EQ(Tween::activeCount(), 1);
    ASSERT_FALSE(EventTrace::Captured().empty());
  }

  // Seeds the generator and draws from it, so a caller that needs another state must seed again.
  // The wide range makes an accidental match of two draws unlikely.
  static int FirstDrawOfTheDefaultSeed() {
    Random::InitState(Random::kDefaultSeed);
    return Random::Range(0, 1 << 30);
  }
};

TEST_F(EngineResetTest, OneResetPutsEverySubsystemBackAsAFreshProcessHasIt) {
  FillEverySubsystem();
  bool lateWorkRan = false;
  ServiceClock::PostToMain([&] { lateWorkRan = true; });
  const int expectedDraw = FirstDrawOfTheDefaultSeed();
  // Moves the generator off the default seed, so only the reset can bring the expected draw back.
  Random::InitState(99);

  ResetEngine();

  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::persistentScene(), nullptr);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
  EXPECT_EQ(Coroutines::Count(), 0u);
  EXPECT_EQ(Tween::activeCount(), 0);
  EXPECT_FALSE(Physics::initialized());
  EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
  EXPECT_FALSE(NavMesh::IsBuilt());
  EXPECT_EQ(Time::time, 0);
  EXPECT_EQ(Time::unscaledTime, 0);
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(EventTrace::isOpen());
  EXPECT_TRUE(EventTrace::Captured().empty());
  // Must be the first draw after the reset, as expectedDraw is the first of the default seed.
  EXPECT_EQ(Random::Range(0, 1 << 30), expectedDraw);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::KeysDown().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(AudioSource::globalPause());
  EXPECT_TRUE(Debug::LogEnabled());
  EXPECT_FALSE(Application::quitRequested());
  // Gives posted work its chance to run; without this the flag would be false even if the work
  // were still queued.
  ServiceClock::Advance();
  EXPECT_FALSE(lateWorkRan) << "work posted before the reset was dropped";
}

TEST_F(EngineResetTest, TheWorldComesBackAfterAReset) {
  FillEverySubsystem();
  ResetEngine();
  EventTrace::StartCapture();

  // A body falls under the default gravity again, on a world the first collider makes.
  MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Road");
  GameObject* body = Make("Body");
  body->transform()->SetPosition({0, 10, 0});
  body->AddComponent<Rigidbody>();
  StepSeconds(0.5);
  EXPECT_TRUE(Physics::initialized());
  // Free fall for 0.5 s: 10 - 0.5 * 9.81 * 0.25 is about 8.77. With the old gravity of 1 the body
  // would be near 9.88, and with the old half time scale near 9.69, both outside the 0.2 allowed
  // for stepping.
  EXPECT_NEAR(body->transform()->position().y, 10 - 0.5f * 9.81f * 0.25f, 0.2f);
  // And a new mesh takes agents.
  ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
  NavMeshAgent* agent = Make("Agent")->AddComponent<NavMeshAgent>();
  Step();
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(EngineResetTest, ARelaunchKeepsTheStoreTheTraceAndTheBuildAndResetsTheRest) {
  FillEverySubsystem();
  const std::size_t traced = EventTrace::Captured().size();

  Relaunch();

  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_TRUE(EventTrace::isOpen());
  EXPECT_EQ(EventTrace::Captured().size(), traced);
  EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 0);
  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
  EXPECT_FALSE(Physics::initialized());
  EXPECT_FALSE(NavMesh::IsBuilt());
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Step();
  EXPECT_EQ(EventTrace::Captured().size(), traced);
  // Writes a trace event, stamped with the current frame. The filling ran 30 frames, so a clock
  // that had not restarted would stamp 31 here instead of 1.
  Time::SetTimeScale(1);
  EXPECT_EQ(EventTrace::Captured().back()["f"], 1) << "the trace's clock starts again with the engine's";
}

TEST_F(EngineResetTest, WhatTheScenesStoreAsARelaunchUnloadsThemIsInTheNextLaunchsStore) {
  PlayerPrefs::SetInt("Coins", 120);
  Make("Level")->AddComponent<StoresOnItsWayOut>();
  // Unloading the scene triggers OnDisable, which stores Kills. A store copied before that would
  // hold Coins but not Kills.
  Relaunch();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 120);
  EXPECT_EQ(PlayerPrefs::GetInt("Kills"), 7);
  ResetEngine();
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << "a reset starts on a fresh store";
}

}  // namespace
