#pragma once
// The engine clock. Scaled time stands still at time scale 0; unscaled and real time do not.
// Headless runs advance every frame by a fixed step, so a run repeats exactly; the window uses the
// real clock. Only the frame loop writes these.
class Time {
 public:
  static inline double time = 0;                 // scaled seconds since start
  static inline float deltaTime = 0;             // scaled; the fixed step inside FixedUpdate
  static inline double unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double realtimeSinceStartup = 0; // same as unscaledTime: both follow the frame clock
  static inline double fixedTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline long frameCount = 0;

  static float timeScale() { return timeScale_; }
  // Writes a `timescale` trace event on every call, changed or not; negative is 0, NaN is refused.
  static void SetTimeScale(float value);

 private:
  friend class Engine;
  static void Reset();

  static inline float timeScale_ = 1;
};
