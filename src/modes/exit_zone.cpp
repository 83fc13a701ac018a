/*
 * Raises a scene event the first time the player's body enters.
 */
#include "modes/exit_zone.h"

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "modes/player_contact.h"

void ExitZone::OnTriggerEnter(Collider* other) {
  if (reached || !modes::IsPlayerBody(other)) return;
  // Latched before Invoke, so a listener cannot trigger it again.
  reached = true;
  Debug::Log("ExitZone: the player got out unseen");
  OnReached.Invoke();
}
