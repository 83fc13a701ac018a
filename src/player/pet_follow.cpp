/*
 * Places the pet at its start point, then each frame sends its navigation agent towards a point
 * ahead of the player and sets the run animation by distance.
 */
#include "player/pet_follow.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

namespace {
const std::string kRun = "Run";  // made once: written every frame
}

void PetFollow::Start() {
  _animator = gameObject()->GetComponent<Animator>();
  navMeshAgent = gameObject()->GetComponent<NavMeshAgent>();
  if (startTransform) {
    transform()->SetPosition(startTransform->position());
    transform()->SetRotation(startTransform->rotation());
  }
  if (navMeshAgent) {
    // Enabled after the pet has been placed, so the agent sets out from the start point.
    navMeshAgent->SetEnabled(true);
  } else {
    Debug::LogWarning("PetFollow on " + gameObject()->Path() + ": no NavMeshAgent on the pet; it stays where it is");
  }
  if (!playerTransform) Debug::LogWarning("PetFollow on " + gameObject()->Path() + ": no playerTransform to follow");
  follow = true;
}

void PetFollow::Update() {
  if (!playerTransform) return;
  const Vector3 player = playerTransform->position();
  if (navMeshAgent) navMeshAgent->SetDestination(player + playerTransform->forward() * followDistance);
  // Measured to the player, not to the point aimed at: a pet standing on that point is 1.25 m away
  // by default, under 2.2, so it does not run.
  follow = glm::distance(player, transform()->position()) > kRunDistance;
  if (_animator) _animator->SetBool(kRun, follow);
}
