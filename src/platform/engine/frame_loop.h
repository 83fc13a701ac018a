#pragma once
// The frame loop: one Tick is one frame. Order within a frame:
//   pending Starts; fixed steps (0.02 s of scaled time each, accumulated), each followed by the
//   AfterFixedStep systems; Update; the AfterUpdate systems; the coroutine pass; background scene
//   loads; LateUpdate; the AfterLateUpdate systems; end of frame (EndOfFrame-waits, EndOfFrame
//   callbacks); destroys; scene activations; the destroys those asked for.
// The engine's systems, each run after the pass its phase names, in this order:
//   AfterFixedStep   PhysicsStep      the physics world steps by the fixed step, contacts dispatch
//   AfterUpdate      NavigationCrowd  the crowd moves the agents where this frame's Update sent them
//   AfterUpdate      Tweens           the running tweens advance
//   AfterLateUpdate  Visibility       the became-invisible pass sees where LateUpdate put things
// A system is installed once (AddSystem, from its subsystem's start), keeps its place whenever it
// is installed, and never replaces another.
// While the app is paused (Application::SetPaused: a full-screen ad, the phone's home button) a
// frame advances only the unscaled clock and runs only the end-of-frame callbacks.
// Each per-frame callback has its own list of the live components whose type defines it; lists
// are walked by index over the count at the start of the pass, removals leave a hole that is
// swept after the pass, so a callback may create, disable or destroy anything.
#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"

class Component;

enum class FramePhase { AfterFixedStep, AfterUpdate, AfterLateUpdate };
// In the order they run; the table in frame_loop.cpp gives each its phase.
enum class FrameSystem { PhysicsStep, NavigationCrowd, Tweens, Visibility, Count };

class FrameLoop {
 public:
  // One frame of the current world (World::Tick makes its world the current one).
  static void Tick(float unscaledDelta);
  // Installing a system again with the same function does nothing; another function in its place
  // is a programming error (asserted).
  static void AddSystem(FrameSystem system, void (*run)());
  static void NotifyApplicationPause(bool paused);
  static void NotifyApplicationFocus(bool hasFocus);
  static void NotifyApplicationQuit();

  // Object-model hooks.
  static void Live(Component* component);
  static void Unlive(Component* component);
  static void QueueDestroy(Object* target);
  static void RunPendingStarts();
  static void ApplyDestroys();
  static std::size_t LiveCount(std::uint32_t callbackBit);

  // What the frame loop holds for one world (world.h).
  struct State {
    std::vector<Component*> lists[4];
    bool dirty[4] = {false, false, false, false};
    std::vector<Component*> pendingStarts;
    std::vector<Ref<Object>> destroyQueue;
    double fixedAccumulator = 0;
  };

 private:
  friend class World;
  // The frame loop's part of destroying a world: the destroy queue, every sequence, the callback
  // lists and the accumulator go (the scenes have unloaded before).
  static void Clear();
  static void RunSystems(FramePhase phase);
  static void Register(Component* component);
  static void RunPausedFrame();
  static void RunList(int list, void (Component::*callback)());
  static void Sweep(int list);

  static State& S();

  // Wiring, not state: each subsystem installs its system once per process, and it runs on
  // whichever world's frame is running.
  static inline void (*systems_[static_cast<int>(FrameSystem::Count)])() = {};
};
