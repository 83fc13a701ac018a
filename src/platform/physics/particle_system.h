#pragma once
// Point particles fired from the object's position into a cone around its forward axis, moved
// in world space at each physics step (a fixed pool of maxParticles, no allocation per step).
// With `collision` on, a particle whose move crosses a non-trigger collider on a layer of
// `collidesWith` dies there, and every component of the emitter's object receives
// OnParticleCollision(hit object) once for that particle, after the step's moves.
// Directions come from the engine random source, so a run repeats.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_store.h"
#include "platform/engine/ref.h"
#include "platform/physics/physics.h"

class ParticleSystem final : public Component {
  COMPONENT(ParticleSystem)
 public:
  float startSpeed = 10;      // metres per second
  float startLifetime = 2;    // seconds
  float gravityModifier = 0;  // share of Physics::gravity
  float emissionRate = 0;     // particles per second while playing
  float coneAngle = 15;       // degrees around the object's forward
  int maxParticles = 200;     // the pool; a change takes effect at the next Play or Emit
  bool collision = true;
  int collidesWith = kAllLayers;
  bool playOnAwake = false;

  void Play();
  // Ends emission; the particles already flying live out their lifetime.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Fires count particles at once (as many as the pool has room for).
  void Emit(int count);
  int particleCount() const { return alive_; }
  // Where a live particle is (index below particleCount()); the window draws them.
  Vector3 ParticlePosition(int index) const { return pool_[static_cast<std::size_t>(index)].position; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float lifetime;
  };

  void EnsurePool();
  void Spawn();
  void DeliverHits();

  // In the object store: a rocket fired at each shot builds its pool without allocating.
  std::vector<Particle, StoreAllocator<Particle>> pool_;  // live particles are the first alive_ entries
  std::vector<Ref<GameObject>, StoreAllocator<Ref<GameObject>>> hits_;  // this step's hit objects, one per particle that died so
  int alive_ = 0;
  float emissionDebt_ = 0;  // fractional particles owed by the emission rate
  bool playing_ = false;
};
