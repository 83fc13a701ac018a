// The orbit camera: state lists by identity, the state's field of view reaching the Camera, the
// orbit's distance and height, and the lock-on target.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "kit_fixture.h"
#include "platform/input/touch_input.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_input.h"
#include "platform/render/camera.h"

namespace {

// Tests an orbit camera that reads its current state from a shared list and, in each stepped
// frame, places itself around the target and writes the field of view to the Camera on the same
// object. Each list built here is a new object holding a caller-defined "Default" state and a
// fixed "Aim" state. The orbit's yaw and pitch live in mouseX and mouseY in degrees, where the
// stick and the lock target both act on them. Edits to a list in use show in the next frame.
std::shared_ptr<vCameraStateList> List(const char* name, float fov, float distance, float height) {
  return std::make_shared<vCameraStateList>(vCameraStateList{name, {{"Default", fov, distance, height}, {"Aim", 40, 2, 1.5f}}});
}

class CameraTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    target = Make("Player")->transform();
    GameObject* object = Make("MainPlayerCam");
    camera = object->AddComponent<Camera>();
    orbit = object->AddComponent<vThirdPersonCamera>();
    orbit->target = target;
    // Zero smoothing makes a state apply in full on the next step, so the tests can compare exact
    // values.
    orbit->smoothBetweenState = 0;
    orbit->mouseX = 0;
    orbit->mouseY = 0;
    orbit->yMinLimit = 0;  // level, so that the placements below read simply
  }
  Transform* target = nullptr;
  Camera* camera = nullptr;
  vThirdPersonCamera* orbit = nullptr;
};

TEST_F(CameraTest, TheCurrentStatePlacesTheCameraAndSetsItsFieldOfView) {
  orbit->ChangeStateList(List("Default", 70, 4, 2));
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
  const Vector3 at = orbit->transform()->position();
  EXPECT_NEAR(at.x, 0, 1e-4f);
  EXPECT_NEAR(at.y, 2, 1e-4f);
  // With yaw and pitch at 0 and the target at the origin, distance 4 and height 2 put the camera
  // at (0, 2, -4).
  EXPECT_NEAR(at.z, -4, 1e-4f) << "behind the target at the state's distance";

  orbit->ChangeState("Aim");
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  // The field of view stays at Aim's 40, so an unknown name does not fall back to the first
  // state's 70 either.
  orbit->ChangeState("Nope");
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40) << "an unknown state keeps the current one";
}

TEST_F(CameraTest, ListsAreComparedByIdentityAndTheFirstStateIsEditedInPlace) {
  const auto walking = List("Default", 60, 5, 1.8f);
  const auto gliding = List("Default", 60, 5, 1.8f);  // equal in content, another list
  orbit->ChangeStateList(walking);
  // Comparing shared pointers compares addresses, so two lists with the same content still differ.
  EXPECT_EQ(orbit->CameraStateList(), walking);
  EXPECT_NE(orbit->CameraStateList(), gliding);

  orbit->CameraStateList()->states[0].fieldOfView = 80;  // the jump camera
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);

  orbit->ChangeStateList(nullptr);
  EXPECT_EQ(orbit->CameraStateList(), walking) << "no list is refused";
  orbit->ChangeStateList(gliding);
  // The edit now reaches only the gliding list, and the walking list keeps its 80 for when it is
  // used again.
  orbit->CameraStateList()->states[0].fieldOfView = 55;
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
  EXPECT_FLOAT_EQ(walking->states[0].fieldOfView, 80);
}

TEST_F(CameraTest, ANewStateIsReachedSmoothly) {
  orbit->smoothBetweenState = 6;
  orbit->ChangeStateList(List("Default", 60, 5, 1.8f));
  // There is no earlier state to blend from, so this step has to land on 60 exactly despite the
  // smoothing.
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "the first frame takes the state at once";
  orbit->CameraStateList()->states[0].fieldOfView = 80;
  Step();
  EXPECT_GT(camera->fieldOfView, 60);
  // One frame may cover less than half of the 20 degree change.
  EXPECT_LT(camera->fieldOfView, 70);
  StepSeconds(2);
  EXPECT_NEAR(camera->fieldOfView, 80, 0.1f);
}

TEST_F(CameraTest, ALockTargetTurnsTheOrbitTowardIt) {
  orbit->ChangeStateList(List("Default", 60, 5, 1.8f));
  GameObject* enemy = Make("Enemy");
  // The enemy is at the state's height of 1.8, so the orbit needs no pitch and only has to yaw to
  // +x, which is 90 degrees.
  enemy->transform()->SetPosition({10, 1.8f, 0});
  orbit->lockTarget = enemy->transform();
  Step();
  EXPECT_GT(orbit->mouseX, 1) << "turning";
  EXPECT_LT(orbit->mouseX, 45) << "over a few frames, not in one jump";
  StepSeconds(1);
  EXPECT_NEAR(orbit->mouseX, 90, 0.1f);
  const Vector3 forward = orbit->transform()->forward();
  EXPECT_GT(forward.x, 0.99f) << "looks from behind the player toward the enemy";
}

