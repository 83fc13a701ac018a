// The player's rig in the city scene: the grappling hook wired to the gameplay camera and its
// button, and the rocket that is spent on its first hit.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine_fixture.h"
#include "core/level.h"
#include "gameplay/game_manager.h"
#include "platform/engine/scene.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "player/grapple.h"
#include "player/player_collision_checker.h"

namespace {

class PlayerRigTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterContent();
    SceneManager::LoadScene("Brakvold");
    Step(2);
    gm = SceneManager::ActiveService<GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->OnStart(false);  // straight into play, as a direct start does
    gm->Player->transform()->SetParent(nullptr);
    gm->Player->transform()->SetPosition({0, 0.1f, 0});  // in the street, rather than falling from the drop height
    gm->ActionButtons->SetActive(true);
    StepSeconds(1);
  }

  GameManager* gm = nullptr;
};

TEST_F(PlayerRigTest, TheHookAimsWithTheGameplayCameraAndItsButtonShoots) {
  Grapple* grapple = gm->gameObject()->scene()->Service<Grapple>();
  ASSERT_NE(grapple, nullptr);
  EXPECT_EQ(grapple->gameObject(), gm->Player.get());
  EXPECT_EQ(grapple->cam->gameObject(), gm->MainPlayerCam.get());
  EXPECT_EQ(gm->gameObject()->scene()->Service<Level>(), gm);
  EXPECT_NE(gm->vThirdPersonInput, nullptr);
  EXPECT_NE(gm->Player->GetComponentInChildren<PlayerCollisionChecker>(), nullptr);

  // The camera looks down at the street a few metres ahead: the rope catches the ground there.
  gm->GrapplingBtn->SetActive(true);
  ASSERT_TRUE(gm->GrapplingBtn->GetComponent<Button>()->Press());
  Step(2);
  EXPECT_TRUE(grapple->RopeShoot);
  EXPECT_FALSE(gm->ActionButtons->activeSelf()) << "hidden for the shot";
}

TEST_F(PlayerRigTest, ARocketIsSpentOnItsFirstHitAndLiftsTheAdBlock) {
  gm->powers.powerSet.InterBlockRocket = true;
  gm->Player->GetComponent<PlayerController>()->ActiveRocket();
  StepSeconds(0.85);
  const Ref<GameObject> rocket = GameObject::Find("Rocket");
  ASSERT_TRUE(rocket) << "fired at 0.8 s";
  StepSeconds(0.5);
  EXPECT_FALSE(rocket) << "the camera looks down a little: the rocket meets the ground at once";
  EXPECT_FALSE(gm->powers.powerSet.InterBlockRocket);
}

}  // namespace
