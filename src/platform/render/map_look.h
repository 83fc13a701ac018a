#pragma once
// What a map of the ground shows, for the window's map painter: the ground's areas and their
// bounds, and, gathered when the painter asks, the hero, where the camera looks and the marks. The
// game component that keeps a map implements it; the painter knows nothing else of the game.
#include <vector>

#include "platform/engine/math.h"

class GameObject;

class MapLook {
 public:
  // A rectangle of the ground plane: x across, y the world's z.
  struct Area {
    Vector2 centre, halfSize;
    bool water = false;
  };
  enum class MarkKind { Enemy, Target, PickUp };
  struct Mark {
    MarkKind kind;
    Vector2 at;
  };
  struct View {
    Vector2 hero{0, 0};
    Vector2 heroForward{0, 1};  // unit vectors on the ground plane
    Vector2 lookForward{0, 1};  // where the camera looks: the minimap's up
    Vector2 lookRight{1, 0};    // and the camera's right: the minimap's right
    std::vector<Mark> marks;    // kept by the caller, so a frame's gathering reuses its room
  };

  virtual const std::vector<Area>& areas() const = 0;
  virtual Vector2 boundsMin() const = 0;  // of the areas
  virtual Vector2 boundsMax() const = 0;
  virtual float minimapReach() const = 0;            // metres from the hero to the minimap's edge
  virtual const GameObject* fullMapPanel() const = 0;  // the panel that shows the whole map, or none
  // The view now; marks farther than withinMetres from the hero may be left out.
  virtual void Gather(View& out, float withinMetres) const = 0;

 protected:
  ~MapLook() = default;
};
