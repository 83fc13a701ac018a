#pragma once
// Scene names and the paths of the objects that the bot and the acceptance tests press. The
// paths are the scenes' own layout (content/*_scene.cpp); keep both in step.
#include <string>
#include <vector>

namespace paths {
inline const std::string kMainMenu = "MainMenu";
inline const std::string kCharacterSelection = "CharaterSelection";
inline const std::string kSplash = "Splash";
inline const std::string kAdTest = "AdTest";
inline const std::string kModeSelection = "ModeSelection";
inline const std::string kBrakvold = "Brakvold";
inline const std::string kBossFight = "BossFight";
inline const std::string kHideAndSeek = "HideAndSeek";
inline const std::string kVehicleSelection = "VehicleSelection";

inline const std::string kPlayButton = "Canvas/PlayButton";
inline const std::string kNextButton = "Canvas/NextButton";
inline const std::string kPolicyAcceptButton = "Canvas/PolicyPanel/AcceptButton";
inline const std::string kPolicyReadButton = "Canvas/PolicyPanel/ReadButton";
// The main menu and the garage.
inline const std::string kSettingsButton = "Canvas/SettingsButton";
inline const std::string kSettingPanel = "Canvas/SettingPanel";
inline const std::string kSoundSwitch = "Canvas/SettingPanel/SoundImage";
inline const std::string kMusicSwitch = "Canvas/SettingPanel/MusicImage";
inline const std::vector<std::string> kQualityOptions = {"Canvas/SettingPanel/Low", "Canvas/SettingPanel/Medium",
                                                         "Canvas/SettingPanel/High"};
inline const std::string kSaveSettingsButton = "Canvas/SettingPanel/SaveButton";
inline const std::string kGarageNextButton = "Canvas/next";
inline const std::string kGarageBuyButton = "Canvas/unlockPanelForVideos/BuyButton";
inline const std::string kGarageBackButton = "Canvas/BackButton";
inline const std::string kVehiclesButton = "Canvas/VehiclesButton";
inline const std::string kVehicleBackButton = "Canvas/BackButton";
inline const std::string kNextBusButton = "Canvas/NextBusButton";
inline const std::string kNoInternetPanel = "NoInternetPopup/NoInternetPanel";
inline const std::string kNoInternetRetryButton = "NoInternetPopup/NoInternetPanel/RetryButton";

inline const std::string kOpenWorldModeButton = "Canvas/_vrentaModeBtn";
inline const std::string kTargetModeButton = "Canvas/_targetModeBtn";
inline const std::string kBossFightModeButton = "Canvas/_bossFightModeBtn";
inline const std::string kHideAndSeekModeButton = "Canvas/_hideAndSeekModeBtn";

inline const std::string kAttackButton = "Canvas/ActionButtons/AttackButton";
inline const std::string kJumpButton = "Canvas/ActionButtons/JumpButton";
inline const std::string kDodgeButton = "Canvas/ActionButtons/DodgeButton";
inline const std::string kRocketButton = "Canvas/ActionButtons/Rocketbtn";
// The seven power buttons in rank order, from the powers' table.
extern const std::vector<std::string> kPowerButtons;
inline const std::string kPauseButton = "Canvas/HUD/PauseButton";
inline const std::string kResumeButton = "Canvas/LevelPausePanel/ResumeButton";
inline const std::string kHomeButton = "Canvas/LevelPausePanel/HomeButton";

// The buttons that close a level's pop-ups, in the order a player deals with them.
inline const std::vector<std::string> kPopUpCloseButtons = {
    "Canvas/UnlockAbilityPopUp/CloseButton",
    "Canvas/RankUp_PopUp/ContinueButton",
    "Canvas/WhatsNextPopup/CloseButton",
    "Canvas/FirstTimePlayPanel/ContinueButton",
    "Canvas/LevelFailed/RestartButton",
    "Canvas/_targetPanel/StartButton",  // the target hunt's and the boss fight's briefing
    "Canvas/popupPanel/CloseButton",
    "Canvas/_successPanel/HomeButton",
};
// The mode screen's buttons in the order the bot goes through them, one per visit.
inline const std::vector<std::string> kModeButtons = {kOpenWorldModeButton, kTargetModeButton, kBossFightModeButton,
                                                      kHideAndSeekModeButton};
// The hide-and-seek building's way out.
inline const std::string kHideAndSeekExit = "Exit";
}  // namespace paths
