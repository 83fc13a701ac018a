#include "look/figure_pose.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kWalkSpeed = 1.5f, kRunSpeed = 5.5f;  // where walking and running are in full
constexpr float kStrikeSeconds = 0.35f, kHitSeconds = 0.4f;

// 0 to 1 between edge0 and edge1, smoothly.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// 1 at the start of an action, easing to 0 at its end; 0 outside it.
float Fade(float since, float length) { return since < 0 || since >= length ? 0.0f : std::sin(3.14159265f * since / length); }

FigurePose Idle(const FigureMotion& m) {
  FigurePose p;
  p[Joint::LeftArmOut] = p[Joint::RightArmOut] = 0.12f;
  p[Joint::LeftElbow] = p[Joint::RightElbow] = 0.2f;
  p[Joint::Bob] = 0.015f * std::sin(m.time * 2.2f);
  p[Joint::LeftShoulder] = 0.05f * std::sin(m.time * 1.1f);
  p[Joint::RightShoulder] = -p[Joint::LeftShoulder];
  return p;
}

// A stride: legs and arms swing in opposition; amplitude, lean and elbow fold grow with pace.
FigurePose Stride(const FigureMotion& m, float stride, float legSwing, float armSwing, float elbow, float lean) {
  FigurePose p;
  const float s = std::sin(stride);
  p[Joint::LeftHip] = legSwing * s;
  p[Joint::RightHip] = -legSwing * s;
  p[Joint::LeftKnee] = legSwing * 1.2f * std::max(0.0f, -std::cos(stride));
  p[Joint::RightKnee] = legSwing * 1.2f * std::max(0.0f, std::cos(stride));
  p[Joint::LeftShoulder] = -armSwing * s;
  p[Joint::RightShoulder] = armSwing * s;
  p[Joint::LeftArmOut] = p[Joint::RightArmOut] = 0.1f;
  p[Joint::LeftElbow] = p[Joint::RightElbow] = elbow;
  p[Joint::Lean] = lean;
  p[Joint::Bob] = 0.04f * std::fabs(std::cos(stride)) * legSwing;
  p[Joint::CapeLift] = 0.2f + lean * 2;
  (void)m;
  return p;
}

FigurePose Fall() {
  FigurePose p;
  p[Joint::LeftArmOut] = p[Joint::RightArmOut] = 1.9f;
  p[Joint::LeftElbow] = p[Joint::RightElbow] = 0.4f;
  p[Joint::LeftHip] = 0.5f;
  p[Joint::RightHip] = -0.2f;
  p[Joint::LeftKnee] = p[Joint::RightKnee] = 0.9f;
  p[Joint::CapeLift] = 2.6f;
  return p;
}

// Both hands up on the canopy's lines, legs hanging together.
FigurePose Glide(const FigureMotion& m) {
  FigurePose p;
  p[Joint::LeftShoulder] = p[Joint::RightShoulder] = 0.3f;
  p[Joint::LeftArmOut] = p[Joint::RightArmOut] = 2.6f;
  p[Joint::LeftElbow] = p[Joint::RightElbow] = 0.5f;
  p[Joint::LeftHip] = p[Joint::RightHip] = 0.15f + 0.1f * std::sin(m.time * 1.5f);
  p[Joint::LeftKnee] = p[Joint::RightKnee] = 0.3f;
  p[Joint::CapeLift] = 1.2f;
  return p;
}

FigurePose Climb(const FigureMotion& m) {
  FigurePose p;
  const float s = std::sin(m.time * 5);
  p[Joint::LeftShoulder] = 2.6f + 0.4f * s;
  p[Joint::RightShoulder] = 2.6f - 0.4f * s;
  p[Joint::LeftHip] = 0.6f - 0.4f * s;
  p[Joint::RightHip] = 0.6f + 0.4f * s;
  p[Joint::LeftKnee] = p[Joint::RightKnee] = 1.2f;
  return p;
}
}  // namespace

FigurePose FigurePose::Blend(const FigurePose& other, float t) const {
  FigurePose out;
  for (std::size_t i = 0; i < angles_.size(); ++i) out.angles_[i] = angles_[i] + (other.angles_[i] - angles_[i]) * t;
  return out;
}

float FigurePose::StrideRate(float speed) { return 2.0f + 1.6f * std::min(speed, 9.0f); }

// The body lies still a moment after its fall, then slides down through the street, gone before
// it comes back at a respawn point.
float FigurePose::SinkDepth(float sinceDeath) { return kSinkDepth * std::clamp((sinceDeath - kLieSeconds) / kSinkSeconds, 0.0f, 1.0f); }

FigurePose FigurePose::For(const FigureMotion& m, float stride) {
  const FigurePose walk = Stride(m, stride, 0.55f, 0.45f, 0.35f, 0.05f);
  const FigurePose run = Stride(m, stride, 0.95f, 0.9f, 1.4f, 0.28f);
  FigurePose pose = Idle(m).Blend(walk.Blend(run, Smooth(kWalkSpeed, kRunSpeed, m.speed)), Smooth(0.1f, kWalkSpeed, m.speed));
  if (m.climbing) pose = Climb(m);
  else if (m.gliding) pose = Glide(m);
  else if (!m.grounded) pose = pose.Blend(Fall(), Smooth(-0.5f, -4.0f, m.verticalSpeed) * 0.9f + 0.1f);
  // A punch: the right arm thrown forward straight, the body behind it.
  if (const float strike = Fade(m.sinceStrike, kStrikeSeconds); strike > 0) {
    pose[Joint::RightShoulder] += (1.55f - pose[Joint::RightShoulder]) * strike;
    pose[Joint::RightElbow] *= 1 - strike;
    pose[Joint::RightArmOut] *= 1 - strike;
    pose[Joint::LeftElbow] += (1.6f - pose[Joint::LeftElbow]) * strike;
    pose[Joint::Lean] += 0.15f * strike;
  }
  // Taking a blow: thrown back, arms up.
  if (const float hit = Fade(m.sinceHit, kHitSeconds); hit > 0) {
    pose[Joint::Lean] -= 0.45f * hit;
    pose[Joint::LeftArmOut] += 0.6f * hit;
    pose[Joint::RightArmOut] += 0.6f * hit;
  }
  if (m.dead) {
    pose = pose.Blend(Idle(m), 0.7f);
    pose[Joint::Lie] = 1.5707963f;
    pose[Joint::LeftArmOut] = pose[Joint::RightArmOut] = 1.2f;
    pose[Joint::Sink] = SinkDepth(m.sinceDeath);
  }
  return pose;
}
