/*
 * Rebuilds two lists of coloured triangles, glow and smoke, from the loaded scenes whenever Paint
 * runs. Paint first stores the eye, clock and frame number that the helpers read, then picks
 * effects by an object's components and its Look. The effects end in Ribbon, Billboard or Ring,
 * which append vertices to the list they are given. Rockets and the hero's children are remembered
 * between frames, so that a disappearance or an appearance can start a burst. The sweep for lost
 * rockets must therefore follow the walk through the scenes, and Bursts must follow the sweep.
 */
#include "look/effects_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/kit/third_person_controller.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"

namespace {
using glm::vec4;
constexpr float kBeamReach = 40;
// One point is added per painted frame, so the trail's age depends on the frame rate: 24 points
// last 0.4 s at 60 frames a second.
constexpr int kTrailPoints = 24;
constexpr float kBlastSeconds = 0.9f, kDustSeconds = 1.2f, kShockSeconds = 0.9f;

// A repeatable scatter between 0 and 1: the same x gives the same value, so a spark keeps its
// place from frame to frame without being stored.
float Hash(float x) {
  const float h = std::sin(x * 12.9898f) * 43758.5453f;
  return h - std::floor(h);
}

// An object being destroyed already counts as gone, so a rocket's blast does not wait for its
// removal from the scene.
bool Shown(const GameObject* object) { return object != nullptr && object->activeInHierarchy() && !object->destroying(); }
}  // namespace

void EffectsPainter::Paint(LitBatch& batch, const Vector3& eye, float time) {
  glow_.clear();
  smoke_.clear();
  eye_ = eye;
  time_ = time;
  // Stamps what is visited in this pass; an entry still carrying an older number was not met.
  ++frame_;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& owned : scene->objects()) {
      const GameObject& object = *owned;
      if (!Shown(&object)) continue;
      const Look* look = object.GetComponent<Look>();
      const auto looksAs = [look](Look::Kind kind) { return look != nullptr && look->kind == kind; };
      // A Beam comes through this test too, so its renderer needs two positions although Beam()
      // reads none of them.
      if (const auto* line = object.GetComponent<LineRenderer>(); line != nullptr && line->enabled() && line->positionCount() > 1) Line(look, *line);
      if (const auto* particles = object.GetComponent<ParticleSystem>(); particles != nullptr && particles->enabled()) {
        if (looksAs(Look::Kind::Rocket)) RocketFlight(batch, object, *particles);
        else for (int i = 0; i < particles->particleCount(); ++i) Billboard(particles->ParticlePosition(i), 0.3f, {1, 0.75f, 0.3f, 0.9f}, glow_);
      }
      if (looksAs(Look::Kind::Hero)) PlayerEffects(object);
      if (looksAs(Look::Kind::Glow)) PickUp(object);
      if (looksAs(Look::Kind::Fire)) BurningFire(object);
    }
  }
  // A rocket that is gone this frame has hit or burnt out: it bursts where it last was.
  std::erase_if(rockets_, [this](const auto& entry) {
    // The stamp goes stale when the object is gone or hidden, and also when its particle system
    // has run empty. The key is only compared here, never followed, so it may point to an object
    // that no longer exists.
    if (entry.second.seen == frame_) return false;
    if (!entry.second.trail.empty()) bursts_.push_back({Burst::Kind::Blast, entry.second.trail.back(), time_});
    return true;
  });
  // A child that was not visited loses its memory; if it is already shown when it comes back, it
  // counts as newly appeared and starts its burst again.
  std::erase_if(wasShown_, [this](const auto& entry) { return entry.second.frame != frame_; });
  // Runs after the sweep so that a new blast is drawn in the frame in which its rocket vanished,
  // at age 0.
  Bursts();
}

void EffectsPainter::Line(const Look* look, const LineRenderer& line) {
  if (look != nullptr && look->kind == Look::Kind::Beam) return Beam(line, look->castMask);
  points_.clear();
  for (const Vector3& p : line.positions) points_.push_back(line.useWorldSpace ? p : line.transform()->TransformPoint(p));
  const bool rope = look != nullptr && look->kind == Look::Kind::Rope;
  // A rope is at least 0.09 wide and keeps that width to its end; other lines taper as their
  // renderer says.
  const float width = rope ? std::max(line.startWidth, 0.09f) : line.startWidth;
  const vec4 colour = line.material.color;
  Ribbon(points_, width, rope ? width : line.endWidth, colour, colour, rope ? smoke_ : glow_);
  if (rope) Billboard(points_.back(), 0.5f, {1, 0.9f, 0.6f, 0.9f}, glow_);  // the hook's bite
}

