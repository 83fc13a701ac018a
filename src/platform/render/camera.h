#pragma once
// A perspective camera. Every enabled camera on an active object is live; the visibility pass and
// the window front end see through the live ones. Its view is its transform's: it looks along +z.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Camera final : public Component {
  COMPONENT(Camera)
 public:
  float fieldOfView = 60;       // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float aspect = 16.0f / 9.0f;  // width over height

  // The current world's live cameras, in the order they became live.
  static const std::vector<Camera*>& allCameras();
  // The first live camera tagged "MainCamera", else the first live one, else none.
  static Camera* main();

  // The six planes of the view, built once and tested against many boxes.
  struct Frustum {
    struct Plane {
      Vector3 normal;  // pointing into the frustum
      Vector3 point;
    };
    Plane planes[6];
    // Whether any part of the world-space box lies inside (conservative: a box that is near a
    // frustum corner but outside may still count as in view).
    bool Contains(const Vector3& worldMin, const Vector3& worldMax) const;
  };
  Frustum ViewFrustum() const;
  bool InView(const Vector3& worldMin, const Vector3& worldMax) const { return ViewFrustum().Contains(worldMin, worldMax); }

  void OnEnable() override;
  void OnDisable() override;
};
