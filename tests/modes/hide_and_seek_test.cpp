// Hide and seek: the door zone sends the room's seeker to where the player came in and swings the
// door; leaving puts the seeker back at once; a seeker's touch fails the level once; the manager
// takes the air buttons away.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modes/door_open.h"
#include "modes/enemy.h"
#include "modes/exit_zone.h"
#include "modes/hide_and_seek_manager.h"
#include "modes_fixture.h"
#include "platform/engine/operations.h"
#include "platform/physics/sphere_collider.h"

namespace {

class HideAndSeekTest : public ModesTest {
 protected:
  void SetUp() override {
    ModesTest::SetUp();
    MakeBox("Ground", {0, -0.5f, 0}, {60, 1, 60});
    BuildModeLevel(5);
    ASSERT_TRUE(NavMesh::Build(*SceneManager::GetActiveScene()));
    manager = Make("HideAndSeekManager")->AddComponent<HideAndSeekManager>();
    GameObject* overlay = Traced("_damageImage", nullptr, false);
    manager->_damageImage = overlay->AddComponent<Image>();

    // The room: its zone spans z 5 to 15; the seeker waits at its post in the far corner.
    Lifecycle::BeginBatch();
    GameObject* zoneObject = Make("RoomZone");
    zoneObject->transform()->SetPosition({0, 1, 10});
    zoneObject->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* box = zoneObject->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {10, 2, 10};
    door = zoneObject->AddComponent<DoorOpen>();
    GameObject* post = Make("Post");
    post->transform()->SetPosition({4, 0, 14});
    seeker = MakeSeeker(post->transform()->position());
    door->_doorObject = Make("Door");
    door->_enemyAgnet = seeker->agent;
    door->_enemyAnimator = seeker->animator;
    door->_enemyTransfrom = seeker->transform();
    door->_normalPosition = post->transform();
    door->player = controller->transform();
    door->_openValue = 90;
    door->_closeValue = 0;
    Lifecycle::EndBatch();
    Step();
  }

  Enemy* MakeSeeker(Vector3 at) {
    GameObject* object = Make("Seeker");
    object->transform()->SetPosition(at);
    object->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* reach = object->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1;
    reach->center = {0, 1, 0};
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 4;
    agent->SetEnabled(false);
    auto* enemy = object->AddComponent<Enemy>();
    enemy->agent = agent;
    enemy->animator = object->AddComponent<Animator>();
    return enemy;
  }

  void PlacePlayer(Vector3 at) {
    controller->transform()->SetPosition(at);
    controller->gameObject()->GetComponent<Rigidbody>()->SetVelocity(Vec3::zero);
  }

  float DoorYaw() const { return door->_doorObject->transform()->eulerAngles().y; }

