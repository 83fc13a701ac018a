#include "platform/physics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  EnsurePool();
  playing_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
  emissionDebt_ = 0;
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) Spawn();
}

// The pool is sized here, never in the step: a particle system allocates when it starts playing.
void ParticleSystem::EnsurePool() {
  const auto size = static_cast<std::size_t>(std::max(maxParticles, 0));
  if (pool_.size() == size) return;
  pool_.resize(size);
  hits_.reserve(size);
  alive_ = std::min(alive_, static_cast<int>(size));
}

// A direction spread evenly over the cone's solid angle around the object's forward.
void ParticleSystem::Spawn() {
  const float cosLimit = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  const float z = Random::Range(cosLimit, 1.0f);
  const float turn = Random::Range(0.0f, glm::two_pi<float>());
  const float across = std::sqrt(std::max(0.0f, 1 - z * z));
  const Vector3 local(across * std::cos(turn), across * std::sin(turn), z);
  pool_[alive_++] = {transform()->position(), transform()->rotation() * local * startSpeed, startLifetime};
}

void ParticleSystem::FixedUpdate() {
  const float dt = Time::deltaTime;
  if (playing_ && emissionRate > 0) {
    emissionDebt_ += emissionRate * dt;
    while (emissionDebt_ >= 1 && alive_ < static_cast<int>(pool_.size())) {
      Spawn();
      emissionDebt_ -= 1;
    }
    emissionDebt_ = std::min(emissionDebt_, 1.0f);  // a full pool does not bank a burst for later
  }
  const Vector3 fall = Physics::gravity() * gravityModifier * dt;
  hits_.clear();
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.velocity += fall;
    const Vector3 move = p.velocity * dt;
    const float length = glm::length(move);
    RaycastHit hit;
    const bool struck = collision && length > 0 && Physics::Raycast(p.position, move, hit, length, collidesWith);
    p.position += move;
    p.lifetime -= dt;
    if (!struck && p.lifetime > 0) {
      ++i;
      continue;
    }
    if (struck) hits_.emplace_back(hit.collider->gameObject());
    pool_[i] = pool_[--alive_];  // the order of live particles does not matter
  }
  DeliverHits();
}

// After every particle has moved, so a callback that stops or destroys the emitter leaves the pool whole.
void ParticleSystem::DeliverHits() {
  const Ref<Component> self(this);
  for (std::size_t i = 0; i < hits_.size() && self; ++i) {
    GameObject* other = hits_[i].get();
    if (other == nullptr) continue;
    ForEachComponent(gameObject(), [other](Component* c) { c->OnParticleCollision(other); });
  }
}
