/*
 * Builds the vehicle screen and keeps its stat panel in step with the carousel. The carousel's
 * CurrentBus is the one index that selects a vehicle's model, lock and upgrade record, so these
 * lists share the order of kVehicles. Step and upgrade buttons first change the carousel or the
 * record, then call Refresh on a shared StatsView, which redraws the name, bars, numbers and
 * button states. The canvas has to exist before the carousel is built, and the carousel before the
 * buttons that are bound to it.
 */
#include "content/vehicle_selection_scene.h"

#include <memory>
#include <string>

#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/scene_paths.h"
#include "content/ui_builder.h"
#include "frontend/bus_selection.h"
#include "frontend/drag_rotate_object.h"
#include "frontend/showcase_drag_area.h"
#include "frontend/vehicle_locking_detail.h"
#include "frontend/vehicle_upgrade_data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Anchors as fractions of the parent, with y growing upwards: {0.5, 1} is the middle of the top
// edge and {0, 1} the top left corner.
constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// One row of the vehicle table: the look goes to the model's mesh, the flag and price to its
// VehicleLockingDetail.
struct VehicleModel {
  const char* name;
  glm::vec4 colour;
  Vector3 size;
  bool unlocked;  // on a new device
  int price;
};
// A row's position is the vehicle's index in the upgrade records, the carousel's Buses and the
// locks. A new row reaches all three through the loops below, but reordering rows changes which
// index means which vehicle.
constexpr VehicleModel kVehicles[] = {
    {"CityBus", {0.95f, 0.75f, 0.1f, 1}, {2.5f, 3, 10}, true, 0},
    {"Van", {0.9f, 0.9f, 0.92f, 1}, {2.2f, 2.4f, 5}, false, 800},
    {"SportsCar", {0.85f, 0.1f, 0.1f, 1}, {2, 1.2f, 4.4f}, false, 2000},
};

// The stats each vehicle starts with, their maxima and the step of one upgrade.
std::shared_ptr<UpgradeSystem> MakeUpgradeAsset() {
  // Makes one record per row of kVehicles, in the same order, so that CurrentBus can index them
  // directly.
  auto asset = std::make_shared<UpgradeSystem>();
  for (int i = 0; i < static_cast<int>(std::size(kVehicles)); ++i) {
    VehicleUpgradeData d;
    d.name = kVehicles[i].name;
    d.currentBusIndex = i;
    d.SpeedMax = 100, d.HandlingMax = 100, d.BreaksMax = 100, d.RoadGripMax = 100;
    // Later vehicles start faster but grip less: speed is 30, 45 and 60 for indexes 0 to 2, and
    // road grip 45, 40 and 35.
    d.speed = 30.0f + 15.0f * i, d.handling = 40, d.breaks = 35, d.roadGrip = 45.0f - 5.0f * i;
    d.speedUpgradeAmount = d.handlingUpgradeAmount = d.breaksUpgradeAmount = d.roadGripUpgradeAmount = 15;
    d.VideosToUnlockBus = 2 + i;
    asset->_UpgradeData.push_back(d);
  }
  return asset;
}

// A data asset lives for the whole run: every visit to the screen edits the same records, so an
// upgrade is still there when the player comes back.
const std::shared_ptr<UpgradeSystem>& UpgradeAsset() {
  // Built on the first call only, so the starting values above are not applied again on later
  // visits.
  static const std::shared_ptr<UpgradeSystem> asset = MakeUpgradeAsset();
  return asset;
}

// Ties a stat's name to its value and maximum in VehicleUpgradeData through member pointers, so
// one loop can serve every stat.
struct StatRow {
  const char* name;  // as UpdateVehicleStatus takes it
  float VehicleUpgradeData::*value;
  float VehicleUpgradeData::*max;
};
// The order here sets the columns from left to right and the index into the view's bars, labels
// and upgrades. The name is also shown to the player, as in "speed 30/100".
constexpr StatRow kStats[] = {{"speed", &VehicleUpgradeData::speed, &VehicleUpgradeData::SpeedMax},
                              {"handling", &VehicleUpgradeData::handling, &VehicleUpgradeData::HandlingMax},
                              {"breaks", &VehicleUpgradeData::breaks, &VehicleUpgradeData::BreaksMax},
                              {"roadgrip", &VehicleUpgradeData::roadGrip, &VehicleUpgradeData::RoadGripMax}};

