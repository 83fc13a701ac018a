/*
 * Chooses a target among tagged objects and hands it to the camera while locked. Each search
 * rebuilds candidates_ from the scene, filtered by IsLive and sorted by distance, and SetTarget
 * passes the choice on. Update runs the input step first and then KeepTargetValid, so a target
 * lost or chosen this frame is checked before the frame's step ends.
 */
#include "platform/kit/lock_on.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/tagged_objects.h"

// An object without a health controller counts as live; one exactly at range is still in.
bool vLockOn::IsLive(GameObject* candidate) const {
  if (candidate == nullptr || candidate->destroying() || !candidate->activeInHierarchy()) return false;
  const vHealthController* health = candidate->GetComponent<vHealthController>();
  if (health != nullptr && health->isDead) return false;
  return glm::distance(candidate->transform()->position(), transform()->position()) <= range;
}

void vLockOn::GatherCandidates() {
  candidates_.clear();
  CollectTagged(targetTag, candidates_);
  std::erase_if(candidates_, [this](GameObject* candidate) { return !IsLive(candidate); });
  const Vector3 from = transform()->position();
  // std::sort rather than stable_sort, which borrows a buffer from the heap on every call.
  std::sort(candidates_.begin(), candidates_.end(), [&from](GameObject* a, GameObject* b) {
    return glm::distance(a->transform()->position(), from) < glm::distance(b->transform()->position(), from);
  });
}

void vLockOn::SetTarget(Transform* target) {
  currentTarget_ = target;
  // While unlocked the camera gets an empty target, so NextTarget can change the choice without
  // turning the view.
  if (tpCamera) tpCamera->lockTarget = isLockingOn_ ? currentTarget_ : Ref<Transform>();
}

void vLockOn::NextTarget() {
  GatherCandidates();
  if (candidates_.empty()) {
    SetTarget(nullptr);
    return;
  }
  const auto current = std::find_if(candidates_.begin(), candidates_.end(),
                                    [this](GameObject* c) { return currentTarget_ == c->transform(); });
  // With A, B and C sorted by distance, A leads to B and C wraps to A; a current target missing
  // from the list also leads to A. The order follows distances at this call, so it can change
  // between presses.
  const auto next = (current == candidates_.end() || current + 1 == candidates_.end()) ? candidates_.begin() : current + 1;
  SetTarget((*next)->transform());
}

void vLockOn::SetLockOn(bool value) {
  if (value && !(currentTarget_ && IsLive(currentTarget_->gameObject()))) {
    GatherCandidates();
    currentTarget_ = candidates_.empty() ? nullptr : candidates_.front()->transform();
  }
  // Set before SetTarget, which reads the flag to decide what the camera gets. Unlocking keeps
  // currentTarget_, so the next lock returns to it if it is still live.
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
