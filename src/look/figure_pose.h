#pragma once
// The pose of an articulated figure (hero, enemy, boss, passer-by) from what it is doing: idle,
// walk and run blended by speed, then fall, glide, climb, attack, hit and lying dead laid over it
// by their weights. Angles in radians: a swing is positive forwards, a bend folds the joint the
// way a body does.
#include <array>

struct FigureMotion {
  float speed = 0;          // metres per second over the ground
  float verticalSpeed = 0;  // metres per second, up positive
  bool grounded = true;
  bool gliding = false;     // under the canopy
  bool climbing = false;
  float sinceStrike = 99;   // seconds since the last blow it dealt
  float sinceHit = 99;      // seconds since the last blow it took
  bool dead = false;
  float sinceDeath = 0;     // seconds lying dead: after a while the body sinks out of sight
  float time = 0;           // seconds, for breathing and the stride
};

enum class Joint { LeftHip, RightHip, LeftKnee, RightKnee, LeftShoulder, RightShoulder, LeftArmOut, RightArmOut,
                   LeftElbow, RightElbow, Lean, Bob, Lie, CapeLift, Sink, Count };  // Sink: metres below the ground

class FigurePose {
 public:
  float operator[](Joint j) const { return angles_[static_cast<int>(j)]; }
  float& operator[](Joint j) { return angles_[static_cast<int>(j)]; }
  // Each angle from this pose towards other by t (0 keeps this one, 1 gives other).
  FigurePose Blend(const FigurePose& other, float t) const;

  // The pose for a motion; stride is the walk cycle's phase in radians.
  static FigurePose For(const FigureMotion& motion, float stride);
  // How fast the walk cycle turns at a speed, in radians per second.
  static float StrideRate(float speed);
  // How far a body lying dead for this long has sunk into the ground, in metres.
  static float SinkDepth(float sinceDeath);
  static constexpr float kLieSeconds = 1.2f, kSinkSeconds = 1.4f, kSinkDepth = 1.0f;

 private:
  std::array<float, static_cast<int>(Joint::Count)> angles_{};
};
