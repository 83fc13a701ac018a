#pragma once
// A physics world on the engine fixture, with builders for the usual bodies and a component that
// writes down every contact callback its object receives.
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

// Writes "kind:other" for each callback, "null" standing for a destroyed other.
class ContactLog final : public Component {
  COMPONENT(ContactLog)
 public:
  std::vector<std::string> lines;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider* other) override { Note("trigger-enter", other); }
  void OnTriggerStay(Collider* other) override { Note("trigger-stay", other); }
  void OnTriggerExit(Collider* other) override { Note("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("collision-enter", c.collider);
  }
  void OnCollisionExit(const Collision& c) override {
    collisions.push_back(c);
    Note("collision-exit", c.collider);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }

 private:
  void Note(const char* kind, Collider* other) {
    lines.push_back(std::string(kind) + ":" + (other != nullptr ? other->gameObject()->name() : "null"));
  }
};

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

  void SetUp() override {
    EngineTest::SetUp();
    Physics::Initialize();
  }

  // Runs n frames of one physics step each.
  void FixedSteps(int n) { Step(n, kStep); }

  GameObject* Box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}, bool trigger = false) {
    GameObject* object = Make(name);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return object;
  }
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
  Rigidbody* Body(GameObject* object, bool kinematic = false, float mass = 1) {
    auto* body = object->AddComponent<Rigidbody>();
    body->mass = mass;
    body->SetKinematic(kinematic);
    return body;
  }
  ContactLog* Log(GameObject* object) { return object->AddComponent<ContactLog>(); }
  float Y(GameObject* object) const { return object->transform()->position().y; }
};