// From the emitter along its facing to the first thing in the way: a white core in a red glow,
// a flare where it bites and sparks off it.
void EffectsPainter::Beam(const LineRenderer& line, int mask) {
  const Transform& t = *line.transform();
  // The ray follows the emitter's transform, not the line's stored positions, so the drawn beam
  // turns with it at once.
  const Vector3 from = t.position(), direction = t.forward();
  RaycastHit hit;
  const bool struck = Physics::Raycast(from, direction, hit, kBeamReach, mask);
  const Vector3 to = struck ? hit.point : from + direction * kBeamReach;
  // Swings between 0.7 and 1 about 9.5 times a second (60 / 2π).
  const float pulse = 0.85f + 0.15f * std::sin(time_ * 60);
  points_.assign({from, to});
  Ribbon(points_, 0.7f * pulse, 0.5f * pulse, {1, 0.1f, 0.05f, 0.45f}, {1, 0.2f, 0.05f, 0.3f}, glow_);
  Ribbon(points_, 0.16f, 0.12f, {1, 0.95f, 0.85f, 1}, {1, 0.7f, 0.5f, 1}, glow_);
  Billboard(from, 0.8f * pulse, {1, 0.5f, 0.3f, 0.8f}, glow_);
  if (!struck) return;
  Billboard(to, 2.2f * pulse, {1, 0.45f, 0.15f, 0.75f}, glow_);
  Billboard(to, 1.0f, {1, 1, 0.9f, 1}, glow_);
  for (int i = 0; i < 8; ++i) {
    // Eight sparks share one cycle of a third of a second, an eighth apart. At time 0 spark 2 has
    // age 0.25: it is 0.375 of its throw away from the hit and has opacity 0.75.
    const float age = std::fmod(time_ * 3 + static_cast<float>(i) * 0.125f, 1.0f);
    const Vector3 spread(Hash(static_cast<float>(i)) - 0.5f, Hash(static_cast<float>(i) + 7), Hash(static_cast<float>(i) + 3) - 0.5f);
    Billboard(to + (hit.normal + spread * 2.0f) * age * 1.5f, 0.18f, {1, 0.8f, 0.3f, 1 - age}, glow_);
  }
}

// The rocket flies as its particle: a body along its heading, a flame behind it, a smoke trail.
void EffectsPainter::RocketFlight(LitBatch& batch, const GameObject& object, const ParticleSystem& particles) {
  // Leaves before the entry is stamped, which is what lets Paint see a spent rocket as gone and
  // set off its blast.
  if (particles.particleCount() == 0) return;
  Rocket& rocket = rockets_[&object];
  rocket.seen = frame_;
  const Vector3 at = particles.ParticlePosition(0);
  // The heading comes from the last step. A step under 0.001, as when the clock is paused, keeps
  // the old heading, because normalising a zero vector gives NaN. On the first frame there is no
  // step yet, so the object's facing is used.
  if (!rocket.trail.empty() && glm::length(at - rocket.trail.back()) > 1e-3f) rocket.forward = glm::normalize(at - rocket.trail.back());
  else if (rocket.trail.empty()) rocket.forward = object.transform()->forward();
  rocket.trail.push_back(at);
  if (rocket.trail.size() > kTrailPoints) rocket.trail.erase(rocket.trail.begin());
  batch.Segment(at - rocket.forward * 0.6f, at + rocket.forward * 0.4f, 0.22f, {0.85f, 0.85f, 0.8f, 1}, Shape::Cylinder);
  batch.Segment(at + rocket.forward * 0.4f, at + rocket.forward * 0.7f, 0.22f, {0.85f, 0.15f, 0.1f, 1}, Shape::Cone);
  const float flicker = 0.8f + 0.2f * std::sin(time_ * 50);
  Billboard(at - rocket.forward * 0.8f, 0.9f * flicker, {1, 0.6f, 0.15f, 0.95f}, glow_);
  Billboard(at - rocket.forward * 0.7f, 0.45f, {1, 1, 0.8f, 1}, glow_);
  // Newest point first, so the ribbon starts narrow and dense at the rocket and ends wide and
  // clear at the oldest smoke. With a single point Ribbon draws nothing.
  points_.assign(rocket.trail.rbegin(), rocket.trail.rend());
  Ribbon(points_, 0.35f, 1.6f, {0.85f, 0.85f, 0.85f, 0.7f}, {0.7f, 0.7f, 0.72f, 0}, smoke_);
}

