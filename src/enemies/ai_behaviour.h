#pragma once
// On a child of an enemy, beside its renderer: when the enemy leaves every camera's view it tells
// the game manager and lets its body fall.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/physics/rigid_body.h"

class AiBehaviour final : public Component {
  COMPONENT(AiBehaviour)
 public:
  Ref<Rigidbody> rb;                 // the parent's; filled in from the parent when not set
  Ref<vControlAIMelee> aiController;

  void Awake() override;
  void OnBecameInvisible() override;
};
