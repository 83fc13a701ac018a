#pragma once
// The one owner of the engine's process-wide state. Engine::Reset() puts every subsystem back as a
// fresh process finds it, in this order:
//   1. the scenes and the frame loop: every scene unloads (its components' OnDisable and OnDestroy
//      run while everything below still works), the build list, the destroy queue, every timed
//      sequence, the callback lists and the fixed-step accumulator go;
//   2. the subsystems above the engine folder, in the order of EngineSubsystem: physics (the world
//      and its gravity), navigation (mesh, query, crowd), tweens, the audio's pause, input, the
//      service stand-ins, the phone's facts, the preference store (back to a fresh in-memory one);
//   3. the application's quit, pause and debug-build state, the clock, the random source (its
//      default seed);
//   4. the trace and the logger: an open file is closed, the capture stops, the trace clock is at
//      0, the logger's switch is on.
// The subsystems of step 2 hand in their reset once, at static initialisation of the file that
// holds their state (input, audio and the phone's facts: their headers, where their fields are), so
// the engine names no header above its own folder.
// The frame loop's systems (FrameLoop::AddSystem) are wiring, not state: they stay installed.
enum class EngineSubsystem { Physics, Navigation, Tweens, Audio, Input, Services, Device, Prefs, Kit, Count };

class Engine {
 public:
  static void Reset();
  // Reset but for what outlives the game's process or is part of its program: the preference store
  // (the phone's disk), the trace (the tester's record) and the scenes of the build. Tests of what
  // a later launch finds use it.
  static void Relaunch();
  // Returns true so that a file can register from a namespace-scope initialiser. Registering a
  // second, different reset for a subsystem is a programming error (asserted).
  static bool AddReset(EngineSubsystem subsystem, void (*reset)());

 private:
  static void Reset(bool relaunch);
};