// The powers that show on the hero: the Hulk's shockwave, the tears' ring, the speed streaks,
// and dust when a high jump lands.
void EffectsPainter::PlayerEffects(const GameObject& player) {
  // Raised a little so that the flat rings do not share a plane with the ground underfoot.
  const Vector3 feet = player.transform()->position() + Vector3(0, 0.08f, 0);
  for (Transform* child : player.transform()->children()) {
    const GameObject* c = child->gameObject();
    const bool shown = Shown(c);
    // A child met for the first time gets an entry with shown = false, so one that is already
    // visible counts as just appeared. The old value must be read before it is overwritten below,
    // or no burst would ever start.
    Seen& was = wasShown_[c];
    if (shown && !was.shown && LooksAs(*c, Look::Kind::LandingDust)) bursts_.push_back({Burst::Kind::Dust, feet, time_});
    if (shown && !was.shown && LooksAs(*c, Look::Kind::Shockwave)) bursts_.push_back({Burst::Kind::Shockwave, feet, time_});
    was = {shown, frame_};
    if (!shown) continue;
    if (LooksAs(*c, Look::Kind::Shockwave)) {
      for (int i = 0; i < 10; ++i) {
        // The step of 0.628 is a tenth of a turn. Each mote climbs 3 units in a second and fades
        // to nothing at the top, which hides its jump back to the feet.
        const float a = time_ * 2 + static_cast<float>(i) * 0.628f, rise = std::fmod(time_ + Hash(static_cast<float>(i)), 1.0f);
        Billboard(feet + Vector3(std::cos(a) * 1.1f, rise * 3, std::sin(a) * 1.1f), 0.35f, {0.4f, 1, 0.3f, 0.7f * (1 - rise)}, glow_);
      }
    }
    if (LooksAs(*c, Look::Kind::TearsRing)) {
      const float radius = 2 * c->transform()->lossyScale().x;  // its kill sphere's radius
      // A ring that has barely opened is left out until its radius reaches 0.1.
      if (radius < 0.1f) continue;
      Ring(feet, radius, 0.9f, {0.3f, 0.85f, 1, 0.6f}, glow_);
      Ring(feet + Vector3(0, 0.6f, 0), radius * 0.98f, 0.4f, {0.7f, 0.95f, 1, 0.35f}, glow_);
      for (int i = 0; i < 16; ++i) {
        // Sixteen drops, 0.3927 or a sixteenth of a turn apart, fall from 2.5 to the feet in two
        // thirds of a second, out of step through their hashes.
        const float a = static_cast<float>(i) * 0.3927f, fall = std::fmod(time_ * 1.5f + Hash(static_cast<float>(i)), 1.0f);
        Billboard(feet + Vector3(std::cos(a) * radius, 2.5f * (1 - fall), std::sin(a) * radius), 0.3f, {0.5f, 0.9f, 1, 0.8f}, glow_);
      }
    }
  }
  const auto* controller = player.GetComponent<vThirdPersonController>();
  if (controller != nullptr && controller->isSprinting) {
    const Transform& t = *player.transform();
    for (int i = 0; i < 6; ++i) {
      // The rounded clock changes eight times a second, so a streak holds its place for an eighth
      // of a second and then jumps. The same h sets both offset and length: 0.5 gives a streak
      // behind the middle, 3.5 long.
      const float h = Hash(static_cast<float>(i) + std::floor(time_ * 8));
      const Vector3 start = t.position() + t.right() * ((h - 0.5f) * 1.2f) + Vector3(0, 0.3f + 1.4f * Hash(static_cast<float>(i) * 3.1f), 0);
      points_.assign({start, start - t.forward() * (2.5f + 2 * h)});
      Ribbon(points_, 0.08f, 0.0f, {0.7f, 0.9f, 1, 0.8f}, {0.4f, 0.7f, 1, 0}, glow_);
    }
  }
}

// A pick-up glows: a halo round it, a pillar of light above it, sparkles circling.
void EffectsPainter::PickUp(const GameObject& object) {
  const Vector3 at = object.transform()->position();
  // Without a renderer to take a colour from, the pick-up glows pale yellow.
  const vec4 colour = object.GetComponent<MeshRenderer>() ? object.GetComponent<MeshRenderer>()->material.color : vec4(1, 0.9f, 0.4f, 1);
  const float pulse = 0.8f + 0.2f * std::sin(time_ * 4);
  Billboard(at, 3.2f * pulse, vec4(glm::vec3(colour), 0.55f), glow_);
  points_.assign({at - Vector3(0, 1, 0), at + Vector3(0, 14, 0)});
  Ribbon(points_, 1.2f, 0.2f, vec4(glm::vec3(colour), 0.35f), vec4(glm::vec3(colour), 0), glow_);
  Ring(at - Vector3(0, 0.95f, 0), 1.6f * pulse, 0.25f, vec4(glm::vec3(colour), 0.7f), glow_);
  for (int i = 0; i < 6; ++i) {
    const float a = time_ * 1.5f + static_cast<float>(i) * 1.047f;
    Billboard(at + Vector3(std::cos(a) * 1.4f, std::sin(time_ * 2 + static_cast<float>(i)) * 0.6f, std::sin(a) * 1.4f), 0.25f, {1, 1, 0.9f, 0.9f}, glow_);
  }
}

