/*
 * Builds a world for each test and drives it by hand. SetUp fills world_ through Engine::Reset and
 * starts the trace capture; Step ticks that world, and the Trace methods filter the lines captured
 * since. Stepping and world() dereference world_, so they belong between SetUp and TearDown.
 */
#include "engine_fixture.h"

#include <nlohmann/json.hpp>

#include "core/layers.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"

void EngineTest::SetUp() {
  Debug::SetQuiet(true);
  Engine::Reset(world_);
  EventTrace::StartCapture();
}

// The world goes and the process's facilities are put back, so the next test, or a test program
// that builds no world, finds them fresh.
void EngineTest::TearDown() {
  Engine::Reset(world_);
  world_.reset();
}

void EngineTest::ResetEngine() { Engine::Reset(world_); }

void EngineTest::Relaunch() { Engine::Relaunch(world_); }

void EngineTest::Step(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) {
    world_->Tick(frameSeconds);
    // Runs after each tick and not once per call, so input ends frame by frame in a long Step too.
    Input::EndFrame();
  }
}

void EngineTest::StepSeconds(double seconds, float frameSeconds) {
  // The small margin keeps a sum that falls short by less than 1e-9 from costing one more frame.
  // The end is measured in unscaled time, so a changed time scale does not alter it.
  const double end = Time::unscaledTime + seconds - 1e-9;
  while (Time::unscaledTime < end) Step(1, frameSeconds);
}

GameObject* EngineTest::Make(const std::string& name, Transform* parent) { return GameObject::Create(name, parent); }

GameObject* EngineTest::MakePlayerBody(Vector3 feet) {
  GameObject* object = Make("Player");
  object->tag = "Player";
  object->layer = Layers::Player;
  object->transform()->SetPosition(feet);
  object->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
  object->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  object->AddComponent<Animator>();
  return object;
}

BoxCollider* EngineTest::MakeBox(const std::string& name, Vector3 center, Vector3 size, const std::string& tag) {
  GameObject* object = Make(name);
  object->tag = tag;
  object->transform()->SetPosition(center);
  auto* box = object->AddComponent<BoxCollider>();
  box->size = size;
  return box;
}

std::vector<Json> EngineTest::Trace(const std::string& kind) const {
  std::vector<Json> out;
  for (const Json& line : EventTrace::Captured()) {
    // Relies on every captured line having "ev": a const Json must not be indexed by a missing
    // key.
    if (line["ev"] == kind) out.push_back(line);
  }
  return out;
}

std::vector<Json> EngineTest::Trace(const std::string& kind, const std::string& field, const Json& value) const {
  std::vector<Json> out;
  for (const Json& line : Trace(kind)) {
    // The contains test has to come first for the same reason, as lines of one kind may lack the
    // field.
    if (line.contains(field) && line[field] == value) out.push_back(line);
  }
  return out;
}
