#pragma once
// A hide-and-seek room's door zone (a trigger volume). The player stepping in swings the door open
// and sends the room's seeker running to where the player stood at that moment; the destination
// is not updated afterwards. Leaving puts the seeker back at its post at once and closes the door.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/tween/tween.h"

class DoorOpen final : public Component {
  COMPONENT(DoorOpen)
 public:
  static constexpr float kSwingSeconds = 0.25f;

  Ref<GameObject> _doorObject;      // the door leaf that turns
  Ref<NavMeshAgent> _enemyAgnet;    // the seeker's agent, off while it waits
  Ref<Animator> _enemyAnimator;
  Ref<Transform> _enemyTransfrom;
  Ref<Transform> _normalPosition;   // the seeker's post
  Ref<Transform> player;
  float _openValue = 90;            // door yaw when open, degrees (local)
  float _closeValue = 0;            // door yaw when closed

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

 private:
  void Swing(float yaw, bool open);

  TweenHandle swing_;
};
