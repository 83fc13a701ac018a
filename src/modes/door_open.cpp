/*
 * Turns the player's entering and leaving of a trigger volume into a chase and a door movement.
 * Both handlers end in Swing, which keeps the one tween handle, and each reference is checked
 * before use, so a partly wired zone still does the rest.
 */
#include "modes/door_open.h"

#include <nlohmann/json.hpp>

#include "platform/log/event_trace.h"
#include "modes/player_contact.h"

void DoorOpen::OnTriggerEnter(Collider* other) {
  if (!modes::IsPlayerBody(other)) return;
  if (_enemyAgnet) {
    _enemyAgnet->SetEnabled(true);
    const Vector3 entry = player ? player->position() : other->transform()->position();
    _enemyAgnet->SetDestination(entry);  // once: the seeker runs to where the player came in
  }
  if (_enemyAnimator) _enemyAnimator->SetBool("Running", true);
  Swing(_openValue, true);
}

void DoorOpen::OnTriggerExit(Collider* other) {
  if (!modes::IsPlayerBody(other)) return;
  if (_enemyTransfrom && _normalPosition) _enemyTransfrom->SetPosition(_normalPosition->position());
  if (_enemyAgnet) _enemyAgnet->SetEnabled(false);
  if (_enemyAnimator) _enemyAnimator->SetBool("Running", false);
  Swing(_closeValue, false);
}

void DoorOpen::Swing(float yaw, bool open) {
  if (!_doorObject) return;
  Tween::Cancel(swing_);  // a door turning the other way starts from where it is
  // The duration is fixed, so a door caught at 45 degrees takes the same 0.25 s to close as one at
  // 90.
  swing_ = Tween::RotateLocal(_doorObject->transform(), Vector3(0, yaw, 0), kSwingSeconds, Tween::Ease::Linear);
  if (EventTrace::isOpen()) EventTrace::Emit("door", {{"object", _doorObject->Path()}, {"open", open}});
}
