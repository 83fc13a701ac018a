#pragma once
// The frame loop: one Tick is one frame. Order within a frame:
//   pending Starts; fixed steps (0.02 s of scaled time each, accumulated); Update; afterUpdate;
//   the coroutine pass; background scene loads; LateUpdate; afterLateUpdate; end of frame
//   (EndOfFrame-waits, EndOfFrame callbacks); destroys; scene activations; the destroys those
//   asked for.
// While the app is paused (Application::SetPaused: a full-screen ad, the phone's home button) a
// frame advances only the unscaled clock and runs only the end-of-frame callbacks.
// Each per-frame callback has its own list of the live components whose type defines it; lists
// are walked by index over the count at the start of the pass, removals leave a hole that is
// swept after the pass, so a callback may create, disable or destroy anything.
#include <cstdint>
#include <functional>
#include <vector>

class Component;
class Object;

class FrameLoop {
 public:
  static void Tick(float unscaledDelta);
  // Called by the physics layer after each fixed step's FixedUpdate pass.
  static inline std::function<void()> afterFixedStep;
  // After the Update pass (the navigation crowd and the tweens), and after the LateUpdate pass
  // (the became-invisible pass), so they see where this frame's code put things.
  static inline std::function<void()> afterUpdate;
  static inline std::function<void()> afterLateUpdate;
  static void NotifyApplicationPause(bool paused);
  static void NotifyApplicationQuit();
  // Unloads every scene, stops every sequence, resets the clock (engine shutdown, tests).
  static void Reset();

  // Object-model hooks.
  static void Live(Component* component);
  static void Unlive(Component* component);
  static void QueueDestroy(Object* target);
  static void RunPendingStarts();
  static void ApplyDestroys();
  static std::size_t LiveCount(std::uint32_t callbackBit);

 private:
  static void Register(Component* component);
  static void RunPausedFrame();
  static void RunList(int list, void (Component::*callback)());
  static void Sweep(int list);

  static inline std::vector<Component*> lists_[4];
  static inline bool dirty_[4] = {false, false, false, false};
  static inline std::vector<Component*> pendingStarts_;
  static inline double fixedAccumulator_ = 0;
};
