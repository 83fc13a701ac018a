#pragma once
// A pick-up in the city: the player touching it picks it up once. It raises OnPicked (the scene
// binds the power it gives, GameManager.ActivePowerButtons with the power's name) and is removed.
#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/physics/collision.h"

class SpecialItemObjectController final : public Component {
  COMPONENT(SpecialItemObjectController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  SceneEvent OnPicked;
  bool _ItemPicked = false;

  // Picks the item up; later calls do nothing, so a touch and a scene call cannot both pay out.
  void ItemPicked();

  void OnCollisionEnter(const Collision& collision) override;
};
