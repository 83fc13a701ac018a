/*
 * Builds the main menu: a canvas with the title, the coin header and the menu buttons, three cards
 * that start hidden (settings, exit and coins) and the loading screen. One MenuController ties it
 * together. The helpers bind each button to one of its methods and store in its fields the panels,
 * labels and images it works on. The controller and the canvas therefore have to exist before any
 * helper runs.
 */
#include "content/main_menu_scene.h"

#include <string>

#include "content/loading_screen.h"
#include "content/player_looks.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/earned_coins.h"
#include "frontend/menu_controller.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/render/look.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Anchors are fractions of the parent with y growing upwards, so offsets from the top edge are
// negative and offsets from the bottom edge positive.
constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};
const glm::vec4 kButtonFace{0.25f, 0.45f, 0.8f, 1};  // an image on a button is drawn as its face
// Also the fill colour of the slider bars.
const glm::vec4 kTickColour{1, 0.85f, 0.1f, 1};

// R and A are deduced from the method pointer, so methods with different signatures share this
// helper. The args array has to match the method's parameters: empty for PlayBtn, one number for a
// slider step or SetQuality. An empty caption adds no label, which leaves the caller free to place
// its own.
template <class R, class... A>
Button* PlacedButton(const std::string& name, const std::string& caption, Transform* parent, MenuController* menu,
                     R (MenuController::*operation)(A...), Vector2 anchor, Vector2 offset, Vector2 size,
                     Json args = Json::array()) {
  Button* button = ui::BoundButton(name, parent, menu, operation, std::move(args));
  ui::Place(button->gameObject(), anchor, offset, size);
  if (!caption.empty()) ui::Label("Caption", button->transform(), caption);
  return button;
}

// The settings card's rows, top to bottom; its left column holds the switches and captions, the
// sliders run to the right of them.
constexpr Vector2 kSettingsSize{1000, 660};
// Heights from the card's centre, whose edges lie at 330 and -330. The rows step down by 90, just
// enough for the 82 high switches, and by 100 before the Save and Close buttons.
constexpr float kEffectsRow = 200, kMusicRow = 110, kCameraRow = 20, kTogglesRow = -70, kQualityRow = -160, kCardButtonsRow = -260;
// A 260 wide control here runs from -460 to -200, clear of the card's edge at -500 and of the
// sliders, which start at -172.
constexpr float kLeftColumn = -330;

// A switch button whose own image and "On"/"Off" label under its caption show the switch's state.
Image* SwitchButton(const std::string& name, const std::string& caption, float y, Transform* panel, MenuController* menu,
                    void (MenuController::*operation)(), Ref<Text>& state) {
  // The button gets no caption of its own because two labels share its face: margins and heights
  // take 4 + 38 + 34 + 4 = 80 of its 82 units. The state label goes straight into the controller's
  // field through the reference, while the image is returned for the caller to store.
  Button* button = PlacedButton(name, "", panel, menu, operation, kCentre, {kLeftColumn, y}, {260, 82});
  ui::Place(ui::Label("Caption", button->transform(), caption)->gameObject(), kTop, {0, -4}, {240, 38});
  state = ui::Label("State", button->transform());
  ui::Place(state->gameObject(), kBottom, {0, 4}, {240, 34});
  auto* image = button->gameObject()->AddComponent<Image>();
  image->color = kButtonFace;
  return image;
}

// The card starts hidden and is returned so that the caller can fill it and store it in the
// controller, which opens and closes it. The title is kept 40 narrower than the card, 580 on the
// 620 wide exit card.
GameObject* Card(const std::string& name, Transform* canvas, Vector2 size, const std::string& title) {
  GameObject* panel = ui::Panel(name, canvas, false);
  ui::Place(panel, kCentre, {0, 0}, size);
  ui::Backdrop(panel);
  GameObject* label = ui::Label("Title", panel->transform(), title)->gameObject();
  ui::Place(label, kTop, {0, -20}, {size.x - 40, 50});
  return panel;
}