// What the button listeners need to redraw the stats. They share it through a shared_ptr, so it
// outlives the build function, while the scene's objects are held as Refs and tested before use.
struct StatsView {
  std::shared_ptr<UpgradeSystem> asset;
  Ref<BusSelection> carousel;
  std::vector<Ref<Image>> bars;
  std::vector<Ref<Text>> labels;
  std::vector<Ref<Button>> upgrades;  // one per stat; pressable only on an unlocked vehicle
  Ref<Text> lockText;
  std::vector<Ref<VehicleLockingDetail>> locks;

  void Refresh() const {
    if (!carousel) return;
    const int bus = carousel->CurrentBus;
    // An index outside the records changes nothing on screen. The same check covers locks[bus]
    // below, which relies on locks having one entry per record.
    if (bus < 0 || bus >= static_cast<int>(asset->_UpgradeData.size())) return;
    const VehicleUpgradeData& d = asset->_UpgradeData[bus];
    for (std::size_t i = 0; i < std::size(kStats); ++i) {
      const float value = d.*kStats[i].value, max = d.*kStats[i].max;
      // The fill is a fraction of the maximum, 30 / 100 = 0.3 for a new CityBus; a maximum of zero
      // gives an empty bar instead of a division by zero. The label drops any decimals.
      if (bars[i]) bars[i]->SetFillAmount(max > 0 ? value / max : 0);
      if (labels[i]) labels[i]->SetText(std::string(kStats[i].name) + " " + std::to_string(static_cast<int>(value)) + "/" +
                                        std::to_string(static_cast<int>(max)));
    }
    // A lock that no longer exists counts as locked: the upgrade buttons go dead and the name
    // keeps its last text.
    const bool unlocked = locks[bus] && locks[bus]->unlock;
    if (lockText && locks[bus]) lockText->SetText(unlocked ? d.name : d.name + " - Locked");
    for (const Ref<Button>& upgrade : upgrades) {
      if (upgrade) upgrade->interactable = unlocked;
    }
  }
};

// Makes a hidden model whose root carries the lock and whose child "Body" carries the mesh. The
// body is raised by half its height plus 0.3, so its position follows the size: 3 * 0.5 + 0.3 =
// 1.8 for the CityBus, 0.9 for the SportsCar.
GameObject* AddVehicle(Transform* turntable, const VehicleModel& v) {
  GameObject* model = ui::Panel(v.name, turntable, false);
  auto* look = GameObject::Create("Body", model->transform())->AddComponent<MeshRenderer>();
  look->gameObject()->transform()->localPosition = {0, v.size.y * 0.5f + 0.3f, 0};
  look->mesh = MeshRenderer::PrimitiveMesh::Box;
  look->size = v.size;
  look->material = Material{v.name, v.colour};
  look->gameObject()->AddComponent<Look>(Look::Kind::RoadVehicle);
  auto* lock = model->AddComponent<VehicleLockingDetail>();
  lock->vehName = v.name;
  lock->vehPrice = v.price;
  lock->unlock = v.unlocked;
  return model;
}

// The turntable and its ground, both spun by the drag area.
BusSelection* AddCarousel(Scene& scene, StatsView& view) {
  GameObject* environment = scene.CreateObject("Environment");
  environment->SetActive(false);
  GameObject* ground = scene.CreateObject("Ground", environment->transform());
  auto* floor = ground->AddComponent<MeshRenderer>();
  floor->mesh = MeshRenderer::PrimitiveMesh::Cylinder;
  floor->size = {14, 0.15f, 14};
  floor->material = Material{"Turntable", {0.3f, 0.32f, 0.36f, 1}};
  GameObject* turntable = scene.CreateObject("Turntable", environment->transform());
  // The carousel has its own object outside the environment, so it stays active while the
  // environment it is given is hidden.
  auto* carousel = scene.CreateObject("BusSelection")->AddComponent<BusSelection>();
  carousel->environment = environment;
  for (const VehicleModel& v : kVehicles) {
    GameObject* model = AddVehicle(turntable->transform(), v);
    carousel->Buses.push_back(model);
    // Pushed in the same pass as the model, which keeps locks[i] and Buses[i] on the same vehicle.
    view.locks.push_back(model->GetComponent<VehicleLockingDetail>());
  }
  auto* horn = carousel->gameObject()->AddComponent<AudioSource>();
  horn->clip = std::make_shared<AudioClip>(AudioClip{"horn", 0.6f});
  carousel->Bushorn = horn;
  GameObject* camera = scene.CreateObject("VehicleCamera");
  camera->transform()->localPosition = {9, 6, 11};
  camera->transform()->LookAt({0, 1, 0});
  camera->AddComponent<Camera>();
  auto* spinTable = turntable->AddComponent<DragRotateObject>();
  auto* spinGround = ground->AddComponent<DragRotateObject>();
  // Both spinners get equal settings so that the ground and the vehicles turn alike under one
  // drag.
  for (DragRotateObject* spin : {spinTable, spinGround}) {
    spin->rotationSpeed = 0.3f;
    spin->rotationDamping = 2;
  }
  // The canvas is looked up by name and used at once, so it must already be in the scene.
  GameObject* area = ui::Panel("DragArea", scene.Find("Canvas")->transform());
  ui::Place(area, kCentre, {0, 40}, {900, 380});
  auto* drag = area->AddComponent<ShowcaseDragArea>();
  drag->targetObject = spinTable;
  drag->baseGround = spinGround;
  return carousel;
}
}  // namespace

