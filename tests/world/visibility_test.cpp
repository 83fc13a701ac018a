// The became-invisible pass: once per departure from every live camera's view, on every component
// of the renderer's object, and never in a scene without a camera.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer_group.h"
#include "world_fixture.h"

namespace {

class InvisibleCounter : public Component {
  COMPONENT(InvisibleCounter)
 public:
  int calls = 0;
  bool destroyRoot = false;  // as a clean-up component that removes its enemy when unseen
  void OnBecameInvisible() override {
    ++calls;
    if (destroyRoot) Destroy(transform()->root()->gameObject());
  }
};

class VisibilityTest : public WorldTest {
 protected:
  Camera* MakeCamera(const char* name, Vector3 position) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(position);  // looks along +z
    return object->AddComponent<Camera>();
  }
  // A box with two listening components, so both are seen to be told.
  GameObject* MakeBox(Vector3 position) {
    GameObject* box = Make("Box");
    box->transform()->SetPosition(position);
    box->AddComponent<MeshRenderer>();
    box->AddComponent<InvisibleCounter>();
    box->AddComponent<InvisibleCounter>();
    return box;
  }
  static int Calls(GameObject* box) {
    int total = 0;
    for (const auto& c : box->components()) {
      if (auto* counter = dynamic_cast<InvisibleCounter*>(c.get())) total += counter->calls;
    }
    return total;
  }
};

TEST_F(VisibilityTest, LeavingTheOnlyCameraTellsEveryComponentOnceAndAgainAfterReturning) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* box = MakeBox({0, 0, 10});
  Step();
  EXPECT_TRUE(box->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(Calls(box), 0);

  box->transform()->SetPosition({0, 0, -10});  // behind the camera
  Step(5);
  EXPECT_FALSE(box->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(Calls(box), 2) << "once on each of the two components, not once per frame";

  box->transform()->SetPosition({0, 0, 10});
  Step();
  box->transform()->SetPosition({500, 0, 10});  // far off to the side
  Step(3);
  EXPECT_EQ(Calls(box), 4);
}

// Bounds are kept while nothing moves: a move that reaches the renderer only through its parent,
// or a change of its size, must still be seen.
TEST_F(VisibilityTest, KeptBoundsFollowAMovedParentAndAChangedSize) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* holder = Make("Holder");
  GameObject* box = MakeBox({0, 0, 10});
  box->transform()->SetParent(holder->transform());
  auto* renderer = box->GetComponent<MeshRenderer>();
  Step();
  ASSERT_TRUE(renderer->isVisible());

  holder->transform()->localPosition = Vector3(0, 0, -30);  // the box is now behind the camera
  Step();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(Calls(box), 2);

  renderer->size = Vector3(1, 1, 60);  // long enough to reach back in front of the camera
  Step();
  EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, StillSeenByASecondCameraIsNotInvisible) {
  Camera* front = MakeCamera("Front", {0, 0, 0});
  Camera* back = MakeCamera("Back", {0, 0, 20});
  back->transform()->SetRotation(Euler({0, 180, 0}));
  GameObject* box = MakeBox({0, 0, 10});
  Step();

  front->SetEnabled(false);
  Step(2);
  EXPECT_EQ(Calls(box), 0);
  EXPECT_TRUE(box->GetComponent<MeshRenderer>()->isVisible());

  back->transform()->SetRotation(IdentityRotation());  // now looks away, along +z
  Step();
  EXPECT_EQ(Calls(box), 2);
}

TEST_F(VisibilityTest, WithoutAnyLiveCameraNothingBecomesInvisible) {
  GameObject* unseen = MakeBox({0, 0, 10});
  Step(3);
  EXPECT_EQ(Calls(unseen), 0) << "never seen, so never left the view";

  Camera* camera = MakeCamera("Camera", {0, 0, 0});
  Step();
  camera->gameObject()->SetActive(false);  // the last camera goes: the scene is not looked at
  unseen->transform()->SetPosition({0, 0, -50});
  Step(3);
  EXPECT_EQ(Calls(unseen), 0);
  EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(VisibilityTest, HidingTheRendererIsNotLeavingTheView) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* box = MakeBox({0, 0, 10});
  Step();
  box->SetActive(false);  // an enemy kept aside for revival
  Step(2);
  box->SetActive(true);
  Step();
  EXPECT_EQ(Calls(box), 0);
}

// The pass follows only renderers whose object hears of leaving the view; the others still answer
// whether they are in view, and one that gains a listener is followed from then on.
TEST_F(VisibilityTest, ARendererNobodyListensToStillAnswersAndIsFollowedOnceAListenerArrives) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* plain = Make("Plain");
  plain->transform()->SetPosition({0, 0, 10});
  auto* renderer = plain->AddComponent<MeshRenderer>();
  Step();
  EXPECT_TRUE(renderer->isVisible());
  plain->transform()->SetPosition({0, 0, -10});
  Step();
  EXPECT_FALSE(renderer->isVisible());
  plain->transform()->SetPosition({0, 0, 10});
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible()) << "a disabled renderer is never in view";
  renderer->SetEnabled(true);

  auto* counter = plain->AddComponent<InvisibleCounter>();
  Destroy(plain->AddComponent<InvisibleCounter>());  // losing one listener leaves the other heard
  Step();
  EXPECT_TRUE(renderer->isVisible());
  plain->transform()->SetPosition({0, 0, -10});
  Step(2);
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(VisibilityTest, AComponentMayDestroyItsRootWhenUnseen) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* root = Make("Enemy");
  GameObject* model = Make("Model", root->transform());
  GameObject* part = MakeBox({0, 0, 10});
  part->transform()->SetParent(model->transform());
  part->GetComponent<InvisibleCounter>()->destroyRoot = true;
  Ref<GameObject> handle(root);
  Step();

  root->transform()->SetPosition({0, 0, -40});
  Step(2);
  EXPECT_EQ(handle, nullptr);
}

// A vehicle culled as one: its parts leave the view together and each is told once; a part moved
// within the vehicle, or one that goes, is seen at the next pass, as it would be on its own.
TEST_F(VisibilityTest, AGroupsPartsLeaveTogetherAndFollowAPartMovedWithinIt) {
  MakeCamera("Camera", {0, 0, 0});
  GameObject* vehicle = Make("Vehicle");
  vehicle->transform()->SetPosition({0, 0, 10});
  vehicle->AddComponent<RendererGroup>();
  GameObject* body = MakeBox({0, 0, 10});
  GameObject* cabin = MakeBox({0, 1, 10});
  body->transform()->SetParent(vehicle->transform());
  cabin->transform()->SetParent(vehicle->transform());
  Step();
  ASSERT_TRUE(body->GetComponent<MeshRenderer>()->isVisible());
  ASSERT_TRUE(cabin->GetComponent<MeshRenderer>()->isVisible());

  vehicle->transform()->SetPosition({0, 0, -10});  // behind the camera
  Step(3);
  EXPECT_FALSE(body->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(Calls(body), 2);
  EXPECT_EQ(Calls(cabin), 2);

  cabin->transform()->localPosition = Vector3(0, 0, 25);  // reaches back in front of the camera
  Step();
  EXPECT_TRUE(cabin->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_TRUE(body->GetComponent<MeshRenderer>()->isVisible()) << "the group's box holds both";

  Destroy(cabin);  // the group is the body alone again: behind the camera
  Step(2);
  EXPECT_FALSE(body->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(Calls(body), 4);
}

}  // namespace
