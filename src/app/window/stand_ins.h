#pragma once
// Looks for the scene objects that have none of their own yet (the player, the drop vehicle, the
// pick-ups, the parachute's canopy): the window draws a primitive for them so the city can be
// played. They are drawn only: the visibility pass never sees them, so no game code reacts to them.
#include <functional>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

struct StandIn {
  const char* name;  // the object's name, or "" to match by tag
  const char* tag;
  MeshRenderer::PrimitiveMesh mesh;
  Vector3 offset;  // local
  Vector3 size;
  glm::vec4 colour;
};

// Calls draw for each stand-in of each shown object of the loaded scenes that has no mesh renderer.
void ForEachStandIn(const std::function<void(const GameObject& object, const StandIn& look)>& draw);
