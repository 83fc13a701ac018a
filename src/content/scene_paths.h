#pragma once
// Scene names and the paths of the objects that the bot and the acceptance tests press. The
// paths are the scenes' own layout (content/*_scene.cpp); keep both in step.
#include <string>
#include <vector>

namespace paths {
inline const std::string kSplash = "Splash";
inline const std::string kAdTest = "AdTest";
inline const std::string kModeSelection = "ModeSelection";
inline const std::string kBrakvold = "Brakvold";
inline const std::string kBossFight = "BossFight";
inline const std::string kHideAndSeek = "HideAndSeek";

inline const std::string kPolicyAcceptButton = "Canvas/PolicyPanel/AcceptButton";
inline const std::string kPolicyReadButton = "Canvas/PolicyPanel/ReadButton";
inline const std::string kNoInternetPanel = "NoInternetPopup/NoInternetPanel";
inline const std::string kNoInternetRetryButton = "NoInternetPopup/NoInternetPanel/RetryButton";

inline const std::string kOpenWorldModeButton = "Canvas/_vrentaModeBtn";
inline const std::string kTargetModeButton = "Canvas/_targetModeBtn";
inline const std::string kBossFightModeButton = "Canvas/_bossFightModeBtn";
inline const std::string kHideAndSeekModeButton = "Canvas/_hideAndSeekModeBtn";

inline const std::string kAttackButton = "Canvas/ActionButtons/AttackButton";
inline const std::string kRocketButton = "Canvas/ActionButtons/Rocketbtn";

// The buttons that close a level's pop-ups, in the order a player deals with them.
inline const std::vector<std::string> kPopUpCloseButtons = {
    "Canvas/UnlockAbilityPopUp/CloseButton",
    "Canvas/RankUp_PopUp/ContinueButton",
    "Canvas/WhatsNextPopup/CloseButton",
};
}  // namespace paths
