#pragma once
// Draws the machines of the loaded scenes from their placeholder boxes: the drop vehicle as an
// aircraft (fuselage, cockpit, wings, tail, engines), every car, van, bus or truck as a body with
// its cabin, windows, wheels and lights, and the parachute's canopy with its lines to the hero.
#include <unordered_set>

#include "platform/gl/lit_batch.h"

class MeshRenderer;
class Transform;

class VehiclePainter {
 public:
  void Paint(LitBatch& batch, float time);
  // Whether this renderer's box is drawn as a machine this frame (and so not as a box).
  bool Replaces(const MeshRenderer* renderer) const { return replaced_.contains(renderer); }

 private:
  void Aircraft(LitBatch& batch, const glm::mat4& frame, const glm::vec4& colour, float time);
  void RoadVehicle(LitBatch& batch, const glm::mat4& frame, const Vector3& size, const glm::vec4& colour);
  void Canopy(LitBatch& batch, const Transform& hero, float time);  // over the hero's head

  std::unordered_set<const MeshRenderer*> replaced_;
};
