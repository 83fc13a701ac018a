#pragma once
// Starting the engine afresh. Engine::Reset destroys the world and builds a new one, then puts the
// process-wide facilities back as a fresh process finds them, in this order:
//   1. the world goes (world.h): its scenes unload (their components' OnDisable and OnDestroy run
//      while everything below still works), then its sequences, callback lists and parts (the
//      physics world and its gravity, the navigation, the tweens, the random source, input, the
//      kit's look settings and damage rule, the audio's output and pause, the application's quit,
//      pause and focus, the phone's service stand-ins with their worker threads and facts, the
//      preference store, which writes what it kept and closes: the new world starts on a fresh
//      in-memory one);
//   2. the build's debug flag, the clock;
//   3. the trace and the logger: an open file is closed, the capture stops, the trace clock is at
//      0, the logger's switch is on;
//   4. a new world is built in the old one's place.
// The frame loop's systems (FrameLoop::AddSystem) are wiring, not state: they stay installed.
#include <memory>

class World;

class Engine {
 public:
  // `world` may be empty (the first start): a world is built either way.
  static void Reset(std::unique_ptr<World>& world);
  // Reset but for what outlives the game's process or is part of its program: the preference store
  // (the phone's disk: the world's parts that outlive the process), the trace (the tester's record)
  // and the scenes of the build, which the new world takes over. Tests of what a later launch
  // finds use it.
  static void Relaunch(std::unique_ptr<World>& world);

 private:
  static void Reset(std::unique_ptr<World>& world, bool relaunch);
};
