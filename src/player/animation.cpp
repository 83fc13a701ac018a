/*
 * Moves an object between two transforms on a parabola, as a coroutine that advances one frame at
 * a time. AnimateParabola lets CanFly refuse unusable input, then works out progress from scaled
 * time. The flight's distance and start time sit in members that are read back each frame, so one
 * component carries one flight at a time.
 */
#include "player/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

bool Animation::CanFly(const Ref<Transform>& objToAnimate, const Ref<Transform>& startPosition,
                       const Ref<Transform>& endPosition, float flightSpeed) const {
  // Checked first, since the speed warning below reads objToAnimate's path.
  if (!objToAnimate || !startPosition || !endPosition) {
    Debug::LogWarning("Animation on " + gameObject()->Path() + ": an arc flight needs an object, a start and an end");
    return false;
  }
  // Written as "not above 0" so that NaN is refused too; an infinite speed would give 0 x
  // infinity, a NaN, on the first frame.
  if (!(flightSpeed > 0) || !std::isfinite(flightSpeed)) {
    Debug::LogWarning("Animation on " + gameObject()->Path() + ": an arc flight needs a speed above 0; " +
                      objToAnimate->gameObject()->Path() + " stays where it is");
    return false;
  }
  return true;
}

Coroutine Animation::AnimateParabola(Ref<Transform> objToAnimate, Ref<Transform> startPosition,
                                     Ref<Transform> endPosition, float flightSpeed, float arcHeight) {
  if (!CanFly(objToAnimate, startPosition, endPosition, flightSpeed)) co_return;
  distance = glm::distance(startPosition->position(), endPosition->position());
  if (distance <= 0) distance = 1;  // the same point: arrive after 1 / speed seconds
  startTime = Time::time;
  isAnimating = true;
  while (objToAnimate && startPosition && endPosition) {
    // The distance stays the one measured at the start, so moving ends do not change the duration:
    // 30 m at speed 15 takes 2 s.
    const auto t = static_cast<float>((Time::time - startTime) * flightSpeed / distance);
    const Vector3 ground = glm::mix(startPosition->position(), endPosition->position(), std::clamp(t, 0.0f, 1.0f));
    // The added height is 0 at both ends and peaks halfway: with arcHeight 2.75 and t = 0.5 it is
    // 4 x 2.75 x 0.5 x 0.5 = 2.75.
    objToAnimate->SetPosition(ground + Vec3::up * (4 * arcHeight * t * (1 - t)));
    if (t >= 1) {
      Destroy(objToAnimate->gameObject());
      break;
    }
    co_await NextFrame();
  }
  isAnimating = false;
}
