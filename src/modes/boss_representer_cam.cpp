/*
 * Flies an intro camera in two legs, then gives the view back to the player. Start hides the
 * player's camera and OnDisable shows it again, so Update ends the intro by switching its own
 * object off. reachedYHeight separates the legs.
 */
#include "modes/boss_representer_cam.h"

#include <algorithm>
#include <string>

#include "core/hero_display.h"
#include "core/level.h"
#include "core/show.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

void BossRepresenterCam::Start() {
  HeroDisplay* display = Service<HeroDisplay>();
  if (display == nullptr) {
    Debug::LogWarning("BossRepresenterCam on " + gameObject()->Path() + " found no GameManager; it cannot hand over");
    return;
  }
  display->ShowPlayerCamera(false);
}

void BossRepresenterCam::OnEnable() { reachedYHeight = false; }

void BossRepresenterCam::OnDisable() {
  if (HeroDisplay* display = Service<HeroDisplay>()) display->ShowPlayerCamera(true);
}

Transform* BossRepresenterCam::PlayerTransform() const {
  const Level* level = Service<Level>();
  return level != nullptr ? level->PlayerTransform() : nullptr;
}

void BossRepresenterCam::Update() {
  Transform* self = transform();
  if (BossTrasform) self->LookAt(BossTrasform->position());
  Vector3 position = self->position();
  if (!reachedYHeight) {
    position = MoveTowards(position, Vector3(position.x, yHeight, position.z), movementSpeed * Time::deltaTime);
    self->SetPosition(position);
    // The exact comparison relies on MoveTowards landing on the target itself, not merely near it.
    reachedYHeight = position.y == yHeight;
  }
  Transform* player = PlayerTransform();
  if (player == nullptr) return;
  const Vector3 target = player->position();
  if (reachedYHeight) {
    // The clamp stops a long frame from overshooting: at speed 5, 0.02 s covers a tenth of the
    // gap, while 0.3 s gives 1.5, held to 1.
    const float t = std::clamp(movementSpeed * Time::deltaTime, 0.0f, 1.0f);
    position = glm::mix(position, Vector3(target.x, kApproachHeight, target.z), t);
    self->SetPosition(position);
  }
  const float distance = glm::length(target - position);
  if (Debug::LogEnabled()) Debug::Log(std::to_string(distance) + "Distance");  // no text built per frame unless it is read
  // Tested during the rise too, so a camera starting close to the player hands over before it
  // reaches yHeight.
  if (distance < kHandOverDistance) {
    Debug::Log("BossRepresenterCam hands over to the player camera");
    gameObject()->SetActive(false);
  }
}