  HideAndSeekManager* manager = nullptr;
  DoorOpen* door = nullptr;
  Enemy* seeker = nullptr;
};

TEST_F(HideAndSeekTest, EnteringSendsTheSeekerToThePointOfEntryAndSwingsTheDoorOpen) {
  PlacePlayer({0, 0, 5.5f});
  StepSeconds(0.05);
  EXPECT_TRUE(seeker->agent->enabled());
  EXPECT_TRUE(seeker->animator->GetBool("Running"));
  const Vector3 entry = seeker->agent->destination();
  EXPECT_NEAR(entry.x, 0, 0.3f);
  EXPECT_NEAR(entry.z, 5.5f, 0.3f);
  ASSERT_EQ(Trace("door").size(), 1u);
  EXPECT_EQ(Trace("door")[0], Trace("door", "open", true)[0]);
  EXPECT_EQ(Trace("door")[0]["object"], "Door");
  // A linear turn over 0.25 s.
  StepSeconds(0.1);
  EXPECT_GT(DoorYaw(), 25.0f);
  EXPECT_LT(DoorYaw(), 65.0f);
  StepSeconds(0.2);
  EXPECT_NEAR(DoorYaw(), 90.0f, 0.1f);

  // Moving on inside the room does not change where the seeker is going.
  PlacePlayer({-3, 0, 12});
  StepSeconds(0.5);
  EXPECT_EQ(seeker->agent->destination(), entry);
}

TEST_F(HideAndSeekTest, LeavingPutsTheSeekerBackAtItsPostAtOnceAndClosesTheDoor) {
  PlacePlayer({0, 0, 5.5f});
  StepSeconds(1.5);
  ASSERT_GT(glm::length(seeker->transform()->position() - Vector3(4, 0, 14)), 1.0f);  // on its way
  PlacePlayer({0, 0, -5});
  StepSeconds(0.05);
  EXPECT_EQ(seeker->transform()->position(), Vector3(4, 0, 14));
  EXPECT_FALSE(seeker->agent->enabled());
  EXPECT_FALSE(seeker->animator->GetBool("Running"));
  EXPECT_EQ(Trace("door", "open", false).size(), 1u);
  StepSeconds(0.3);
  EXPECT_NEAR(DoorYaw(), 0.0f, 0.1f);
  EXPECT_TRUE(Trace("catch").empty());
}

TEST_F(HideAndSeekTest, StandingStillAtTheEntryGetsThePlayerCaughtOnce) {
  PlacePlayer({0, 0, 5.5f});
  StepSeconds(8);
  ASSERT_EQ(Trace("catch").size(), 1u);
  EXPECT_EQ(Trace("catch")[0]["object"], "Seeker");
  EXPECT_TRUE(seeker->triggered);
  EXPECT_TRUE(Shown(manager->_damageImage->gameObject()));
  EXPECT_EQ(health->currentHealth, 0);
  EXPECT_TRUE(health->isDead);
  EXPECT_FALSE(seeker->agent->enabled());
  // The kit's death and the catch both report the failure: one failure screen, one interstitial.
  EXPECT_EQ(TimesShown(gm->LevelFailed), 1);
  EXPECT_EQ(AdRequests("_PlayerDied"), 1);
}

TEST_F(HideAndSeekTest, TheManagerTakesTheAirButtonsAwayHalfASecondIn) {
  gm->GrapplingBtn->SetActive(true);
  gm->HighJumpbtn->SetActive(true);
  StepSeconds(0.4);
  EXPECT_TRUE(Shown(gm->HighJumpbtn));
  StepSeconds(0.15);
  EXPECT_FALSE(Shown(gm->GrapplingBtn));
  EXPECT_FALSE(Shown(gm->HighJumpbtn));
  EXPECT_EQ(manager->gameObject()->scene()->Service<HideAndSeekManager>(), manager);
}

TEST_F(HideAndSeekTest, TheExitRaisesItsEventOnceForThePlayerOnly) {
  GameObject* exitObject = Make("Exit");
  exitObject->transform()->SetPosition({0, 1, -15});
  exitObject->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = exitObject->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 2, 4};
  auto* exit = exitObject->AddComponent<ExitZone>();
  int reached = 0;
  exit->OnReached.AddListener([&reached] { ++reached; });
  MakeSeeker({0, 0, -15});  // a seeker wandering through is not the player
  StepSeconds(0.1);
  EXPECT_EQ(reached, 0);
  PlacePlayer({0, 0, -15});
  StepSeconds(0.1);
  PlacePlayer({0, 0, -25});
  StepSeconds(0.1);
  PlacePlayer({0, 0, -15});
  StepSeconds(0.1);
  EXPECT_EQ(reached, 1);
}

TEST_F(HideAndSeekTest, ARoomOrSeekerMissingItsReferencesStillPlays) {
  // A zone with nothing set swings nothing and sends nobody; a seeker without the manager's
  // overlay still catches and fails the level.
  Lifecycle::BeginBatch();
  GameObject* bare = Make("BareZone");
  bare->transform()->SetPosition({0, 1, -10});
  bare->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* box = bare->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {4, 2, 4};
  bare->AddComponent<DoorOpen>();
  Lifecycle::EndBatch();
  manager->_damageImage = nullptr;
  Enemy* lone = MakeSeeker({0, 0, -20});
  lone->agent = nullptr;
  lone->animator = nullptr;
  StepSeconds(0.1);
  PlacePlayer({0, 0, -10});
  StepSeconds(0.2);
  PlacePlayer({0, 0, -14});
  StepSeconds(0.2);
  EXPECT_TRUE(Trace("door").empty());
  PlacePlayer({0, 0, -20});
  StepSeconds(0.2);
  EXPECT_EQ(Trace("catch").size(), 1u);
  StepSeconds(5.2);
  EXPECT_TRUE(Shown(gm->LevelFailed));
}

}  // namespace
