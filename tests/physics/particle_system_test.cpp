// Particles: emission, flight, lifetime, and the hits reported to the emitter.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "core/layers.h"
#include "platform/engine/random.h"
#include "platform/physics/particle_system.h"

namespace {

// Drives a particle emitter through fixed physics steps and checks how many particles are alive
// and which objects are reported as hit. The fixture puts a particle system and a hit log on the
// same object, because hits arrive as a callback on the emitter's components. A test places
// colliders, sets the system's fields, emits, steps the world, then reads the count and the log.
// Flight distance follows from the step length of 0.02 s, so the step counts below are tied to the
// wall positions.
class HitLog final : public Component {
  COMPONENT(HitLog)
 public:
  std::vector<GameObject*> hits;
  void OnParticleCollision(GameObject* other) override { hits.push_back(other); }
};

class ParticleTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    emitter = Make("Rocket");
    particles = emitter->AddComponent<ParticleSystem>();
    hits = emitter->AddComponent<HitLog>();
  }
  GameObject* emitter = nullptr;
  ParticleSystem* particles = nullptr;
  HitLog* hits = nullptr;
};

TEST_F(ParticleTest, EachParticleThatHitsAColliderIsReportedOnceToTheEmitter) {
  GameObject* wall = Box("Wall", {0, 0, 5}, {20, 20, 1});
  particles->coneAngle = 10;
  particles->Emit(12);
  EXPECT_EQ(particles->particleCount(), 12);
  FixedSteps(30);  // 10 m/s over 4.5 m: all arrive within half a second
  ASSERT_EQ(hits->hits.size(), 12u);
  for (GameObject* hit : hits->hits) EXPECT_EQ(hit, wall);
  EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesFlyThroughTriggersAndOtherLayersAndDieOfAge) {
  Box("Sensor", {0, 0, 3}, {20, 20, 1}, true);
  Box("Glass", {0, 0, 6}, {20, 20, 1})->layer = Layers::Water;
  // Only the Water bit is cleared, so flying through the sensor rests on its trigger flag and not
  // on this mask.
  particles->collidesWith = ~(1 << Layers::Water);
  particles->startLifetime = 1;
  particles->Emit(5);
  // 49 steps are 0.98 s, just short of the lifetime of 1 s; the two more below make 1.02 s. The
  // exact boundary at 50 steps is left out because summed floats may fall on either side.
  FixedSteps(49);
  EXPECT_EQ(particles->particleCount(), 5);
  FixedSteps(2);
  EXPECT_EQ(particles->particleCount(), 0);
  EXPECT_TRUE(hits->hits.empty());
}

TEST_F(ParticleTest, CollisionOffLetsParticlesPass) {
  Box("Wall", {0, 0, 2});
  particles->collision = false;
  particles->Emit(3);
  FixedSteps(20);
  EXPECT_TRUE(hits->hits.empty());
}

TEST_F(ParticleTest, EmissionFollowsTheRateAndThePool) {
  particles->emissionRate = 50;
  // Nothing dies of age during the 1.4 s of this test, so the count is simply what was emitted, up
  // to the pool.
  particles->startLifetime = 100;
  particles->maxParticles = 30;
  EXPECT_FALSE(particles->isPlaying());
  particles->Play();
  FixedSteps(20);  // 0.4 s at 50 per second
  EXPECT_EQ(particles->particleCount(), 20);
  FixedSteps(50);
  EXPECT_EQ(particles->particleCount(), 30);
  particles->Stop();
  EXPECT_FALSE(particles->isPlaying());
  particles->Emit(10);
  EXPECT_EQ(particles->particleCount(), 30);
}

TEST_F(ParticleTest, GravityBendsTheFlightOntoTheGround) {
  GameObject* ground = Ground();
  emitter->transform()->SetPosition({0, 2, 0});
  particles->gravityModifier = 1;
  particles->startSpeed = 2;
  particles->Emit(4);
  FixedSteps(60);
  ASSERT_EQ(hits->hits.size(), 4u);
  EXPECT_EQ(hits->hits[0], ground);
}

TEST_F(ParticleTest, TheSameSeedFliesTheSameWay) {
  Box("Wall", {0, 0, 5}, {20, 20, 1});
  // A particle 40 degrees off the axis flies 4.5 / cos 40 = 5.87 m to the wall, about 0.59 s,
  // which just fits the 30 steps below.
  particles->coneAngle = 40;
  Random::InitState(7);
  particles->Emit(20);
  GameObject* twin = Make("Twin");
  auto* twinParticles = twin->AddComponent<ParticleSystem>();
  auto* twinHits = twin->AddComponent<HitLog>();
  twinParticles->coneAngle = 40;
  Random::InitState(7);
  twinParticles->Emit(20);
  // Same seed, same cone: the same particles hit the wall at the same steps.
  std::vector<std::size_t> counts, twinCounts;
  for (int i = 0; i < 30; ++i) {
    FixedSteps(1);
    counts.push_back(hits->hits.size());
    twinCounts.push_back(twinHits->hits.size());
  }
  EXPECT_EQ(counts, twinCounts);
  EXPECT_EQ(hits->hits.size(), 20u);
}

// Counts into the test's own variable: the component goes with its object.
class StopOnHit final : public Component {
  COMPONENT(StopOnHit)
 public:
  int* heard = nullptr;
  void OnParticleCollision(GameObject*) override {
    ++*heard;
    Destroy(gameObject());
  }
};

TEST_F(ParticleTest, AnEmitterDestroyedByItsFirstHitStillHearsTheStepOut) {
  Box("Wall", {0, 0, 1});
  int heard = 0;
  emitter->AddComponent<StopOnHit>()->heard = &heard;
  particles->Emit(5);
  // The emitter is gone after the frame of its first hit, so five hits can only be counted if all
  // particles arrive in that same step.
  FixedSteps(10);
  EXPECT_EQ(heard, 5);  // destroyed at the end of the frame, after the step's hits
  EXPECT_EQ(GameObject::Find("Rocket"), nullptr);
}

}  // namespace
