/*
 * Throws the prop from Start with two impulses, then leaves a coroutine to play the tween after a
 * delay; the tween plays even when no body was found to throw.
 */
#include "player/collision_handler.h"

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/tween/tween_animation.h"
#include "player/grapple.h"

void CollisionHandler::Start() {
  if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
  Throw();
  StartCoroutine(PlayTweenAnimation());
}

void CollisionHandler::Throw() {
  if (!rb) {
    Debug::LogWarning("CollisionHandler on " + gameObject()->Path() + ": no Rigidbody to throw; give the prop one");
    return;
  }
  // The player is whoever carries the grappling hook.
  if (const Grapple* player = Service<Grapple>()) {
    rb->AddForce(player->transform()->forward() * force * 4.0f, ForceMode::Impulse);
  } else {
    Debug::LogWarning("CollisionHandler on " + gameObject()->Path() + ": no player with a Grapple; the prop only flies up");
  }
  // With the default force of 10 this is 110 up, against 40 along the player's facing.
  rb->AddForce(transform()->up() * (force + 100), ForceMode::Impulse);
}

Coroutine CollisionHandler::PlayTweenAnimation() {
  co_await Wait{kTweenDelay};
  // Looked up after the wait, so a tween added during the delay still plays.
  if (auto* tween = gameObject()->GetComponent<TweenAnimation>()) tween->Play();
}
