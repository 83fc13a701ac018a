#pragma once
// What OnCollisionEnter / OnCollisionExit receive: the other side of the contact. Every pointer
// is null when that side is gone (its object was destroyed before the exit was reported).
#include "platform/engine/math.h"

class GameObject;
class Collider;
class Rigidbody;

struct Collision {
  GameObject* gameObject = nullptr;   // the other collider's object
  Collider* collider = nullptr;       // the other collider
  Rigidbody* rigidbody = nullptr;     // the other collider's attached body, null when static
  Vector3 point{0, 0, 0};             // deepest contact point (enter); zero on exit
  Vector3 normal{0, 0, 0};            // contact normal pointing from the other toward the receiver
  Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus the receiver's, before the impact
};
