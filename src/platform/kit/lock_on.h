#pragma once
// The kit's lock-on: picks the nearest live enemy in range as the target, cycles to the next one,
// and while locked keeps the orbit camera turned toward it. Its input step runs each frame; the
// game may replace that step with its own (lockOnInputStep).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_camera.h"

class vLockOn final : public Component {
  COMPONENT(vLockOn)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  float range = 25;                  // metres from the owner
  std::string targetTag = "Enemy";
  std::string lockOnKey = "Tab";     // the kit's own lock-on button
  Ref<vThirdPersonCamera> tpCamera;  // turned toward the target while locked
  // When set, runs each frame instead of the kit's button step.
  std::function<void()> lockOnInputStep;

  // The next live target in range, nearest first, after the current one (wrapping round); none
  // when there is no candidate.
  void NextTarget();
  // Locks onto the current target (the nearest when there is none); without any target in range
  // it stays unlocked. False unlocks.
  void SetLockOn(bool value);
  bool isLockingOn() const { return isLockingOn_; }
  // Unlocks and forgets the target.
  void ResetLockOn();
  Transform* currentTarget() const { return currentTarget_.get(); }

  void Update() override;

 private:
  bool IsLive(GameObject* candidate) const;     // standing and in range
  static bool IsStanding(GameObject* candidate);  // there, active and not dead
  void GatherCandidates();  // the tagged objects into candidates_, once a frame
  // The nearest live candidate farther than distance; none when there is none.
  GameObject* NearestBeyond(float distance);
  void SetTarget(Transform* target);
  void KeepTargetValid();

  bool isLockingOn_ = false;
  Ref<Transform> currentTarget_;
  struct CandidatesKey {  // the frame and the scenes' object versions candidates_ was gathered at
    long frame = -1;
    std::uint64_t active = 0, persistent = 0;
    bool operator==(const CandidatesKey&) const = default;
  };
  std::vector<GameObject*> candidates_;  // reused by every search
  CandidatesKey gathered_;
};
