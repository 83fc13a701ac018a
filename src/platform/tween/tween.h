#pragma once
// Small tweens of a transform on scaled game time (a paused game freezes them): scale, one axis of
// the local position, local rotation; linear or out-back easing; a completion callback. A tween
// starts from the transform's value when it is made, ends exactly on its target, and stops,
// without its callback, when the transform's object is destroyed or the tween is cancelled.
// Tweens advance after the Update pass; the first Tween call installs that step on the frame loop.
#include <cstdint>
#include <functional>

#include "platform/engine/math.h"

class Component;
class Transform;

// Names one tween; calls on a finished or cancelled tween do nothing.
struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  // Runs once, after the tween has set its final value. Replaces an earlier callback.
  TweenHandle OnComplete(std::function<void()> callback) const;
  // The same, only while owner lives: the callback may hold its owner by pointer, which fits in the
  // callback without an allocation where a handle to it would not.
  TweenHandle OnComplete(Component* owner, std::function<void()> callback) const;
  bool IsActive() const;
};

class Tween {
 public:
  enum class Ease { Linear, OutBack };

  static TweenHandle Scale(Transform* t, Vector3 to, float seconds, Ease ease = Ease::Linear);
  // One axis of the world position (the garage's tiles rise in world height); the other two axes
  // stay free for other code to move.
  static TweenHandle MoveX(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveY(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveZ(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  // The same on the local position.
  static TweenHandle MoveLocalX(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveLocalY(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  static TweenHandle MoveLocalZ(Transform* t, float to, float seconds, Ease ease = Ease::Linear);
  // Local rotation toward the given Euler angles (degrees), along the shortest turn between the
  // rotation it starts from and the target (so 0 to 360 is no turn; chain tweens for a full spin).
  static TweenHandle RotateLocal(Transform* t, Vector3 eulerTo, float seconds, Ease ease = Ease::Linear);

  static void Cancel(TweenHandle handle);
  static void CancelAll(Transform* t);
  static void CancelAll();  // every tween (engine reset, tests)
  static int activeCount();

  // The eased fraction of a tween at fraction t of its time.
  static float Evaluate(Ease ease, float t);
  // Advances every tween by a frame of scaled time (the frame loop calls it).
  static void Update(float deltaTime);
};
