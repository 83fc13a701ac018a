#pragma once
// The route guide: a world-space line along the walkable ground from its own position to
// `destination`. While its object is active and recalculatePath is set it adds up frame time and,
// each time the total reaches recalculationTime, starts the total again and redraws: both ends are
// projected straight down onto groundLayers, the navigation mesh gives the route between the two
// ground points (a partial route is drawn as far as it goes), and the route's corners become the
// line. Progression only sets the destination and shows or hides the object.
//
// A missing destination, no ground below an end or no route leaves the last line standing and is
// reported once.
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/log/warnings_once.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

class NavmeshPathDraw final : public Component {
  COMPONENT(NavmeshPathDraw)
 public:
  static constexpr const char* kMaterialResource = "material/path_mat";

  Ref<Transform> destination;
  bool recalculatePath = true;
  float recalculationTime = 0.1f;  // seconds between redraws
  int groundLayers = kAllLayers;   // layer mask the two ends are projected onto

  // The line it draws, on its own object: the one already there, else one it adds at creation.
  LineRenderer* line() const { return line_.get(); }

  void Awake() override;
  void Update() override;

 private:
  void Redraw();
  bool Ground(const Transform& end, const char* which, Vector3& ground);
  void WarnOnce(std::uint32_t bit, const std::string& text);

  Ref<LineRenderer> line_;
  float elapsed_ = 0;  // frame time since the last redraw
  NavMeshPath path_;   // kept between redraws so its corner list is reused
  WarningsOnce warned_;
};
