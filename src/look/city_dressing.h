#pragma once
// The static look of a city or an arena, built once per scene from its boxes (what the colliders
// and the navigation mesh use): asphalt with lane markings and crossings, pavements with kerbs,
// street lamps, trees and benches, facades with roofs, the harbour's quay and boats, and the edge
// of the world (the sea all round, hills and a far skyline). It only draws: nothing of it collides.
#include <optional>
#include <vector>

#include "platform/gl/lit_batch.h"
#include "platform/render/look.h"

struct StaticBox {
  std::optional<Look::Kind> kind;  // none: plain paving
  Vector3 centre;
  Vector3 size;
  glm::vec4 colour;
};

struct Prop {
  enum class Kind { Lamp, Tree, Bench, Bollard, Boat };
  Kind kind;
  Vector3 position;  // where it stands
  float radius;      // how far it reaches from there, on the ground
};

class GameObject;

// The boxes under a static root (a city's, an arena's): each child's world centre, size and look.
std::vector<StaticBox> GatherStaticBoxes(const GameObject& root);

class CityDressing {
 public:
  // props: the street furniture too (the lower quality positions leave it out).
  void Build(const std::vector<StaticBox>& boxes, bool props);
  LitBatch& batch() { return batch_; }
  // The street furniture's own triangles: many and small, so drawn only near the view.
  LitBatch& furniture() { return furniture_; }
  const std::vector<Prop>& props() const { return props_; }
  // The lamp heads, drawn glowing by the effects pass.
  const std::vector<Vector3>& lights() const { return lights_; }

 private:
  void AddRoad(const StaticBox& road, const std::vector<StaticBox>& crossing);
  void AddStreetSide(const StaticBox& road, float side, const std::vector<StaticBox>& boxes);
  void AddBuilding(const StaticBox& building);
  void AddHarbour(const StaticBox& water, const std::vector<StaticBox>& roads);
  void AddWorldEdge(const Vector3& centre, float halfSize);
  void AddProp(Prop::Kind kind, const Vector3& at, float facing);

  LitBatch batch_, furniture_;
  bool furnished_ = true;
  std::vector<Prop> props_;
  std::vector<Vector3> lights_;
};