TEST_F(CameraTest, TheCameraStaysAboveTheHeroEvenWithAnEnemyAtItsFeet) {
  orbit->ChangeStateList(List("Default", 60, 5, 1.8f));
  orbit->yMinLimit = 5;
  orbit->RotateCamera({0, 10});  // the stick pushed to look up from below
  Step();
  EXPECT_FLOAT_EQ(orbit->mouseY, 5);
  // At the lower limit of 5 degrees and a distance of 5, the camera sits 5 * sin(5°), about 0.44
  // m, above the pivot.
  EXPECT_GT(orbit->transform()->position().y, 1.8f) << "above the pivot";

  GameObject* enemy = Make("Enemy");
  // Seen from the pivot at 1.8 m, the enemy's origin lies about 66 degrees down, atan(1.8 / 0.8),
  // so the lock needs its own pitch limit.
  enemy->transform()->SetPosition({0, 0, 0.8f});  // in the crowd, right in front of the feet
  orbit->lockTarget = enemy->transform();
  StepSeconds(2);
  EXPECT_LE(orbit->mouseY, orbit->lockMaxPitch + 1e-3f) << "never tipped to look straight down";
  EXPECT_GE(orbit->mouseY, 5);
}

TEST_F(CameraTest, ASoftFollowStateTrailsItsTargetSmoothly) {
  auto list = List("Parachute", 70, 8, 2.5f);
  // The sharpness is set on this state alone; the other tests keep the default follow.
  list->states[0].followSharpness = 3;
  orbit->ChangeStateList(list);
  Step();
  const float before = orbit->transform()->position().x;
  target->SetPosition({1, 0, 0});  // one sideways step of the glide
  Step();
  const float moved = orbit->transform()->position().x - before;
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 0.1f) << "a step is spread over the next frames";
  StepSeconds(3);
  // The yaw does not change, so once the camera has caught up its shift in x matches the target's
  // 1 m.
  EXPECT_NEAR(orbit->transform()->position().x - before, 1, 1e-3f);
}

TEST_F(CameraTest, WithoutAStateTheCameraKeepsItsViewAndSaysSoOnce) {
  Step(3);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  int warnings = 0;
  for (const Json& line : Trace("log")) warnings += line["text"].get<std::string>().find("has no camera state") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}
}  // namespace

namespace {

// A wall 2.5 m behind the target: the camera stands in front of it, on its line of sight, and
// goes back to its full distance once the wall is out of the way; one on another layer is seen through.
TEST_F(CameraTest, AWallBehindTheTargetPullsTheCameraInAlongItsLineOfSight) {
  orbit->ChangeStateList(List("Default", 60, 5, 2));
  orbit->obstacleLayers = 1 << Layers::Default;
  BoxCollider* wall = MakeBox("Wall", {0, 2, -3}, {10, 10, 1});  // its near face at z = -2.5
  Step(2);
  EXPECT_NEAR(orbit->transform()->position().z, -2.5f + orbit->obstacleMargin, 0.02f);
  EXPECT_NEAR(orbit->transform()->position().y, 2, 1e-3f);
  wall->gameObject()->layer = Layers::Enemy;
  Step(2);
  EXPECT_NEAR(orbit->transform()->position().z, -5, 1e-3f) << "a figure is no wall";
}
}  // namespace

// The player's look settings reach the camera through the kit's input: a faster camera turns
// further for the same stick, and the inverted look swaps up and down.
TEST_F(CameraTest, TheInputsLookSpeedAndInvertedLookShapeWhatTheStickTurns) {
  auto* input = Make("Input")->AddComponent<vThirdPersonInput>();
  input->tpCamera = orbit;
  orbit->yMinLimit = -80;
  orbit->yMaxLimit = 80;
  struct Case {
    float speed;
    bool inverted;
    float yawPerFrame, pitchPerFrame;  // for a stick of (1, 1) at 60 frames a second
  };
  const Case cases[] = {{1, false, 2, -80.0f / 60}, {2, false, 4, -160.0f / 60}, {0.5f, true, 1, 40.0f / 60}};
  for (const Case& c : cases) {
    vThirdPersonInput::SetLookSpeed(c.speed);
    vThirdPersonInput::SetInvertLookY(c.inverted);
    orbit->mouseX = orbit->mouseY = 0;
    Input::SetLook(Vector2(1, 1));
    Step();
    EXPECT_NEAR(orbit->mouseX, c.yawPerFrame, 1e-3f) << "speed " << c.speed;
    EXPECT_NEAR(orbit->mouseY, c.pitchPerFrame, 1e-3f) << "speed " << c.speed << (c.inverted ? " inverted" : "");
  }
  Input::SetLook(Vector2(0, 0));
}
