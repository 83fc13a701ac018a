#pragma once
// Flies an object along an arc from one transform to another at a steady ground speed and removes
// it on arrival (a thrown or collected item).
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/transform.h"

class Animation final : public Component {
  COMPONENT(Animation)
 public:
  Ref<Transform> startPoint, endPoint, objectToAnimate;  // for the scene to hand to AnimateParabola
  float speed = 15;      // metres per second along the ground line
  float height = 2.75f;  // metres above that line at mid-flight
  float distance = 0;    // of the flight, taken when it starts
  double startTime = 0;  // scaled time the flight started
  bool isAnimating = false;

  // Advances once per frame, following the two ends as they move; the object's scene object is
  // destroyed once it arrives. A flight whose object or ends are destroyed stops where it is.
  Coroutine AnimateParabola(Ref<Transform> objToAnimate, Ref<Transform> startPosition, Ref<Transform> endPosition,
                            float flightSpeed, float arcHeight);

 private:
  bool CanFly(const Ref<Transform>& objToAnimate, const Ref<Transform>& startPosition,
              const Ref<Transform>& endPosition, float flightSpeed) const;
};
