/*
 * Builds the garage screen around one Garage component, which the controls call and which holds
 * the objects it must later change. The helpers fill its lists from the character, head and pet
 * tables: first the models on the stage, then the option tiles, tabs, shop panels and stat bars.
 * Index i means the same table row in the models, prices and tiles, so the order of insertion is
 * what ties them together. The Garage must exist before any helper runs, because they bind buttons
 * to its methods and write straight into its fields.
 */
#include "content/character_selection_scene.h"

#include <string>

#include "content/character_looks.h"
#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/garage.h"
#include "core/show.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
// Anchor points as fractions of the parent, with x from left to right and y from bottom to top.
// Offsets from a top anchor are therefore negative to move down, and those from a right anchor
// negative to move left.
constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kBottomRight{1, 0},
    kRight{1, 0.5f};

// A tile of an option list: its picture, its highlight and what it picks.
void Caption(GameObject* object, const std::string& text) { ui::Label("Caption", object->transform(), text); }

// Slot index of count, side by side along a list, centred.
Vector2 Slot(int index, int count) { return {200.0f * (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)), 0}; }

// Makes one clickable tile and returns its picture, to which the caller attaches labels. The
// highlight goes into the given list rather than being returned, so calls must be made in index
// order for highlights[i] to belong to tile i.
Image* Tile(const std::string& name, Transform* list, Garage* garage, void (Garage::*pick)(int), int index, int count,
            std::vector<Ref<Image>>& highlights) {
  // The index travels as the bound argument, so one Garage method serves a whole list of tiles.
  Button* button = ui::BoundButton(name, list, garage, pick, Json::array({index}));
  // Slots are 200 apart and tiles 180 wide, leaving gaps of 20. Five tiles sit at -400, -200, 0,
  // 200 and 400, which fits the list's width of 1040.
  ui::Place(button->gameObject(), kCentre, Slot(index, count), {180, 120});
  auto* tile = button->gameObject()->AddComponent<Image>();
  tile->color = {0.25f, 0.45f, 0.8f, 1};
  GameObject* highlight = ui::Panel("Highlight", button->transform(), false);
  ui::Place(highlight, kBottom, {0, 6}, {150, 8});
  auto* glow = highlight->AddComponent<Image>();
  glow->color = {1, 0.92f, 0.02f, 1};
  highlights.push_back(glow);
  return tile;
}

// Puts the models, a floor and the camera on the stage. Models, prices and bar values are appended
// in the same pass over a table, so one index reads them all.
void AddStage(Scene& scene, Garage* garage) {
  GameObject* stage = scene.CreateObject("GarageStage");
  for (int i = 0; i < kCharacterCount; ++i) {
    garage->_gamePlayers.push_back(BuildCharacterModel("Character" + std::to_string(i), stage->transform(), kCharacterLooks[i]));
    garage->_catsPrices.push_back(kCharacterLooks[i].price);
    // Copies the row's three values in table order: power, speed, defence. AddBars creates its
    // bars in that order too.
    garage->_barsData.push_back({{kCharacterLooks[i].specs.begin(), kCharacterLooks[i].specs.end()}});
  }
  // The models are built hidden; without this the stage would start empty.
  Show(garage->_gamePlayers[0], true);
  GameObject* floor = scene.CreateObject("Floor", stage->transform());
  auto* disc = floor->AddComponent<MeshRenderer>();
  disc->mesh = MeshRenderer::PrimitiveMesh::Cylinder;
  disc->size = {4, 0.05f, 4};
  disc->material = Material{"GarageFloor", {0.35f, 0.35f, 0.4f, 1}};
  for (std::size_t i = 0; i < kHeads.size(); ++i) {
    garage->playerHeads.push_back(BuildAccessory("Head" + std::to_string(i), stage->transform(), kHeads[i], Look::Kind::HeadWear));
    garage->_headsPrices.push_back(kHeads[i].price);
  }
  // Head 0 is an empty holder, so showing it leaves the character's own head in view.
  Show(garage->playerHeads[0], true);
  for (std::size_t i = 0; i < kPets.size(); ++i) {
    GameObject* pet = BuildAccessory("Pet" + std::to_string(i), stage->transform(), kPets[i], Look::Kind::Pet);
    // Moves the holder beside the character. The accessory's own offset adds to this, so the drone
    // still hovers at height 1.2 while the pup stays near the floor.
    pet->transform()->localPosition = {1.1f, 0, 0.3f};
    garage->playerPets.push_back(pet);
    garage->_petsPrices.push_back(kPets[i].price);
  }
  GameObject* camera = scene.CreateObject("GarageCamera");
  camera->transform()->localPosition = {0.3f, 1.6f, 6.5f};
  // Camera and target share x 0.3, so the view runs straight along z. Dropping 1 unit over 6.5
  // tilts it down by about 9 degrees.
  camera->transform()->LookAt({0.3f, 0.6f, 0});
  camera->AddComponent<Camera>();
}

