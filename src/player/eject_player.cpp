/*
 * Turns the vehicle's first contact into the ejection: shows the player, starts the parachute,
 * then hides the volume.
 */
#include "player/eject_player.h"

#include "core/level.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"

void EjectPlayer::Start() { trigger = false; }

void EjectPlayer::OnTriggerEnter(Collider* other) {
  if (trigger || other == nullptr || other->gameObject()->tag != "Plane") return;
  if (_mainObjectPlayer) _mainObjectPlayer->SetActive(true);
  trigger = true;
  if (Level* level = Service<Level>()) {
    level->StartParachute();
  } else {
    Debug::LogWarning("EjectPlayer: there is no GameManager to start the parachute");
  }
  // Reached with or without a level, so the volume is spent either way.
  gameObject()->SetActive(false);
}
