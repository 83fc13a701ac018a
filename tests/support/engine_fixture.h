#pragma once
// A real engine on the deterministic clock for unit tests: every test builds its own world through
// Engine::Reset (no scenes, a fresh in-memory preference store, the clock at 0, ...) with the trace
// captured in memory, and destroys it at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/event_trace.h"
#include "platform/physics/box_collider.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;
  // The test's world destroyed and a fresh one built (Engine::Reset), or a later launch of the
  // game on the same store (Engine::Relaunch).
  void ResetEngine();
  void Relaunch();
  World& world() { return *world_; }

  // Advances whole frames of the deterministic clock.
  void Step(int frames = 1, float frameSeconds = kFrame);
  void StepSeconds(double seconds, float frameSeconds = kFrame);

  GameObject* Make(const std::string& name, Transform* parent = nullptr);
  // A static box collider centred at the given point (ground, walls, buildings).
  // The player's body: tagged "Player" on the player layer, an upright rigid body, a 2 m capsule
  // centred 1 m above its feet and an animator. Kit and game components go on top.
  GameObject* MakePlayerBody(Vector3 feet = {0, 0, 0});
  BoxCollider* MakeBox(const std::string& name, Vector3 center, Vector3 size, const std::string& tag = "Untagged");

  // The captured trace lines of one kind, optionally only those whose field equals value.
  std::vector<Json> Trace(const std::string& kind) const;
  std::vector<Json> Trace(const std::string& kind, const std::string& field, const Json& value) const;

 private:
  std::unique_ptr<World> world_;
};
