#include "modes/exit_zone.h"

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"

void ExitZone::OnTriggerEnter(Collider* other) {
  if (reached || other == nullptr || other->gameObject()->tag != "Player") return;
  reached = true;
  Debug::Log("ExitZone: the player got out unseen");
  OnReached.Invoke();
}
