#pragma once
// The main menu: the coin balance, Play with its first-play routing (a new player goes straight
// into the city in story mode, everyone else to the garage), the settings panel (effects, music,
// their volumes, the camera's speed and inverted look, three quality levels), the exit panel, the free-coins panel with its two rewarded videos and the
// outside links. Every panel that opens shows the medium-rectangle ad; closing one hides it.
#include <string>
#include <vector>

#include "frontend/loading_script.h"
#include "platform/engine/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

enum class GiveFreeCoinForTest { No = 0, Yes = 1 };

class MenuController final : public Component {
  COMPONENT(MenuController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  static constexpr const char* QualityIndex = "QualityIndex";
  static constexpr int kQualityOptions = 3;

  GiveFreeCoinForTest giveFreeCoinForTest = GiveFreeCoinForTest::No;  // Yes: the balance is 1000 at every start
  Ref<GameObject> SettingPanel;
  Ref<GameObject> ExitPanel;
  Ref<GameObject> CoinPanel;
  Ref<LoadingScript> _LoadingScript;
  Ref<Image> SoundImage;
  std::vector<std::string> SoundsSprites;  // [0] effects on, [1] off
  Ref<Image> MusicImage;
  std::vector<std::string> MusicSprites;   // [0] music on, [1] off
  Ref<Text> SoundStateText, MusicStateText;  // "On" or "Off" on each switch: its picture alone says nothing
  std::string TickMark;       // drawn on the chosen quality option
  std::string Emptybox;       // background of an option not chosen
  std::string SelectedImage;  // background of the chosen option
  std::vector<Ref<Image>> QualityCheckBoxes;          // tick of options 0..2; only the chosen one shows
  std::vector<Ref<Image>> QualityCheckBoxesSelected;  // background of options 0..2
  Ref<Text> CoinsText;
  // The settings' sliders: a bar filled to the value, and the value in words beside it.
  Ref<Image> MusicVolumeBar, EffectsVolumeBar, CameraSensitivityBar;
  Ref<Text> MusicVolumeText, EffectsVolumeText, CameraSensitivityText;
  Ref<Text> CameraInvertYText;  // the inverted-look toggle's caption, with its state
  Ref<Text> FullScreenText, VSyncText;  // the window toggles' captions
  static constexpr float kVolumeStep = 0.1f, kSensitivityStep = 0.25f;  // one press of a slider's - or +

  void Start() override;
  void PlayBtn();
  void OpenSettingPanel();
  void CloseSettingPanel();
  void SaveSettingData();
  void SoundStateChanger();
  void MusicStateChanger();
  void SetQuality(int Index);
  // The quality level stored by an earlier run, put in force; the runner calls it at start, so a
  // run that begins in another scene than the menu (--scene) looks as the player chose too.
  static void LoadStoredQuality();
  // Each applies at once and is stored for the next start.
  void SetMusicVolume(float volume);            // 0 to 1
  void SetEffectsVolume(float volume);          // 0 to 1
  void SetCameraSensitivity(float sensitivity); // a multiple of the camera's speed, 0.25 to 2.5
  void SetCameraInvertY(bool inverted);
  // The sliders' - and + buttons (steps: -1 or 1) and the toggle's button.
  void StepMusicVolume(int steps);
  void StepEffectsVolume(int steps);
  void StepCameraSensitivity(int steps);
  void ToggleCameraInvertY();
  // The window: full screen or not, vertical sync on or off; stored, and followed from the next frame.
  void SetFullScreen(bool on);
  void SetVSync(bool on);
  void ToggleFullScreen();
  void ToggleVSync();
  void OpenExitPanel();
  void CloseExitPanel();
  void GameQuit();
  void OpenCoinPanel();
  void CloseCoinPanel();
  void CallReward1000CoinsVideo();
  void CallReward2000CoinsVideo();
  void GetFree1000Coins();
  void GetFree2000Coins();
  void GiveExtraCoins(int Amount);
  void UpdateCoins();
  void PlayClickSound();
  void MoreGames();
  void RateUsGames();
  void PrivacyPolicyGames();
  Coroutine HideMrec();  // 1 s of scaled time after a panel closes, the MREC is hidden again

 private:
  void ApplyStoredQuality();
  void ShowQualityOption(int level);
  void ShowSwitchPictures();
  void ShowSliders();
  void ShowMREC();
  void HideMREC();
  void AskForCoinsVideo(int coins);
};