// Builds the two rows of tiles at the bottom of the screen, one for characters and heads and one
// for pets, and hands the labels to the garage to be filled in later.
void AddOptionLists(Garage* garage, Transform* canvas) {
  GameObject* heads = ui::Panel("_headsPanel", canvas);
  ui::Place(heads, kBottom, {0, 20}, {1040, 130});
  garage->_headsPanel = heads;
  // The panel and its content are the same object here, so moving the content moves the whole
  // list.
  garage->_headsContentPanel = heads->GetComponent<RectTransform>();
  // The characters tab and the heads tab share the tiles: each tab writes its own names, statuses
  // and prices on them.
  for (const CharacterLook& look : kCharacterLooks) garage->_playerNames.push_back(look.name);
  // There are four heads but five tiles, so the last tile has no entry in the head lists. Code
  // that walks the tiles on the heads tab must stop at index 3.
  for (const Accessory& head : kHeads) garage->_headNames.push_back(head.name);
  for (int i = 0; i < kCharacterCount; ++i) {
    Image* tile = Tile("Tile" + std::to_string(i), heads->transform(), garage, &Garage::PickTile, i, kCharacterCount,
                       garage->_cameraHeadSelectedBg);
    // Picture, name, price and status are each appended once per pass, as is the highlight inside
    // Tile. Skipping one for some tile would shift the later entries of that list.
    garage->_cameraHeadOptions.push_back(tile);
    Text* name = ui::Label("Name", tile->transform(), kCharacterLooks[i].name);
    ui::Place(name->gameObject(), kTop, {0, -8}, {170, 36});
    garage->_tileNames.push_back(name);
    Text* price = ui::Label("Price", tile->transform());
    ui::Place(price->gameObject(), kCentre, {0, 2}, {170, 32});
    garage->_tilePrices.push_back(price);
    Text* status = ui::Label("Status", tile->transform());
    ui::Place(status->gameObject(), kBottom, {0, 18}, {170, 36});
    garage->_playerStatusText.push_back(status);
  }
  // Gets no tiles of its own, since the characters use those under _headsPanel.
  garage->_playersPanel = ui::Panel("_playersPanel", canvas, false);
  GameObject* pets = ui::Panel("_petsPanel", canvas, false);
  ui::Place(pets, kBottom, {0, 20}, {1040, 130});
  garage->_petsPanel = pets;
  const int petCount = static_cast<int>(kPets.size());
  for (int i = 0; i < petCount; ++i) {
    // The row is laid out for one more slot than there are pets, which keeps the last place free
    // for the "No pet" button. With three pets the tiles sit at -300, -100 and 100.
    Image* tile = Tile("PetTile" + std::to_string(i), pets->transform(), garage, &Garage::ShowPetsExternal, i, petCount + 1, garage->_petsSelectedBg);
    ui::Place(ui::Label("Name", tile->transform(), kPets[i].name)->gameObject(), kTop, {0, -8}, {170, 36});
    Text* price = ui::Label("Price", tile->transform());
    ui::Place(price->gameObject(), kCentre, {0, -10}, {170, 32});
    garage->_petTilePrices.push_back(price);
    garage->_petsOptions.push_back(tile);
  }
  // In line with the pets' names, in the same row.
  Button* noPet = ui::BoundButton("NoPetButton", pets->transform(), garage, &Garage::DisablePets);
  // Takes the free slot: index 3 of 4 gives 200 * (3 - 1.5) = 300.
  ui::Place(noPet->gameObject(), kCentre, Slot(petCount, petCount + 1), {180, 120});
  ui::Place(ui::Label("Name", noPet->transform(), "No pet")->gameObject(), kTop, {0, -8}, {170, 36});
  garage->_unSelectedOptions = "TileLocked";
  garage->_unLockedOptions = "TileOwned";
}

