// Checked handles: they keep pointing at their target for the rest of the frame in which it was
// destroyed and compare equal to nullptr from the end-of-frame sweep on.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/ref.h"

namespace {

class Marker : public Component {
  COMPONENT(Marker)
};

// Notes, in its late passes, whether the handle it watches still holds its target.
class Watcher : public Component {
  COMPONENT(Watcher)
 public:
  Ref<GameObject> watched;
  bool aliveInLateUpdate = false;
  bool aliveAtEndOfFrame = false;
  void LateUpdate() override { aliveInLateUpdate = watched != nullptr; }
  void EndOfFrame() override { aliveAtEndOfFrame = watched != nullptr; }
};

// Waits, then acts on its target only if the target is still there.
class Hunter : public Component {
  COMPONENT(Hunter)
 public:
  Ref<GameObject> target;
  int hits = 0;
  int misses = 0;
  Coroutine StrikeAfter(float seconds) {
    co_await Wait{seconds};
    if (target == nullptr) {
      ++misses;
      co_return;
    }
    target->SetActive(false);
    ++hits;
  }
};

class RefTest : public EngineTest {};

TEST_F(RefTest, AnEmptyHandleComparesEqualToNullptr) {
  Ref<GameObject> none;
  Ref<GameObject> fromNull(nullptr);
  EXPECT_TRUE(none == nullptr);
  EXPECT_FALSE(static_cast<bool>(fromNull));
  EXPECT_EQ(none.get(), nullptr);
}

TEST_F(RefTest, HandlesHoldUntilTheEndOfTheFrameInWhichTheTargetWasDestroyed) {
  GameObject* target = Make("Target");
  GameObject* child = Make("Child", target->transform());
  Ref<GameObject> object(target);
  Ref<Marker> component(child->AddComponent<Marker>());
  Ref<Transform> childTransform(child->transform());
  auto* watcher = Make("Watcher")->AddComponent<Watcher>();
  watcher->watched = object;

  Destroy(target);
  EXPECT_TRUE(object == target) << "a destroyed object went before the end of the frame";
  EXPECT_TRUE(component != nullptr);
  Step();
  EXPECT_TRUE(watcher->aliveInLateUpdate);
  EXPECT_TRUE(watcher->aliveAtEndOfFrame);
  EXPECT_TRUE(object == nullptr);
  EXPECT_TRUE(component == nullptr) << "a child's component outlived its destroyed parent";
  EXPECT_TRUE(childTransform == nullptr);
}

TEST_F(RefTest, DestroyingOneComponentClearsOnlyItsHandle) {
  GameObject* object = Make("Object");
  Ref<Marker> marker(object->AddComponent<Marker>());
  Ref<GameObject> holder(object);
  Destroy(marker.get());
  Step();
  EXPECT_TRUE(marker == nullptr);
  EXPECT_TRUE(holder != nullptr);
  EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
}

TEST_F(RefTest, HandlesIntoAnUnloadedSceneClearWhileKeptObjectsStay) {
  SceneManager::AddToBuild("Level", [](Scene&) { GameObject::Create("Prop")->AddComponent<Marker>(); });
  SceneManager::AddToBuild("Other", [](Scene&) {});
  SceneManager::LoadScene("Level");
  Step();
  Ref<GameObject> prop(GameObject::Find("Prop"));
  Ref<Marker> marker(prop->GetComponent<Marker>());
  GameObject* kept = Make("Kept");
  DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  ASSERT_TRUE(prop != nullptr);

  SceneManager::LoadScene("Other");
  EXPECT_TRUE(prop != nullptr) << "the old scene went before the end of the frame";
  Step();
  EXPECT_TRUE(prop == nullptr);
  EXPECT_TRUE(marker == nullptr);
  EXPECT_TRUE(keptRef == kept);
}

TEST_F(RefTest, ASequenceThatWaitedChecksItsHandleBeforeActing) {
  auto* hunter = Make("Hunter")->AddComponent<Hunter>();
  GameObject* prey = Make("Prey");
  hunter->target = prey;
  hunter->StartCoroutine(hunter->StrikeAfter(1));
  StepSeconds(0.5);
  Destroy(prey);
  StepSeconds(1);
  EXPECT_EQ(hunter->misses, 1);
  EXPECT_EQ(hunter->hits, 0);

  GameObject* survivor = Make("Survivor");
  hunter->target = survivor;
  hunter->StartCoroutine(hunter->StrikeAfter(1));
  StepSeconds(1.1);
  EXPECT_EQ(hunter->hits, 1);
  EXPECT_FALSE(survivor->activeSelf());
}

// Objects and components are made in blocks that freed ones leave behind: a handle to a freed
// object keeps its block until it goes, so it never reads a newer object in its place.
TEST_F(RefTest, AHandleToADestroyedObjectNeverReachesOneMadeAfterIt) {
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Marker>> oldMarkers;
  for (int i = 0; i < 8; ++i) {
    GameObject* object = Make("Old");
    oldObjects.emplace_back(object);
    oldMarkers.emplace_back(object->AddComponent<Marker>());
    Destroy(object);
  }
  Step();
  std::vector<GameObject*> made;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 8; ++i) {
      made.push_back(Make("New"));
      made.back()->AddComponent<Marker>();
    }
    for (std::size_t i = 0; i < oldObjects.size(); ++i) {
      EXPECT_EQ(oldObjects[i], nullptr);
      EXPECT_EQ(oldMarkers[i], nullptr);
      for (GameObject* object : made) EXPECT_FALSE(oldObjects[i] == object);
    }
    // Half the stale handles let go: their blocks may now serve the next round's objects.
    oldObjects.resize(4);
    oldMarkers.resize(4);
  }
  for (GameObject* object : made) EXPECT_EQ(object->name(), "New");
}

}  // namespace
