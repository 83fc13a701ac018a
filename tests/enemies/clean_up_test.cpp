// The clean-up components: an enemy leaving every camera's view, special particles removing an
// enemy without a kill, and an enemy's model parting from its spawn point.
#include <gtest/gtest.h>

#include "enemies/ai_behaviour.h"
#include "enemies/ai_damage_taker.h"
#include "enemies/ai_destroyer.h"
#include "platform/physics/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "player/game_scene.h"

namespace {

// Covers three ways an enemy leaves the scene other than by an ordinary kill: going out of the
// camera's view, losing contact with its spawn point, and being struck by a special particle. Each
// test builds a small hierarchy, moves an object or emits particles, steps the clock, and then
// reads the log, the death trace and Ref handles. A Ref turns false once its object is destroyed,
// so the handles are taken while the object still exists. The camera at the origin decides what is
// visible: z = 10 is in front of it and z = -10 behind.
class CleanUpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BuildLevel();
    Make("Watcher")->AddComponent<Camera>();  // at the origin, looking along +z
  }
  // Root enemy -> "Model" -> "Mesh" with a renderer, as the enemy templates nest them.
  GameObject* AddModel(EnemyAI* enemy) {
    GameObject* model = Make("Model", enemy->transform());
    GameObject* mesh = Make("Mesh", model->transform());
    mesh->AddComponent<MeshRenderer>();
    return mesh;
  }
};

TEST_F(CleanUpTest, AnEnemyOutOfViewTellsTheGameManagerAndLetsItsBodyFall) {
  EnemyAI* enemy = MakeEnemy("Enemy", {0, 0, 10});
  // Switched off first, so that finding gravity on at the end shows the behaviour turned it on.
  enemy->Rb->SetUseGravity(false);
  Lifecycle::BeginBatch();
  // The body is parented to the enemy before the behaviour is added, because the behaviour's
  // references are expected to come from that parent.
  GameObject* body = Make("Body", enemy->transform());
  body->AddComponent<MeshRenderer>();
  auto* behaviour = body->AddComponent<AiBehaviour>();
  Lifecycle::EndBatch();
  EXPECT_EQ(behaviour->rb.get(), enemy->Rb.get()) << "filled in from the parent";
  EXPECT_EQ(behaviour->aiController.get(), enemy);
  Step(2);
  // Shows the message is absent while the enemy is in view, which gives the later check its
  // meaning.
  EXPECT_FALSE(Logged("invisible"));
  enemy->transform()->SetPosition({0, 0, -10});
  Step(2);
  EXPECT_TRUE(Logged("invisible"));
  EXPECT_TRUE(Logged("EnemyDeath"));
  EXPECT_TRUE(enemy->Rb->useGravity());
  EXPECT_TRUE(enemy->gameObject()) << "only told, not removed";
}

TEST_F(CleanUpTest, AnEnemyLeavingTheViewIsRemovedAtOnceEvenWhileItsDeathIsPending) {
  EnemyAI* enemy = MakeEnemy("Enemy", {0, 0, 10});
  AddModel(enemy)->AddComponent<AIDestroyer>();
  const Ref<GameObject> root = enemy->gameObject();
  Step(2);
  enemy->ChangeHealth(0);  // the 3.5 s removal is now pending
  enemy->transform()->SetPosition({0, 0, -10});
  Step(2);
  EXPECT_TRUE(Logged("i'm invisible"));
  EXPECT_FALSE(root);
  // Four seconds outlasts the 3.5 s delay, so the scheduled removal comes due after its object has
  // gone.
  StepSeconds(4);  // the pending removal finds nothing
  // The single death comes from ChangeHealth; leaving the view must not raise another.
  EXPECT_EQ(Trace("death").size(), 1u);
}

TEST_F(CleanUpTest, TheModelGoesWhenItStopsTouchingItsSpawnPoint) {
  MakeBox("SpawnPoint", {0, -0.5f, 30}, {4, 1, 4}, "SpawnPoint");
  Lifecycle::BeginBatch();
  GameObject* root = Make("Enemy");
  root->tag = "Enemy";
  // The spawn box reaches up to y = 0, so the root starts a little above it and has the next
  // second to come to rest. Frozen rotation keeps the body from tipping off.
  root->transform()->SetPosition({0, 0.6f, 30});
  root->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  GameObject* model = Make("Model", root->transform());
  GameObject* mesh = Make("Mesh", model->transform());
  mesh->AddComponent<BoxCollider>();
  mesh->AddComponent<AIDestroyer>();
  Lifecycle::EndBatch();
  const Ref<GameObject> modelRef = model;
  StepSeconds(1);
  ASSERT_TRUE(modelRef) << "resting on its spawn point";
  root->transform()->SetPosition({0, 10, 30});
  // Long enough for the lost contact to be noticed, yet too short to fall back: under ordinary
  // gravity a body drops only about 0.2 m in 0.2 s.
  StepSeconds(0.2);
  EXPECT_FALSE(modelRef);
  EXPECT_TRUE(Ref<GameObject>(root)) << "the enemy's root stays";
}

TEST_F(CleanUpTest, EachParticleHitRemovesItsOwnEnemy26SecondsLaterWithoutAKill) {
  EnemyAI* first = MakeEnemy("First", {0, 0, 10});
  EnemyAI* second = MakeEnemy("Second", {10, 0, 0});
  MakeBox("Wall", {-10, 1, 0}, {1, 4, 4});
  const Ref<GameObject> firstRef = first->gameObject(), secondRef = second->gameObject();
  GameObject* emitter = Make("Emitter");
  emitter->transform()->SetPosition({0, 1, 0});
  auto* particles = emitter->AddComponent<ParticleSystem>();
  // With no spread, the particle flies straight along the emitter's forward axis, so the rotations
  // below pick the target: +z the first enemy, +x the second, -x the wall.
  particles->coneAngle = 0;
  particles->startSpeed = 20;
  auto* taker = emitter->AddComponent<AiDamageTaker>();
  Step();

  // Steps until the taker records this enemy and returns that moment, from which the removal is
  // timed. A miss adds a failure and returns 0 after 120 steps, so the test still ends.
  const auto hitOf = [&](const Ref<GameObject>& enemy) {
    for (int i = 0; i < 120; ++i) {
      Step();
      if (taker->Enemy == enemy.get()) return Time::unscaledTime;
    }
    ADD_FAILURE() << "the particle never hit";
    return 0.0;
  };
  particles->Emit(1);
  const double firstHit = hitOf(firstRef);
  emitter->transform()->SetRotation(Euler({0, 90, 0}));
  particles->Emit(1);
  const double secondHit = hitOf(secondRef);
  emitter->transform()->SetRotation(Euler({0, -90, 0}));
  particles->Emit(1);  // a wall: nothing to remove
  // At speed 20 the particle covers the roughly 10 units to the wall well within this second,
  // before either removal is due.
  StepSeconds(1);

  // The two checks bracket the 2.6 s delay. The second enemy must still be there at the later one,
  // since its own delay began with its own hit.
  StepUntil(firstHit + 2.55);
  EXPECT_TRUE(firstRef);
  StepUntil(firstHit + 2.65);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(secondRef);
  StepUntil(secondHit + 2.65);
  EXPECT_FALSE(secondRef);
  EXPECT_TRUE(Trace("death").empty()) << "no death is raised";
  EXPECT_EQ(gm->progression.TotalEnemysKills, 0);
}

}  // namespace
