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
#include "platform/render/map_look.h"

class Minimap final : public Component, public MapLook {
  COMPONENT(Minimap)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name

  float reach = 60;         // metres from the hero to the minimap's edge
  Ref<GameObject> CityMap;  // the full map panel, hidden until the minimap is tapped

  void Start() override;
  const std::vector<Area>& areas() const override { return areas_; }
  Vector2 boundsMin() const override { return boundsMin_; }  // of the streets and the water
  Vector2 boundsMax() const override { return boundsMax_; }
  float minimapReach() const override { return reach; }
  const GameObject* fullMapPanel() const override { return CityMap.get(); }
  // The view now; enemies farther than withinMetres from the hero are left out, targets and the
  // pick-up never (a map shows them at its edge).
  void Gather(View& out, float withinMetres) const override;

  void OpenCityMap();
  void CloseCityMap();

 private:
  void ReadAreas();

  std::vector<Area> areas_;
  Vector2 boundsMin_{0, 0}, boundsMax_{0, 0};
};
