// The camera's frustum test and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "world_fixture.h"

namespace {

class CameraTest : public WorldTest {};

struct ViewCase {
  const char* what;
  Vector3 center;
  float half;  // half the box's size
  bool inView;
};

TEST_F(CameraTest, InViewTestsTheBoxAgainstEachPlaneOfTheFrustum) {
  Camera* camera = Make("Camera")->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->aspect = 2;
  // The near plane keeps its default. The case between the eye and the near plane has a box from z
  // 0.05 to 0.15, so it relies on that default lying beyond 0.15.
  camera->farClipPlane = 100;
  // At 10 m the view reaches tan(30°)·10 ≈ 5.77 m up and down and twice that to either side.
  const ViewCase cases[] = {
      {"straight ahead", {0, 0, 10}, 0.5f, true},
      {"behind", {0, 0, -10}, 0.5f, false},
      {"beyond the far plane", {0, 0, 101}, 0.5f, false},
      {"straddling the far plane", {0, 0, 100.2f}, 0.5f, true},
      {"between the eye and the near plane", {0, 0, 0.1f}, 0.05f, false},
      {"above the top plane", {0, 7, 10}, 0.5f, false},
      {"beside, within the wide aspect", {10, 0, 10}, 0.5f, true},
      {"beside, beyond the aspect", {13, 0, 10}, 0.5f, false},
      {"reaching into the view from the side", {12.0f, 0, 10}, 0.5f, true},
      {"around the camera", {0, 0, 0}, 5, true},
  };
  // The boxes have depth, so the nearest miss is judged at their far face: at z 10.5 the view
  // reaches 12.12 m sideways, and the box at x 13 starts at 12.5. The one at x 12 starts at 11.5
  // and is partly inside. The box around the camera has none of its corners in view, so a test of
  // corners alone would wrongly reject it.
  for (const ViewCase& c : cases) {
    EXPECT_EQ(camera->InView(c.center - Vector3(c.half), c.center + Vector3(c.half)), c.inView) << c.what;
  }
}

TEST_F(CameraTest, InViewFollowsTheCameraTransform) {
  GameObject* object = Make("Camera");
  object->transform()->SetPosition({100, 5, 0});
  object->transform()->SetRotation(Euler({0, 90, 0}));  // looks along +x
  Camera* camera = object->AddComponent<Camera>();
  // The first box is centred 10 m ahead along +x. The second, centred at (0, 5, 10), is 100 m
  // behind the camera.
  EXPECT_TRUE(camera->InView({109, 4, -1}, {111, 6, 1}));
  EXPECT_FALSE(camera->InView({-1, 4, 9}, {1, 6, 11}));
}

TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCameraElseTheFirstLive) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Make("First")->AddComponent<Camera>();
  GameObject* player = Make("PlayerCamera");
  player->tag = "MainCamera";
  Camera* tagged = player->AddComponent<Camera>();
  // The tagged camera was made second, so the tag outweighs the order of creation.
  EXPECT_EQ(Camera::main(), tagged);
  EXPECT_EQ(Camera::allCameras().size(), 2u);

  player->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
