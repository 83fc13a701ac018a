/*
 * Turns the first touch of the player's body into a catch that fails the level. The triggered flag
 * is set before the other steps and not cleared here, so later contacts return at once. Overlay,
 * health, level, agent and animator are checked separately, so a missing one does not stop the
 * others.
 */
#include "modes/enemy.h"

#include <nlohmann/json.hpp>

#include "core/level.h"
#include "modes/hide_and_seek_manager.h"
#include "modes/player_contact.h"
#include "platform/kit/health_controller.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

void Enemy::OnTriggerEnter(Collider* other) {
  if (triggered || !modes::IsPlayerBody(other)) return;
  triggered = true;
  if (EventTrace::isOpen()) EventTrace::Emit("catch", {{"object", gameObject()->Path()}});
  if (HideAndSeekManager* manager = Service<HideAndSeekManager>(); manager && manager->_damageImage) {
    manager->_damageImage->gameObject()->SetActive(true);
  }
  player = other->gameObject()->GetComponent<vThirdPersonController>();
  auto* health = other->gameObject()->GetComponent<vHealthController>();
  if (health != nullptr) {
    health->ChangeHealth(0);
  } else {
    Debug::LogWarning("Enemy " + gameObject()->Path() + " caught a player without a vHealthController");
  }
  // The level may already have failed through the kit's death; failing is once per level.
  if (Level* level = Service<Level>()) level->PlayerFailed();
  // Ends the run toward the destination the seeker was given.
  if (agent) agent->SetEnabled(false);
  if (animator) animator->SetBool("Running", false);
}
