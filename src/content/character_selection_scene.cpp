#include "content/character_selection_scene.h"

#include <string>

#include "content/character_looks.h"
#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/garage.h"
#include "gameplay/show.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
Button* BoundButton(const std::string& name, Transform* parent, Garage* garage, const char* operation,
                    Json args = Json::array(), bool visible = true) {
  Button* button = ui::MakeButton(name, parent, visible);
  Operations::Bind(button->onClick, garage, operation, std::move(args));
  return button;
}

// A tile of an option list: its picture, its highlight and what it picks.
Image* Tile(const std::string& name, Transform* list, Garage* garage, const char* pick, int index,
            std::vector<Ref<Image>>& highlights) {
  Button* button = BoundButton(name, list, garage, pick, Json::array({index}));
  auto* tile = button->gameObject()->AddComponent<Image>();
  tile->color = {0.25f, 0.45f, 0.8f, 1};
  GameObject* highlight = ui::Panel("Highlight", button->transform(), false);
  auto* glow = highlight->AddComponent<Image>();
  glow->color = {1, 0.92f, 0.02f, 1};
  highlights.push_back(glow);
  return tile;
}

void AddStage(Scene& scene, Garage* garage) {
  GameObject* stage = scene.CreateObject("GarageStage");
  for (int i = 0; i < kCharacterCount; ++i) {
    garage->_gamePlayers.push_back(BuildCharacterModel("Character" + std::to_string(i), stage->transform(), kCharacterLooks[i]));
    garage->_catsPrices.push_back(kCharacterLooks[i].price);
    garage->_barsData.push_back({{kCharacterLooks[i].specs.begin(), kCharacterLooks[i].specs.end()}});
  }
  Show(garage->_gamePlayers[0], true);
  for (std::size_t i = 0; i < kHeads.size(); ++i) {
    garage->playerHeads.push_back(BuildAccessory("Head" + std::to_string(i), stage->transform(), kHeads[i]));
    garage->_headsPrices.push_back(kHeads[i].price);
  }
  Show(garage->playerHeads[0], true);
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    GameObject* pet = BuildAccessory("Pet" + std::to_string(i), stage->transform(), kPets[i]);
    pet->transform()->localPosition = {1.1f, 0, 0.3f};
    garage->playerPets.push_back(pet);
    garage->_petsPrices.push_back(kPets[i].price);
  }
  GameObject* camera = scene.CreateObject("GarageCamera");
  camera->transform()->localPosition = {0.4f, 1.4f, 4.2f};
  camera->transform()->LookAt({0.4f, 0.9f, 0});
  camera->AddComponent<Camera>();
}

void AddOptionLists(Garage* garage, Transform* canvas) {
  GameObject* heads = ui::Panel("_headsPanel", canvas);
  garage->_headsPanel = heads;
  for (int i = 0; i < kCharacterCount; ++i) {
    Image* tile = Tile("Tile" + std::to_string(i), heads->transform(), garage, "ShowHeadExternal", i, garage->_cameraHeadSelectedBg);
    garage->_cameraHeadOptions.push_back(tile);
    garage->_playeStatusText.push_back(ui::Label("Status", tile->transform()));
  }
  garage->_playersPanel = ui::Panel("_playersPanel", canvas, false);
  GameObject* pets = ui::Panel("_petsPanel", canvas, false);
  garage->_petsPanel = pets;
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    Image* tile = Tile("PetTile" + std::to_string(i), pets->transform(), garage, "ShowPetsExternal", static_cast<int>(i), garage->_petsSelectedBg);
    ui::Label("Name", tile->transform(), kPets[i].name);
    garage->_petsOptions.push_back(tile);
  }
  BoundButton("NoPetButton", pets->transform(), garage, "DisablePets");
  garage->_unSelectedOptions = "TileLocked";
  garage->_unLockedOptions = "TileOwned";
}

void AddTabs(Garage* garage, Transform* canvas) {
  GameObject* tabs = ui::Panel("Tabs", canvas);
  const std::pair<const char*, const char*> buttons[] = {
      {"CharactersTab", "ShowPlayer"}, {"HeadsTab", "CameraHeads"}, {"PetsTab", "ShowPlayerPets"}};
  Ref<Image>* images[] = {&garage->_textureImg, &garage->_cameraHeadImg, &garage->_petsImg};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    *images[i] = BoundButton(buttons[i].first, tabs->transform(), garage, buttons[i].second)->gameObject()->AddComponent<Image>();
  }
  // The tab switch binds the list's own buttons.
  garage->prev = ui::MakeButton("prev", canvas, false)->gameObject();
  garage->next = ui::MakeButton("next", canvas)->gameObject();
}

void AddShop(Garage* garage, Transform* canvas) {
  GameObject* locked = ui::Panel("_lockedText", canvas, false);
  ui::Label("Text", locked->transform(), "Locked");
  garage->_lockedText = locked;
  GameObject* unlock = ui::Panel("unlockPanelForVideos", canvas, false);
  garage->unlockPanelForVideos = unlock;
  garage->priceText = ui::Label("priceText", unlock->transform());
  garage->buy = ui::MakeButton("BuyButton", unlock->transform())->gameObject();
  BoundButton("CoinsVideoButton", unlock->transform(), garage, "RewardedAdForCoins", Json::array({"GarageCoins"}));
  GameObject* watch = ui::Panel("watchVideoPanel", canvas, false);
  garage->watchVideoPanel = watch;
  ui::Label("Title", watch->transform(), "Not enough coins. Watch a video for more?");
  BoundButton("WatchButton", watch->transform(), garage, "RewardedAdForCoins", Json::array({"NotEnoughCoins"}));
  BoundButton("DoubleButton", watch->transform(), garage, "RewardedAdForDoubleCoins", Json::array({"DoubleCoins"}));
  Button* close = BoundButton("CloseButton", watch->transform(), garage, "HideAd");
  close->onClick.AddListener([panel = Ref<GameObject>(watch)] { Show(panel, false); });
}

void AddBars(Garage* garage, Transform* canvas) {
  GameObject* specs = ui::Panel("Specs", canvas);
  for (const char* bar : {"PowerBar", "SpeedBar", "DefenceBar"}) garage->_bars.push_back(ui::Bar(bar, specs->transform()));
}
}  // namespace

void BuildCharacterSelection(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* garage = scene.CreateObject("Garage")->AddComponent<Garage>();
  Transform* root = canvas->transform();
  ui::Label("Title", root, "Garage");
  garage->currency = ui::Label("currency", root);
  AddStage(scene, garage);
  AddOptionLists(garage, root);
  AddTabs(garage, root);
  AddShop(garage, root);
  AddBars(garage, root);
  // The control that leads on keeps its old name, which scripts press.
  garage->play = BoundButton("NextButton", root, garage, "OnVehicleSelect")->gameObject();
  BoundButton("VehiclesButton", root, garage, "ShowVehicles");
  BoundButton("BackButton", root, garage, "Back");
  garage->_LoadingScript = AddLoadingScreen(root);
}
