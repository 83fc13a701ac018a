#pragma once
// The clock the service stand-ins keep their latencies and display times on: unscaled game time, so
// a paused game still gets its ads and a headless run repeats exactly. Once a frame, the ads
// dispatcher calls Advance before it drains its queue: every worker runs the work now due, then the
// work posted back to the main thread runs, then a full-screen ad whose time is up closes.
// With nothing scheduled and no full-screen ad up, Advance costs finding the world's clock and one
// flag read.
// Each world has its own clock with its own workers and posted work (a part of the world): what a
// world's services had scheduled or posted goes with it, never to run in another.
#include <functional>

class ServiceWorker;

class ServiceClock {
 public:
  static double Now();

  // Main thread, once a frame: the current world's services.
  static void Advance();
  // The main thread or a worker's task: runs on the main thread at the world's next Advance (a
  // fetch's result, read on a worker).
  static void PostToMain(std::function<void()> work);

  // Used by the workers.
  static void Register(ServiceWorker* worker);
  static void Unregister(ServiceWorker* worker);
  static void NoteWork();
};
