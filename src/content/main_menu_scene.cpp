#include "content/main_menu_scene.h"

#include <string>

#include "content/loading_screen.h"
#include "content/process_managers.h"
#include "content/ui_builder.h"
#include "frontend/menu_controller.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {
const glm::vec4 kButtonFace{0.25f, 0.45f, 0.8f, 1};  // an image on a button is drawn as its face
const glm::vec4 kTickColour{1, 0.85f, 0.1f, 1};

Button* BoundButton(const std::string& name, Transform* parent, MenuController* menu, const char* operation,
                    Json args = Json::array()) {
  Button* button = ui::MakeButton(name, parent);
  Operations::Bind(button->onClick, menu, operation, std::move(args));
  return button;
}

// A switch button whose own image shows the switch's state, with its caption.
Image* SwitchButton(const std::string& name, const std::string& caption, Transform* panel, MenuController* menu, const char* operation) {
  Button* button = BoundButton(name, panel, menu, operation);
  ui::Label("Caption", button->transform(), caption);
  auto* image = button->gameObject()->AddComponent<Image>();
  image->color = kButtonFace;
  return image;
}

void AddSettingPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = ui::Panel("SettingPanel", canvas, false);
  menu->SettingPanel = panel;
  ui::Label("Title", panel->transform(), "Settings");
  menu->SoundImage = SwitchButton("SoundImage", "Effects", panel->transform(), menu, "SoundStateChanger");
  menu->SoundsSprites = {"SoundOn", "SoundOff"};
  menu->MusicImage = SwitchButton("MusicImage", "Music", panel->transform(), menu, "MusicStateChanger");
  menu->MusicSprites = {"MusicOn", "MusicOff"};
  menu->TickMark = "TickMark";
  menu->Emptybox = "Emptybox";
  menu->SelectedImage = "SelectedImage";
  for (int k = 0; k < MenuController::kQualityOptions; ++k) {
    Button* option = BoundButton(Device::qualityNames[k], panel->transform(), menu, "SetQuality", Json::array({k}));
    auto* background = option->gameObject()->AddComponent<Image>();
    background->sprite = menu->Emptybox;
    background->color = kButtonFace;
    menu->QualityCheckBoxesSelected.push_back(background);
    GameObject* tick = ui::Panel("Tick", option->transform(), false);
    auto* tickImage = tick->AddComponent<Image>();
    tickImage->color = kTickColour;
    menu->QualityCheckBoxes.push_back(tickImage);
  }
  BoundButton("SaveButton", panel->transform(), menu, "SaveSettingData");
  BoundButton("CloseButton", panel->transform(), menu, "CloseSettingPanel");
}

void AddExitPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = ui::Panel("ExitPanel", canvas, false);
  menu->ExitPanel = panel;
  ui::Label("Title", panel->transform(), "Leave the game?");
  BoundButton("YesButton", panel->transform(), menu, "GameQuit");
  BoundButton("NoButton", panel->transform(), menu, "CloseExitPanel");
}

void AddCoinPanel(MenuController* menu, Transform* canvas) {
  GameObject* panel = ui::Panel("CoinPanel", canvas, false);
  menu->CoinPanel = panel;
  ui::Label("Title", panel->transform(), "Watch a video for free coins");
  BoundButton("Reward1000Button", panel->transform(), menu, "CallReward1000CoinsVideo");
  BoundButton("Reward2000Button", panel->transform(), menu, "CallReward2000CoinsVideo");
  BoundButton("CloseButton", panel->transform(), menu, "CloseCoinPanel");
}
}  // namespace

void BuildMainMenu(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  auto* menu = scene.CreateObject("MenuController")->AddComponent<MenuController>();
  Transform* root = canvas->transform();
  ui::Label("Title", root, "Brakvold");
  menu->CoinsText = ui::Label("CoinsText", root);
  BoundButton("PlayButton", root, menu, "PlayBtn");
  BoundButton("SettingsButton", root, menu, "OpenSettingPanel");
  BoundButton("CoinsButton", root, menu, "OpenCoinPanel");
  BoundButton("MoreGamesButton", root, menu, "MoreGames");
  BoundButton("RateUsButton", root, menu, "RateUsGames");
  BoundButton("PrivacyPolicyButton", root, menu, "PrivacyPolicyGames");
  BoundButton("ExitButton", root, menu, "OpenExitPanel");
  AddSettingPanel(menu, root);
  AddExitPanel(menu, root);
  AddCoinPanel(menu, root);
  menu->_LoadingScript = AddLoadingScreen(root);
}
