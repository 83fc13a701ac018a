#pragma once
// Starting the engine afresh. Engine::Reset destroys the world and builds a new one, then puts the
// process-wide facilities back as a fresh process finds them, in this order:
//   1. the world goes (world.h): its scenes unload (their components' OnDisable and OnDestroy run
//      while everything below still works), then its sequences, callback lists and parts (the
//      physics world and its gravity, the navigation, the tweens, the random source, input, the
//      kit's look settings and damage rule, the audio's output and pause, the application's quit,
//      pause and focus);
//   2. the subsystems that still keep process-wide state, in the order of EngineSubsystem: the
//      service stand-ins, the phone's facts, the preference store (back to a fresh in-memory one);
//   3. the build's debug flag, the clock;
//   4. the trace and the logger: an open file is closed, the capture stops, the trace clock is at
//      0, the logger's switch is on;
//   5. a new world is built in the old one's place.
// The subsystems of step 2 hand in their reset once, at static initialisation of the file that
// holds their state (the phone's facts: its header, where its fields are), so the engine names no
// header above its own folder.
// The frame loop's systems (FrameLoop::AddSystem) are wiring, not state: they stay installed.
#include <memory>

class World;

enum class EngineSubsystem { Services, Device, Prefs, Count };

class Engine {
 public:
  // `world` may be empty (the first start): a world is built either way.
  static void Reset(std::unique_ptr<World>& world);
  // Reset but for what outlives the game's process or is part of its program: the preference store
  // (the phone's disk), the trace (the tester's record) and the scenes of the build, which the new
  // world takes over. Tests of what a later launch finds use it.
  static void Relaunch(std::unique_ptr<World>& world);
  // Returns true so that a file can register from a namespace-scope initialiser. Registering a
  // second, different reset for a subsystem is a programming error (asserted).
  static bool AddReset(EngineSubsystem subsystem, void (*reset)());

 private:
  static void Reset(std::unique_ptr<World>& world, bool relaunch);
};