// Builds the three tabs and the arrows that step through the current list.
void AddTabs(Garage* garage, Transform* canvas) {
  GameObject* tabs = ui::Panel("Tabs", canvas);
  ui::Place(tabs, kTopLeft, {20, -100}, {260, 230});
  struct TabButton {
    const char* name;
    void (Garage::*operation)();
    const char* caption;
  };
  const TabButton buttons[] = {
      {"CharactersTab", &Garage::ShowPlayer, "Characters"}, {"HeadsTab", &Garage::CameraHeads, "Heads"}, {"PetsTab", &Garage::ShowPlayerPets, "Pets"}};
  // Points at the garage's own fields, in the order of the buttons above; the loop writes each
  // marker through these pointers. A new tab needs an entry in both arrays, because the loop
  // counts only the buttons.
  Ref<Image>* images[] = {&garage->_textureImg, &garage->_cameraHeadImg, &garage->_petsImg};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
      Button* tab = ui::BoundButton(buttons[i].name, tabs->transform(), garage, buttons[i].operation);
    // A step of 76 with tabs 64 high leaves 12 between them.
    ui::Place(tab->gameObject(), kTop, {0, -76.0f * static_cast<float>(i)}, {240, 64});
    Caption(tab->gameObject(), buttons[i].caption);
    // The tab's picture is the strip under its caption, white or, on the chosen tab, yellow.
    GameObject* marker = ui::Thing("Marker", tab->transform());
    ui::Place(marker, kBottom, {0, 6}, {200, 6});
    *images[i] = marker->AddComponent<Image>();
  }
  // The tab switch binds the list's own buttons.
  garage->prev = ui::MakeButton("prev", canvas, false)->gameObject();
  ui::Place(garage->prev.get(), kCentre, {-230, 60}, {90, 90});
  Caption(garage->prev.get(), "<");
  // Starts visible while prev starts hidden, matching a stage that opens on character 0.
  garage->next = ui::MakeButton("next", canvas)->gameObject();
  ui::Place(garage->next.get(), kCentre, {230, 60}, {90, 90});
  Caption(garage->next.get(), ">");
}

// Builds the locked sign, the price panel and the video offer. These start hidden and are handed
// to the garage, which keeps them for later use.
void AddShop(Garage* garage, Transform* canvas) {
  GameObject* locked = ui::Panel("_lockedText", canvas, false);
  ui::Place(locked, kTop, {0, -110}, {300, 50});
  ui::Backdrop(locked, {0.6f, 0.1f, 0.1f, 0.85f});
  ui::Label("Text", locked->transform(), "Locked");
  garage->_lockedText = locked;
  GameObject* unlock = ui::Panel("unlockPanelForVideos", canvas, false);
  ui::Place(unlock, kRight, {-20, 20}, {300, 230});
  ui::Backdrop(unlock);
  garage->unlockPanelForVideos = unlock;
  garage->priceText = ui::Label("priceText", unlock->transform());
  // No operation is bound to this button here, unlike the video button below; the garage just
  // receives the object.
  garage->buy = ui::MakeButton("BuyButton", unlock->transform())->gameObject();
  Caption(garage->buy.get(), "Buy");
  // The text argument tells the callers apart: this button and WatchButton call the same method,
  // one with "GarageCoins" and the other with "NotEnoughCoins".
  Caption(ui::BoundButton("CoinsVideoButton", unlock->transform(), garage, &Garage::RewardedAdForCoins, Json::array({"GarageCoins"}))->gameObject(),
          "Video: +1000");
  // In the middle, clear of the price panel on the right; modal, so the rest dims behind it.
  GameObject* watch = ui::Panel("watchVideoPanel", canvas, false);
  ui::Place(watch, kCentre, {-40, 0}, {560, 340});
  ui::Backdrop(watch);
  garage->watchVideoPanel = watch;
  ui::Label("Title", watch->transform(), "Not enough coins. Watch a video for more?");
  Caption(ui::BoundButton("WatchButton", watch->transform(), garage, &Garage::RewardedAdForCoins, Json::array({"NotEnoughCoins"}))->gameObject(),
          "+1000 coins");
  Caption(ui::BoundButton("DoubleButton", watch->transform(), garage, &Garage::RewardedAdForDoubleCoins, Json::array({"DoubleCoins"}))->gameObject(),
          "+2000 coins");
  Button* close = ui::BoundButton("CloseButton", watch->transform(), garage, &Garage::HideAd);
  // Closing does two things: HideAd, bound when the button was made, and this listener, which
  // hides the panel itself.
  close->onClick.AddListener([panel = Ref<GameObject>(watch)] { Show(panel, false); });
}

