#include "platform/kit/lock_on.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/tagged_objects.h"

bool vLockOn::IsLive(GameObject* candidate) const {
  return IsStanding(candidate) &&
         glm::distance(candidate->transform()->position(), transform()->position()) <= range;
}

bool vLockOn::IsStanding(GameObject* candidate) {
  if (candidate == nullptr || candidate->destroying() || !candidate->activeInHierarchy()) return false;
  const vHealthController* health = candidate->GetComponent<vHealthController>();
  return health == nullptr || !health->isDead;
}

// The tagged objects are gathered once a frame, until an object joins or leaves a scene: each enemy
// that comes near asks for the next target, and a crowd of hundreds would walk the scene and look up
// every enemy's health at each ask.
void vLockOn::GatherCandidates() {
  const Scene* active = SceneManager::GetActiveScene();
  const Scene* persistent = SceneManager::persistentScene();
  const CandidatesKey key{Time::frameCount, active != nullptr ? active->objectsVersion() : 0,
                          persistent != nullptr ? persistent->objectsVersion() : 0};
  if (key == gathered_) return;
  gathered_ = key;
  candidates_.clear();
  CollectTagged(targetTag, candidates_);
}

// One pass over the candidates rather than a sort, then the one found is checked: one that died or
// went since the gathering is dropped and the pass runs again.
GameObject* vLockOn::NearestBeyond(float distance) {
  const Vector3 from = transform()->position();
  for (;;) {
    auto nearest = candidates_.end();
    float nearestDistance = 0;
    for (auto it = candidates_.begin(); it != candidates_.end(); ++it) {
      const float d = glm::distance((*it)->transform()->position(), from);
      if (d > distance && d <= range && (nearest == candidates_.end() || d < nearestDistance)) {
        nearest = it;
        nearestDistance = d;
      }
    }
    if (nearest == candidates_.end()) return nullptr;
    if (IsStanding(*nearest)) return *nearest;
    candidates_.erase(nearest);
  }
}

void vLockOn::SetTarget(Transform* target) {
  currentTarget_ = target;
  // While unlocked the camera gets an empty target, so NextTarget can change the choice without
  // turning the view.
  if (tpCamera) tpCamera->lockTarget = isLockingOn_ ? currentTarget_ : Ref<Transform>();
}

void vLockOn::NextTarget() {
  GatherCandidates();
  GameObject* next = nullptr;
  if (currentTarget_ && IsLive(currentTarget_->gameObject())) {
    next = NearestBeyond(glm::distance(currentTarget_->position(), transform()->position()));
  }
  if (next == nullptr) next = NearestBeyond(-1);  // round to the nearest
  SetTarget(next != nullptr ? next->transform() : nullptr);
}

void vLockOn::SetLockOn(bool value) {
  if (value && !(currentTarget_ && IsLive(currentTarget_->gameObject()))) {
    GatherCandidates();
    GameObject* nearest = NearestBeyond(-1);
    currentTarget_ = nearest != nullptr ? nearest->transform() : nullptr;
  }
  isLockingOn_ = value && currentTarget_;
  SetTarget(currentTarget_.get());
}

void vLockOn::ResetLockOn() {
  isLockingOn_ = false;
  SetTarget(nullptr);
}

// A locked target that died, left or went out of range hands over to the next one, if any.
void vLockOn::KeepTargetValid() {
  if (!isLockingOn_ || (currentTarget_ && IsLive(currentTarget_->gameObject()))) return;
  NextTarget();
  // NextTarget leaves the lock flag alone, so an empty search has to end the lock here.
  if (!currentTarget_) ResetLockOn();
}

void vLockOn::Update() {
  if (lockOnInputStep) {
    lockOnInputStep();
  } else if (Input::GetKeyDown(lockOnKey)) {
    SetLockOn(!isLockingOn_);
  }
  KeepTargetValid();
}

void vLockOn::RegisterOperations() {
  Operations::Add("NextTarget", &vLockOn::NextTarget);
  Operations::Add("SetLockOn", &vLockOn::SetLockOn);
  Operations::Add("ResetLockOn", &vLockOn::ResetLockOn);
}
