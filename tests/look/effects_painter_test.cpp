// The powers' effects follow the world: the laser's beam stops at the wall it hits (and reaches
// its full length in the open), and a rocket that is gone bursts where it last flew.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"
#include "look/effects_painter.h"
#include "platform/physics/particle_system.h"
#include "platform/render/line_renderer.h"
#include "platform/render/look.h"

namespace {
// Drives EffectsPainter through real scene objects and judges it by the glow vertices it leaves
// behind. The beam test measures how far the glow reaches along +z, first in the open and then
// with a wall in the way. The rocket test keeps one painter across frames, because the burst can
// only be placed by a painter that saw the rocket in flight.
class EffectsPainterTest : public EngineTest {
 protected:
  // The farthest any glow reaches along +z.
  static float Reach(const EffectsPainter& painter) {
    // An empty glow leaves this at -1e9, so a beam that is not drawn at all fails both reach
    // checks.
    float farthest = -1e9f;
    for (const GlowVertex& v : painter.glow()) farthest = std::max(farthest, v.position.z);
    return farthest;
  }

  void MakeBeam() {
    GameObject* beam = Make("LaserBeam");
    beam->transform()->localPosition = {0, 1.4f, 0};
    auto* line = beam->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({Vec3::zero, Vector3(0, 0, 40)});
    line->material = Material{"LaserBeam", {1, 0.15f, 0.1f, 1}};
    beam->AddComponent<Look>(Look::Kind::Beam);
  }
};

TEST_F(EffectsPainterTest, TheBeamStopsAtTheWallItHitsAndReachesFarInTheOpen) {
  MakeBeam();
  Step();
  LitBatch batch;
  EffectsPainter open;
  open.Paint(batch, Vector3(6, 3, -4), 0);
  EXPECT_GT(Reach(open), 39);

  MakeBox("Wall", {0, 1.5f, 12}, {8, 3, 1});
  Step(2);
  EffectsPainter blocked;
  blocked.Paint(batch, Vector3(6, 3, -4), 0);
  // The wall is centred on z = 12 and is 1 deep, so its near face lies at 11.5; the margin leaves
  // the flare room from 10 to 13.
  EXPECT_NEAR(Reach(blocked), 11.5f, 1.5f) << "the beam and its flare end on the wall's face";
}

TEST_F(EffectsPainterTest, ARocketThatIsGoneBurstsWhereItLastFlew) {
  GameObject* rocket = Make("Rocket");
  rocket->AddComponent<Look>(Look::Kind::Rocket);
  rocket->transform()->localPosition = {0, 1, 0};
  auto* particles = rocket->AddComponent<ParticleSystem>();
  particles->startSpeed = 30;
  particles->startLifetime = 2;
  particles->coneAngle = 0;
  particles->maxParticles = 1;
  particles->emissionRate = 1000;
  particles->collision = false;
  particles->Emit(1);
  LitBatch batch;
  EffectsPainter painter;
  Vector3 last(0);
  for (int i = 0; i < 20; ++i) {
    Step();
    batch.Clear();
    painter.Paint(batch, Vector3(10, 5, 0), static_cast<float>(Time::time));
    // Keeps the latest place seen: with no live particle there is no position to read, and the old
    // one stands.
    if (particles->particleCount() > 0) last = particles->ParticlePosition(0);
  }
  ASSERT_GT(glm::length(last - Vector3(0, 1, 0)), 1.0f) << "the rocket flew";
  EXPECT_FALSE(batch.vertices().empty()) << "its body is drawn in flight";
  Destroy(rocket);
  Step();
  painter.Paint(batch, Vector3(10, 5, 0), static_cast<float>(Time::time));
  ASSERT_FALSE(painter.glow().empty()) << "no blast";
  Vector3 centre(0);
  // The mean of the glow's corners stands for the blast's middle, so the check does not depend on
  // its size or shape.
  for (const GlowVertex& v : painter.glow()) centre += v.position;
  centre /= static_cast<float>(painter.glow().size());
  EXPECT_LT(glm::length(centre - last), 3.0f) << "the blast is where the rocket was";
  // Once it has played out, nothing is left of it.
  StepSeconds(1.5);
  painter.Paint(batch, Vector3(10, 5, 0), static_cast<float>(Time::time));
  EXPECT_TRUE(painter.glow().empty());
}
}  // namespace
