#pragma once
// The visible side of the powers and of what burns: the laser beam to what it hits with its
// flare, the rocket with its flame, smoke trail and blast, the hook's rope, the Hulk's shockwave,
// the tears' expanding ring, the speed boost's streaks, the landing dust, the pick-ups' glow,
// flames on burning enemies, and any other line or particle. Glows add light (drawn
// without depth writes); smoke is blended over. Effect clocks run on scaled time, so a pause
// freezes them.
#include <unordered_map>
#include <vector>

#include "platform/gl/lit_batch.h"

class GameObject;
class LineRenderer;
class Look;
class ParticleSystem;

struct GlowVertex {
  Vector3 position;
  glm::vec4 colour;
};

class EffectsPainter {
 public:
  // Once a frame; solid parts (the rocket's body) go into batch.
  void Paint(LitBatch& batch, const Vector3& eye, float time);
  const std::vector<GlowVertex>& glow() const { return glow_; }
  const std::vector<GlowVertex>& smoke() const { return smoke_; }

 private:
  struct Rocket {
    std::vector<Vector3> trail;
    Vector3 forward{0, 0, 1};
    int seen = 0;
  };
  struct Burst {  // something that plays out after its cause is gone: a blast, landing dust
    enum class Kind { Blast, Dust, Shockwave } kind;
    Vector3 at;
    float start;
  };

  void Line(const Look* look, const LineRenderer& line);
  void Beam(const LineRenderer& line, int mask);
  void RocketFlight(LitBatch& batch, const GameObject& object, const ParticleSystem& particles);
  void PlayerEffects(const GameObject& player);
  void PickUp(const GameObject& object);
  void BurningFire(const GameObject& fire);
  void Flames(const Vector3& base, float width, float height, float seed);
  void Bursts();

  void Ribbon(const std::vector<Vector3>& points, float startWidth, float endWidth, const glm::vec4& start,
              const glm::vec4& end, std::vector<GlowVertex>& out);
  void Billboard(const Vector3& at, float size, const glm::vec4& colour, std::vector<GlowVertex>& out);
  void Ring(const Vector3& centre, float radius, float width, const glm::vec4& colour, std::vector<GlowVertex>& out);

  std::vector<GlowVertex> glow_, smoke_;
  std::vector<Vector3> points_;  // reused per line
  Vector3 eye_{0};
  float time_ = 0;
  int frame_ = 0;
  std::unordered_map<const GameObject*, Rocket> rockets_;
  struct Seen {
    bool shown = false;
    int frame = 0;
  };
  std::unordered_map<const GameObject*, Seen> wasShown_;  // the hero's children: the landing crack, the Hulk's aura
  std::vector<Burst> bursts_;
};
