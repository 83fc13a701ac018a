/*
 * Animates transforms from a per-world list of running tweens. The public functions record start
 * and target values, and Start gives the entry an id and appends it; Update then advances the
 * entries, writes the eased values and runs the callbacks of those that finish. Cancelling only
 * sets a flag, and entries are erased at the end of Update, so indexes stay valid while callbacks
 * run. Handles carry just an id that is looked up on each use, because the list moves its entries
 * as it grows.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"

namespace {
enum class Kind { Scale, Move, MoveLocal, RotateLocal };

struct Running {
  std::uint64_t id = 0;
  Ref<Transform> target;
  Kind kind = Kind::Scale;
  int axis = 0;            // for the moves
  Vector3 from{0, 0, 0};   // scale, or the axis value in x
  Vector3 to{0, 0, 0};
  Quaternion fromRotation = IdentityRotation();
  Quaternion toRotation = IdentityRotation();
  float seconds = 0;
  float elapsed = 0;
  Tween::Ease ease = Tween::Ease::Linear;
  std::function<void()> onComplete;
  bool owned = false;      // the callback runs only while its owner lives
  Ref<Component> owner;
  bool done = false;       // finished or cancelled; swept after the pass
};

// The world's tweens (a part of it, world.h).
struct Tweens {
  std::vector<Running> running;
  std::uint64_t lastId = 0;
};

Tweens& Active() { return World::Current().Part<Tweens>(); }

void Step() { Tween::Update(Time::deltaTime); }

void InstallStep() { FrameLoop::AddSystem(FrameSystem::Tweens, &Step); }

// Ids start at 1, so a default handle finds nothing. The pointer holds only until the list next
// grows or is swept; don't keep it.
Running* Find(std::uint64_t id) {
  std::vector<Running>& running = Active().running;
  for (Running& r : running) {
    if (r.id == id && !r.done) return &r;
  }
  return nullptr;
}

float AxisValue(const Transform& t, Kind kind, int axis) {
  // Must read the same space that Apply writes for this kind, or the tween would jump on its first
  // step.
  return kind == Kind::Move ? t.position()[axis] : t.localPosition[axis];
}

void Apply(Running& r, Transform& t, float eased) {
  switch (r.kind) {
    case Kind::Scale:
      t.localScale = r.from + (r.to - r.from) * eased;
      break;
    case Kind::Move: {
      Vector3 p = t.position();
      // From 2 to 6, an eased value of 0.5 gives 4 and one of 1.05 gives 6.2: out-back passes the
      // target, so the fraction must not be clamped to 1.
      p[r.axis] = r.from.x + (r.to.x - r.from.x) * eased;
      t.SetPosition(p);
      break;
    }
    case Kind::MoveLocal:
      t.localPosition[r.axis] = r.from.x + (r.to.x - r.from.x) * eased;
      break;
    case Kind::RotateLocal:
      t.localRotation = glm::normalize(glm::slerp(r.fromRotation, r.toRotation, eased));
      break;
  }
}

TweenHandle Start(Transform* t, Running r, float seconds, Tween::Ease ease) {
  if (t == nullptr) {
    Debug::LogWarning("Tween: no transform to animate; the tween is ignored");
    return {};
  }
  InstallStep();
  Tweens& tweens = Active();
  r.id = ++tweens.lastId;
  r.target = t;
  r.seconds = seconds > 0 ? seconds : 0;  // NaN and negative durations end at the next step
  r.ease = ease;
  // A tween already running on the transform is not replaced: if two animate the same value, both
  // write it each frame and the one started later wins.
  tweens.running.push_back(std::move(r));
  return TweenHandle{tweens.lastId};
}

TweenHandle StartMove(Transform* t, Kind kind, int axis, float to, float seconds, Tween::Ease ease) {
  Running r;
  r.kind = kind;
  r.axis = axis;
  // The start value is taken when the tween is made, not at its first step. A null transform
  // passes through here because Start warns about it and returns an empty handle.
  if (t != nullptr) r.from.x = AxisValue(*t, kind, axis);
  r.to.x = to;
  return Start(t, std::move(r), seconds, ease);
}
}  // namespace

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const { return OnComplete(nullptr, std::move(callback)); }

TweenHandle TweenHandle::OnComplete(Component* owner, std::function<void()> callback) const {
  if (Running* r = Find(id)) {
    r->onComplete = std::move(callback);
    // Kept apart from owner because a null owner alone could mean either that none was given,
    // where the callback must run, or that it has been destroyed, where it must not.
    r->owned = owner != nullptr;
    r->owner = owner;
  }
  return *this;
}

bool TweenHandle::IsActive() const { return Find(id) != nullptr; }

float Tween::Evaluate(Ease ease, float t) {
  if (ease == Ease::Linear) return t;
  // Out-back: overshoots the end by about 10 % and settles back onto it.
  constexpr float c1 = 1.70158f;
  constexpr float c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  // At t = 0, u is -1 and the terms cancel to 0; at t = 0.5 the result is about 1.088, already
  // past the end; at t = 1, u is 0 and the result is exactly 1.
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

TweenHandle Tween::Scale(Transform* t, Vector3 to, float seconds, Ease ease) {
  Running r;
  r.kind = Kind::Scale;
  if (t != nullptr) r.from = t->localScale;
  r.to = to;
  return Start(t, std::move(r), seconds, ease);
}

TweenHandle Tween::MoveX(Transform* t, float to, float seconds, Ease ease) { return StartMove(t, Kind::Move, 0, to, seconds, ease); }
TweenHandle Tween::MoveY(Transform* t, float to, float seconds, Ease ease) { return StartMove(t, Kind::Move, 1, to, seconds, ease); }
TweenHandle Tween::MoveZ(Transform* t, float to, float seconds, Ease ease) { return StartMove(t, Kind::Move, 2, to, seconds, ease); }
TweenHandle Tween::MoveLocalX(Transform* t, float to, float seconds, Ease ease) {
  return StartMove(t, Kind::MoveLocal, 0, to, seconds, ease);
}
TweenHandle Tween::MoveLocalY(Transform* t, float to, float seconds, Ease ease) {
  return StartMove(t, Kind::MoveLocal, 1, to, seconds, ease);
}
TweenHandle Tween::MoveLocalZ(Transform* t, float to, float seconds, Ease ease) {
  return StartMove(t, Kind::MoveLocal, 2, to, seconds, ease);
}

TweenHandle Tween::RotateLocal(Transform* t, Vector3 eulerTo, float seconds, Ease ease) {
  Running r;
  r.kind = Kind::RotateLocal;
  if (t != nullptr) r.fromRotation = t->localRotation;
  r.toRotation = Euler(eulerTo);
  // The shortest turn: q and -q are the same rotation, and slerp goes the long way between opposites.
  if (glm::dot(r.fromRotation, r.toRotation) < 0) r.toRotation = -r.toRotation;
  return Start(t, std::move(r), seconds, ease);
}

void Tween::Cancel(TweenHandle handle) {
  if (Running* r = Find(handle.id)) r->done = true;
}

void Tween::CancelAll(Transform* t) {
  std::vector<Running>& running = Active().running;
  for (Running& r : running) {
    if (r.target == t) r.done = true;
  }
}

void Tween::CancelAll() {
  std::vector<Running>& running = Active().running;
  for (Running& r : running) r.done = true;
}

int Tween::activeCount() {
  std::vector<Running>& running = Active().running;
  // A tween whose target was destroyed stays in the list until the next Update, so it is excluded
  // here by its target.
  return static_cast<int>(std::count_if(running.begin(), running.end(), [](const Running& r) { return !r.done && r.target; }));
}

void Tween::Update(float deltaTime) {
  std::vector<Running>& running = Active().running;
  // Callbacks may start or cancel tweens: walk by index over the count at the start (newcomers
  // start next frame) and never hold a reference across a callback.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (running[i].done) continue;
    Transform* t = running[i].target.get();
    if (t == nullptr) {
      running[i].done = true;  // its object is gone: stop without the callback
      continue;
    }
    Running& r = running[i];
    r.elapsed += deltaTime;
    const bool finished = r.elapsed >= r.seconds;
    // The last step uses exactly 1, whatever the overshoot in time: a 0.5 s tween stepped by 0.2 s
    // is at 0.4, then 0.8, then 1. The spare 0.1 s is not carried into a tween started by the
    // callback. A zero duration finishes at once, so it is not divided by.
    Apply(r, *t, finished ? 1.0f : Evaluate(r.ease, r.elapsed / r.seconds));
    if (!finished) continue;
    // Set before the callback, so that inside it the tween already counts as inactive and its
    // handle finds nothing.
    r.done = true;
    if (r.kind == Kind::RotateLocal) t->localRotation = r.toRotation;  // exactly the target
    // Moved to a local because the callback may start a tween, and the growing list would then
    // relocate the function while it runs. For the same reason r must not be used after the call.
    std::function<void()> callback = std::move(r.onComplete);
    if (callback && (!r.owned || r.owner)) callback();
  }
  // Removal keeps the remaining order, and with it which of two tweens on one value writes last.
  // It covers the whole list, including newcomers that a callback started and cancelled during
  // this pass.
  running.erase(std::remove_if(running.begin(), running.end(), [](const Running& r) { return r.done; }), running.end());
}
