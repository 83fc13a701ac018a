#pragma once
// The city's minimap in the HUD and its full map. The minimap is a button: a tap opens the full
// map, which holds the game as the pause panel does until its close button. What both draw is
// gathered here, when a painter asks: the streets and the harbour (the scene's objects tagged
// "Road" and "Water", read once at the start), the hero and where the camera looks, the enemies
// within reach, the next power's pick-up while the guide line leads to it and, while the target
// hunt's clock runs, every target wherever it is.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

class Minimap final : public Component {
  COMPONENT(Minimap)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name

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

  float reach = 60;         // metres from the hero to the minimap's edge
  Ref<GameObject> CityMap;  // the full map panel, hidden until the minimap is tapped

  void Start() override;
  const std::vector<Area>& areas() const { return areas_; }
  Vector2 boundsMin() const { return boundsMin_; }  // of the streets and the water
  Vector2 boundsMax() const { return boundsMax_; }
  // The view now; enemies farther than withinMetres from the hero are left out, targets and the
  // pick-up never (a map shows them at its edge).
  void Gather(View& out, float withinMetres) const;

  void OpenCityMap();
  void CloseCityMap();

 private:
  void ReadAreas();

  std::vector<Area> areas_;
  Vector2 boundsMin_{0, 0}, boundsMax_{0, 0};
};