// A slider: - and + step it, the bar between shows where it stands and the label its value.
void AddSlider(const std::string& name, float y, Transform* panel, MenuController* menu, void (MenuController::*step)(int),
               Ref<Image>& bar, Ref<Text>& value) {
  // Both buttons call the same step method and differ only in the argument, -1 or 1. The bar spans
  // -70 to 190, between the minus button's edge at -108 and the plus button's at 218; the value
  // label ends at 465, inside the card's edge at 500.
  PlacedButton(name + "Down", "-", panel, menu, step, kCentre, {-140, y}, {64, 64}, Json::array({-1}));
  Image* fill = ui::Bar(name + "Bar", panel);
  fill->color = kTickColour;
  ui::Place(fill->gameObject(), kCentre, {60, y}, {260, 24});
  // bar and value refer to the controller's own fields, so these assignments are what connect the
  // slider to it.
  bar = fill;
  PlacedButton(name + "Up", "+", panel, menu, step, kCentre, {250, y}, {64, 64}, Json::array({1}));
  value = ui::Label(name + "Text", panel);
  ui::Place(value->gameObject(), kCentre, {390, y}, {150, 44});
}

// A toggle whose caption says its state ("Full screen: On").
Ref<Text> Toggle(const std::string& name, float x, float y, Transform* panel, MenuController* menu, void (MenuController::*toggle)()) {
  Button* button = PlacedButton(name, "", panel, menu, toggle, kCentre, {x, y}, {260, 64});
  // Created without text, since the caption includes the state and has to be rewritten whenever
  // that changes.
  return ui::Label("Caption", button->transform());
}

// Camera speed has no switch, so a plain title fills the left column beside its slider.
void AddCameraSettings(MenuController* menu, Transform* panel) {
  ui::Place(ui::Label("CameraSensitivityTitle", panel, "Camera speed")->gameObject(), kCentre, {kLeftColumn, kCameraRow}, {260, 44});
  AddSlider("CameraSensitivity", kCameraRow, panel, menu, &MenuController::StepCameraSensitivity, menu->CameraSensitivityBar,
            menu->CameraSensitivityText);
  menu->CameraInvertYText = Toggle("CameraInvertYButton", kLeftColumn, kTogglesRow, panel, menu, &MenuController::ToggleCameraInvertY);
}

void AddWindowSettings(MenuController* menu, Transform* panel) {
  menu->FullScreenText = Toggle("FullScreenButton", 0, kTogglesRow, panel, menu, &MenuController::ToggleFullScreen);
  // Negating the left column mirrors it: the row's three toggles stand at -330, 0 and 330, with 70
  // between neighbours.
  menu->VSyncText = Toggle("VSyncButton", -kLeftColumn, kTogglesRow, panel, menu, &MenuController::ToggleVSync);
}

void AddQualityOptions(MenuController* menu, Transform* panel) {
  menu->TickMark = "TickMark";
  // Has to be set before the loop below, which gives it to each option as its first sprite.
  menu->Emptybox = "Emptybox";
  menu->SelectedImage = "SelectedImage";
  GameObject* heading = ui::Label("QualityTitle", panel, "Quality")->gameObject();
  ui::Place(heading, kCentre, {kLeftColumn, kQualityRow}, {260, 44});
  // k is at once the index of the name, the argument sent to SetQuality and the position in both
  // image lists, so the order has to stay the same in all of them. Options are centred at -80,
  // 120, 320 and so on; a fourth, at 520, would fall outside the card.
  for (int k = 0; k < MenuController::kQualityOptions; ++k) {
    const std::string& name = Device::qualityNames[k];
    Button* option = PlacedButton(name, name, panel, menu, &MenuController::SetQuality, kCentre, {-80.0f + 200.0f * k, kQualityRow},
                                  {180, 64}, Json::array({k}));
    auto* background = option->gameObject()->AddComponent<Image>();
    background->sprite = menu->Emptybox;
    background->color = kButtonFace;
    // This list takes the option backgrounds; QualityCheckBoxes below takes the corner ticks,
    // whose objects start hidden.
    menu->QualityCheckBoxesSelected.push_back(background);
    GameObject* tick = ui::Panel("Tick", option->transform(), false);
    ui::Place(tick, kTopRight, {-6, -6}, {22, 22});
    auto* tickImage = tick->AddComponent<Image>();
    tickImage->color = kTickColour;
    menu->QualityCheckBoxes.push_back(tickImage);
  }
}

void AddSettingPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = Card("SettingPanel", canvas, kSettingsSize, "Settings");
  menu->SettingPanel = panel;
  menu->SoundImage = SwitchButton("SoundImage", "Effects", kEffectsRow, panel->transform(), menu, &MenuController::SoundStateChanger,
                                  menu->SoundStateText);
  // The sprite for on comes first and the one for off second, as in the music pair below.
  menu->SoundsSprites = {"SoundOn", "SoundOff"};
  AddSlider("EffectsVolume", kEffectsRow, panel->transform(), menu, &MenuController::StepEffectsVolume, menu->EffectsVolumeBar,
            menu->EffectsVolumeText);
  menu->MusicImage = SwitchButton("MusicImage", "Music", kMusicRow, panel->transform(), menu, &MenuController::MusicStateChanger,
                                  menu->MusicStateText);
  menu->MusicSprites = {"MusicOn", "MusicOff"};
  AddSlider("MusicVolume", kMusicRow, panel->transform(), menu, &MenuController::StepMusicVolume, menu->MusicVolumeBar,
            menu->MusicVolumeText);
  AddCameraSettings(menu, panel->transform());
  AddWindowSettings(menu, panel->transform());
  AddQualityOptions(menu, panel->transform());
  PlacedButton("SaveButton", "Save", panel->transform(), menu, &MenuController::SaveSettingData, kCentre, {-130, kCardButtonsRow}, {220, 60});
  PlacedButton("CloseButton", "Close", panel->transform(), menu, &MenuController::CloseSettingPanel, kCentre, {130, kCardButtonsRow},
               {220, 60});
}

void AddExitPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = Card("ExitPanel", canvas, {620, 280}, "Leave the game?");
  menu->ExitPanel = panel;
  // Centres at -130 and 130 with a width of 220 leave a gap of 40 between the two answers.
  PlacedButton("YesButton", "Yes", panel->transform(), menu, &MenuController::GameQuit, kCentre, {-130, -50}, {220, 64});
  PlacedButton("NoButton", "No", panel->transform(), menu, &MenuController::CloseExitPanel, kCentre, {130, -50}, {220, 64});
}

void AddCoinPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = Card("CoinPanel", canvas, {680, 340}, "Watch a video for free coins");
  menu->CoinPanel = panel;
  PlacedButton("Reward1000Button", "1000 coins", panel->transform(), menu, &MenuController::CallReward1000CoinsVideo, kCentre, {-150, 10}, {260, 90});
  PlacedButton("Reward2000Button", "2000 coins", panel->transform(), menu, &MenuController::CallReward2000CoinsVideo, kCentre, {150, 10}, {260, 90});
  PlacedButton("CloseButton", "Close", panel->transform(), menu, &MenuController::CloseCoinPanel, kBottom, {0, 24}, {220, 60});
  // The video's coins, counted up on the panel it was watched from.
  auto* earned = canvas->gameObject()->AddComponent<EarnedCoins>();
  // The component sits on the canvas, which is not hidden here, while the card it refers to starts
  // hidden.
  earned->panel = panel;
  earned->label = ui::Label("Earned", panel->transform());
  ui::Place(earned->label->gameObject(), kCentre, {0, -72}, {420, 40});
}
}  // namespace

void BuildMainMenu(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Look>(Look::Kind::TitleLogo);
  auto* menu = scene.CreateObject("MenuController")->AddComponent<MenuController>();
  Transform* root = canvas->transform();
  ui::Place(ui::Label("Title", root, "Brakvold")->gameObject(), kTop, {0, -40}, {600, 80});
  menu->CoinsText = ui::CoinHeader(root, "CoinsCaption", "CoinsText");
  // The menu's column stands to the right of the hero, who stays in view.
  PlacedButton("PlayButton", "Play", root, menu, &MenuController::PlayBtn, kCentre, {380, 110}, {340, 100});
  // The gaps in this column are about 20: Play ends at 60, Settings runs from 38 to -38 and Free
  // Coins starts at -58.
  PlacedButton("SettingsButton", "Settings", root, menu, &MenuController::OpenSettingPanel, kCentre, {380, 0}, {340, 76});
  PlacedButton("CoinsButton", "Free Coins", root, menu, &MenuController::OpenCoinPanel, kCentre, {380, -96}, {340, 76});
  PlacedButton("MoreGamesButton", "More Games", root, menu, &MenuController::MoreGames, kBottom, {-360, 40}, {300, 64});
  PlacedButton("RateUsButton", "Rate Us", root, menu, &MenuController::RateUsGames, kBottom, {0, 40}, {300, 64});
  PlacedButton("PrivacyPolicyButton", "Privacy Policy", root, menu, &MenuController::PrivacyPolicyGames, kBottom, {360, 40}, {300, 64});
  PlacedButton("ExitButton", "Exit", root, menu, &MenuController::OpenExitPanel, kTopRight, {-30, -100}, {160, 60});
  AddSettingPanel(menu, root);
  AddExitPanel(menu, root);
  AddCoinPanel(menu, root);
  // The loader is only stored here; its holder stays hidden until something activates it.
  menu->_LoadingScript = AddLoadingScreen(root);
  AddChosenHero(scene);
}