void BuildVehicleSelection(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  Transform* root = canvas->transform();
  ui::Place(ui::Label("Title", root, "Vehicles")->gameObject(), kTop, {0, -30}, {400, 60});
  auto view = std::make_shared<StatsView>();
  view->asset = UpgradeAsset();
  // Also fills the view's locks, which Refresh indexes without checking their number.
  BusSelection* carousel = AddCarousel(scene, *view);
  view->carousel = carousel;
  view->lockText = ui::Label("VehicleName", root);
  ui::Place(view->lockText->gameObject(), kTop, {0, -90}, {500, 50});
  struct Step {
    const char* button;
    void (BusSelection::*operation)();
    const char* caption;
    Vector2 anchor, offset;
  };
  const Step steps[] = {{"PrevBusButton", &BusSelection::PrevBus, "<", kLeft, {30, 40}}, {"NextBusButton", &BusSelection::Nextbus, ">", kRight, {-30, 40}}};
  for (const Step& s : steps) {
    Button* step = ui::MakeButton(s.button, root);
    ui::Place(step->gameObject(), s.anchor, s.offset, {110, 110});
    ui::Label("Caption", step->transform(), s.caption);
    Operations::Bind(step->onClick, carousel, s.operation);
    // Added after the step itself, because Refresh has to read the CurrentBus that the step leaves
    // behind.
    step->onClick.AddListener([view] { view->Refresh(); });
  }
  GameObject* stats = ui::Panel("Stats", root);
  ui::Place(stats, kBottom, {0, 20}, {1200, 180});
  for (std::size_t i = 0; i < std::size(kStats); ++i) {
    const StatRow& stat = kStats[i];
    GameObject* column = ui::Panel(std::string(stat.name) + "Stat", stats->transform());
    // Centres the four columns 300 apart: (i - 1.5) * 300 gives -450, -150, 150 and 450. At 280
    // wide they leave gaps of 20 and reach 590 to either side, inside the panel's 1200. A fifth
    // stat would need a new middle value and more width.
    ui::Place(column, kCentre, {300.0f * (static_cast<float>(i) - 1.5f), 0}, {280, 176});
    view->labels.push_back(ui::Label(std::string(stat.name) + "Text", column->transform()));
    view->bars.push_back(ui::Bar(std::string(stat.name) + "Bar", column->transform()));
    Button* upgrade = ui::MakeButton(std::string(stat.name) + "UpgradeButton", column->transform());
    ui::Label("Caption", upgrade->transform(), "Upgrade");
    view->upgrades.push_back(upgrade);
    // The name is copied into the listener as a string. The record is changed first, so that the
    // Refresh after it shows the new value; without a carousel both steps do nothing.
    upgrade->onClick.AddListener([view, name = std::string(stat.name)] {
      if (view->carousel) view->asset->UpdateVehicleStatus(view->carousel->CurrentBus, name);
      view->Refresh();
    });
  }
  LoadingScript* loader = AddLoadingScreen(root);
  Button* back = ui::MakeButton("BackButton", root);
  ui::Place(back->gameObject(), kTopLeft, {20, -20}, {160, 64});
  ui::Label("Caption", back->transform(), "Back");
  BindSceneChange(back, loader, paths::kCharacterSelection);
  // The locks read their stored flags as the scene starts; the labels follow once they have.
  carousel->Invoke("ShowStats", [view] { view->Refresh(); }, 0);
}