void AddBars(Garage* garage, Transform* canvas) {
  GameObject* specs = ui::Panel("Specs", canvas);
  ui::Place(specs, kTopLeft, {20, -350}, {260, 130});
  // Each bar beside the word for what it measures: three bare bars read as nothing.
  const char* const bars[][2] = {{"PowerBar", "Power"}, {"SpeedBar", "Speed"}, {"DefenceBar", "Defence"}};
  // The count must match both the table above and the length of a character's specs, since bar i
  // shows value i.
  for (int i = 0; i < 3; ++i) {
    const float y = -10.0f - 40.0f * static_cast<float>(i);
    // The caption is 30 high and the bar 22, so raising it by half the difference, 4, lines up
    // their middles.
    ui::Place(ui::Label(std::string(bars[i][0]) + "Caption", specs->transform(), bars[i][1])->gameObject(), kTopLeft, {0, y + 4}, {95, 30});
    Image* bar = ui::Bar(bars[i][0], specs->transform());
    ui::Place(bar->gameObject(), kTopLeft, {100, y}, {160, 22});
    garage->_bars.push_back(bar);
  }
}
}  // namespace

// Entry point for the scene. Canvas and Garage come first; the remaining calls only add children
// to the one and references to the other.
void BuildCharacterSelection(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* garage = scene.CreateObject("Garage")->AddComponent<Garage>();
  Transform* root = canvas->transform();
  ui::Place(ui::Label("Title", root, "Garage")->gameObject(), kTop, {0, -30}, {400, 60});
  garage->currency = ui::CoinHeader(root, "CurrencyCaption", "currency");
  AddStage(scene, garage);
  AddOptionLists(garage, root);
  AddTabs(garage, root);
  AddShop(garage, root);
  AddBars(garage, root);
  // The control that leads on keeps its old name, which scripts press.
  garage->play = ui::BoundButton("NextButton", root, garage, &Garage::OnVehicleSelect)->gameObject();
  // Raised by 170 to clear the option lists, which take up 20 to 150 from the bottom edge.
  ui::Place(garage->play.get(), kBottomRight, {-20, 170}, {260, 80});
  Caption(garage->play.get(), "Play");
  Button* vehicles = ui::BoundButton("VehiclesButton", root, garage, &Garage::ShowVehicles);
  ui::Place(vehicles->gameObject(), kTopRight, {-20, -100}, {260, 64});
  Caption(vehicles->gameObject(), "Vehicles");
  Button* back = ui::BoundButton("BackButton", root, garage, &Garage::Back);
  ui::Place(back->gameObject(), kTopLeft, {20, -20}, {160, 64});
  Caption(back->gameObject(), "Back");
  // The garage keeps the loading screen so that it is at hand when the player leaves for another
  // scene.
  garage->_LoadingScript = AddLoadingScreen(root);
}