// A burning enemy: flames from below its centre, as wide as it is.
void EffectsPainter::BurningFire(const GameObject& fire) {
  const float scale = fire.transform()->lossyScale().x;
  // The remainder keeps the seed below 1000, where adding a tongue's small index still changes a
  // float; a huge seed would swallow it and make the tongues alike.
  Flames(fire.transform()->position() - Vector3(0, 0.9f, 0), 0.9f * scale, 2.2f * scale,
         static_cast<float>(LookSeed(fire) % 1000));
}

// Licking tongues of fire that rise and shrink, with smoke above.
void EffectsPainter::Flames(const Vector3& base, float width, float height, float seed) {
  for (int i = 0; i < 12; ++i) {
    const float h = Hash(seed + static_cast<float>(i));
    // The hash gives a tongue both its speed, 1.2 to 2.2 climbs a second, and its starting phase,
    // so the twelve do not rise together.
    const float rise = std::fmod(time_ * (1.2f + h) + h, 1.0f);
    const Vector3 at = base + Vector3((Hash(seed + static_cast<float>(i) * 1.7f) - 0.5f) * width, rise * height, (h - 0.5f) * width);
    const vec4 colour = glm::mix(vec4(1, 0.85f, 0.3f, 0.95f), vec4(1, 0.25f, 0.05f, 0.5f), rise);
    Billboard(at, (1 - rise * 0.6f) * width * 0.9f, colour, glow_);
  }
  for (int i = 0; i < 4; ++i) {
    // Four puffs, half a second apart, start at the flames' top and drift to 2.5 times the flames'
    // height while they treble in size and fade out.
    const float rise = std::fmod(time_ * 0.5f + static_cast<float>(i) * 0.25f, 1.0f);
    Billboard(base + Vector3(0, height + rise * height * 1.5f, 0), width * (1 + rise * 2), {0.2f, 0.2f, 0.2f, 0.5f * (1 - rise)}, smoke_);
  }
}

void EffectsPainter::Bursts() {
  // Draws and expires in one pass: the predicate runs once per burst, paints a live one and
  // returns true for a finished one. A negative age means the clock has gone back since the start,
  // and such a burst is dropped too.
  std::erase_if(bursts_, [this](const Burst& b) {
    const float age = time_ - b.start;
    switch (b.kind) {
      case Burst::Kind::Blast: {
        if (age > kBlastSeconds || age < 0) return true;
        const float t = age / kBlastSeconds;
        // The square root makes the flash swell early: a quarter of the way through it is 4.5
        // across out of a final 8.
        Billboard(b.at, 1 + 7 * std::sqrt(t), {1, 0.65f - 0.4f * t, 0.2f, 1 - t}, glow_);
        Billboard(b.at, 0.5f + 3 * t, {1, 1, 0.8f, std::max(0.0f, 1 - 2 * t)}, glow_);
        Billboard(b.at + Vector3(0, 2 * t, 0), 2 + 8 * t, {0.25f, 0.24f, 0.22f, 0.6f * (1 - t)}, smoke_);
        // The ring lies half a unit under the blast but not below a height of 0.1.
        Ring(Vector3(b.at.x, std::max(b.at.y - 0.5f, 0.1f), b.at.z), 1 + 10 * t, 0.6f, {1, 0.7f, 0.3f, 0.6f * (1 - t)}, glow_);
        return false;
      }
      case Burst::Kind::Dust: {
        if (age > kDustSeconds || age < 0) return true;
        const float t = age / kDustSeconds;
        for (int i = 0; i < 14; ++i) {
          // 0.4488 is a fourteenth of a turn, so the puffs spread evenly to all sides.
          const float a = static_cast<float>(i) * 0.4488f;
          const Vector3 out(std::cos(a), 0, std::sin(a));
          Billboard(b.at + out * (0.5f + 4 * std::sqrt(t)) + Vector3(0, 0.3f + 0.6f * t, 0), 0.8f + 1.6f * t, {0.6f, 0.52f, 0.42f, 0.7f * (1 - t)}, smoke_);
        }
        Ring(b.at, 0.5f + 5 * t, 0.5f, {0.75f, 0.65f, 0.5f, 0.5f * (1 - t)}, smoke_);
        return false;
      }
      case Burst::Kind::Shockwave: {
        if (age > kShockSeconds || age < 0) return true;
        const float t = age / kShockSeconds;
        Ring(b.at, 1 + 13 * t, 1.2f * (1 - t) + 0.2f, {0.5f, 1, 0.35f, 0.8f * (1 - t)}, glow_);
        Ring(b.at + Vector3(0, 0.4f, 0), 0.5f + 11 * t, 0.5f, {0.9f, 1, 0.8f, 0.5f * (1 - t)}, glow_);
        return false;
      }
    }
    return true;
  });
}

