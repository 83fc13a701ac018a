#pragma once
// The clock the service stand-ins keep their latencies and display times on: unscaled game time, so
// a paused game still gets its ads and a headless run repeats exactly. Once a frame, the ads
// dispatcher calls Advance before it drains its queue: every worker runs the work now due, then the
// work posted back to the main thread runs, then a full-screen ad whose time is up closes.
// With nothing scheduled and no full-screen ad up, Advance costs one flag read.
#include <functional>

class ServiceWorker;

class ServiceClock {
 public:
  static double Now();

  // Main thread, once a frame.
  static void Advance();
  // Any thread: runs on the main thread at the next Advance (a fetch's result, read on a worker).
  static void PostToMain(std::function<void()> work);
  // Drops every worker's scheduled tasks, the posted work and the full-screen ad (Engine::Reset).
  static void Reset();

  // Used by the workers.
  static void Register(ServiceWorker* worker);
  static void Unregister(ServiceWorker* worker);
  static void NoteWork();
};
