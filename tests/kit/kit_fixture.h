#pragma once
// A small physical world for the controller kit: a static ground box whose top is at y = 0, a
// character (body, capsule, animator, third-person controller) on the "Player" layer, and plain
// enemies tagged "Enemy". The kit's damage rule is left unset, so hits take their full value.
#include <string>

#include "engine_fixture.h"
#include "core/layers.h"
#include "platform/animation/animator.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/third_person_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

class KitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::Initialize();
  }

  GameObject* MakeGround() { return MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 200}, "Road")->gameObject(); }

  // Feet at `feet`; the capsule is 2 m tall, centred 1 m above the object's origin.
  vThirdPersonController* MakeCharacter(Vector3 feet = {0, 0, 0}) {
    GameObject* object = MakePlayerBody(feet);
    auto* controller = object->AddComponent<vThirdPersonController>();
    controller->body = object->GetComponent<Rigidbody>();
    controller->capsule = object->GetComponent<CapsuleCollider>();
    controller->animator = object->GetComponent<Animator>();
    controller->groundLayers = Layers::kBesidesPlayer;
    return controller;
  }

  template <class Health = vHealthController>
  Health* MakeEnemy(const std::string& name, Vector3 at) {
    GameObject* object = Make(name);
    object->tag = "Enemy";
    object->transform()->SetPosition(at);
    return object->AddComponent<Health>();
  }

  // Steps until the character stands on the ground, at most two seconds.
  void Settle(vThirdPersonController* character) {
    for (int i = 0; i < 120 && !character->isGrounded; ++i) Step();
    ASSERT_TRUE(character->isGrounded) << "the character never reached the ground";
  }
};