void EffectsPainter::Ribbon(const std::vector<Vector3>& points, float startWidth, float endWidth, const vec4& start, const vec4& end,
                            std::vector<GlowVertex>& out) {
  // Each pair of points becomes its own flat strip turned towards the eye. Width and colour are
  // mixed by point number, not by distance, so unevenly spaced points fade unevenly.
  if (points.size() < 2) return;
  const float last = static_cast<float>(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 a = points[i], b = points[i + 1];
    Vector3 side = glm::cross(b - a, eye_ - (a + b) * 0.5f);
    // A strip of no length, or one seen end on, has no sideways direction; normalising it would
    // put NaN into the vertices.
    if (glm::length(side) < 1e-6f) continue;
    // Half a unit to either side, so the widths passed in are full widths.
    side = glm::normalize(side) * 0.5f;
    const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
    const float wa = glm::mix(startWidth, endWidth, ta), wb = glm::mix(startWidth, endWidth, tb);
    const vec4 ca = glm::mix(start, end, ta), cb = glm::mix(start, end, tb);
    out.insert(out.end(), {{a - side * wa, ca}, {a + side * wa, ca}, {b + side * wb, cb}, {a - side * wa, ca}, {b + side * wb, cb}, {b - side * wb, cb}});
  }
}

// A soft round spot facing the camera: a bright centre fading to nothing at its rim.
void EffectsPainter::Billboard(const Vector3& at, float size, const vec4& colour, std::vector<GlowVertex>& out) {
  const Vector3 toEye = eye_ - at;
  // With the eye on the spot there is no direction to face, and a clear spot would only cost
  // vertices.
  if (glm::length(toEye) < 1e-4f || colour.a <= 0) return;
  const Vector3 forward = glm::normalize(toEye);
  Vector3 right = glm::cross(Vec3::up, forward);
  // Seen from straight above or below, the cross product with up vanishes, so the world's right
  // stands in.
  right = glm::length(right) < 1e-4f ? Vec3::right : glm::normalize(right);
  const Vector3 up = glm::cross(forward, right);
  constexpr int kSides = 8;
  // The same colour with no opacity: the fan fades towards the rim without darkening.
  const vec4 rim(glm::vec3(colour), 0);
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides, a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
    const Vector3 p0 = at + (right * std::cos(a0) + up * std::sin(a0)) * size * 0.5f;
    const Vector3 p1 = at + (right * std::cos(a1) + up * std::sin(a1)) * size * 0.5f;
    out.insert(out.end(), {{at, colour}, {p0, rim}, {p1, rim}});
  }
}

// A flat band on the ground round a centre, brightest along its middle.
void EffectsPainter::Ring(const Vector3& centre, float radius, float width, const vec4& colour, std::vector<GlowVertex>& out) {
  constexpr int kSides = 40;
  const vec4 edge(glm::vec3(colour), 0);
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides, a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    // The inner edge stops at the centre. A tears' ring of radius 0.2 and width 0.9 would
    // otherwise reach -0.25 and fold over to the far side.
    const Vector3 in0 = centre + d0 * std::max(radius - width / 2, 0.0f), in1 = centre + d1 * std::max(radius - width / 2, 0.0f);
    const Vector3 mid0 = centre + d0 * radius, mid1 = centre + d1 * radius;
    const Vector3 out0 = centre + d0 * (radius + width / 2), out1 = centre + d1 * (radius + width / 2);
    out.insert(out.end(), {{in0, edge}, {mid0, colour}, {mid1, colour}, {in0, edge}, {mid1, colour}, {in1, edge},
                           {mid0, colour}, {out0, edge}, {out1, edge}, {mid0, colour}, {out1, edge}, {mid1, colour}});
  }
}
