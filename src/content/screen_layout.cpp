#include "content/screen_layout.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/powers.h"
#include "platform/screen/ui_layout.h"

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr Vector2 kBottomRight{1, 0}, kBottomCentre{0.5f, 0};
constexpr Vector2 kLow{0, 0}, kHigh{1, 1};
constexpr glm::vec4 kPopUp{0.08f, 0.1f, 0.16f, 0.92f};
constexpr glm::vec4 kBadge{1, 0.8f, 0.1f, 1};

// The attack button sits in the bottom right corner, the jump to its left and the dodge above it;
// the seven powers stand in two rows to their upper left, in rank order from the thumb outward
// (1 to 4 on the lower row, nearest the attack), so that none covers another, the attack, the
// jump, the dodge or a badge at any rank.
constexpr int kPowersPerRow = 4;
constexpr float kPowerStep = 95;  // 80 wide, with room for a badge that sticks out on the right
Vector2 PowerSlot(std::size_t index) {
  const auto column = static_cast<float>(index % kPowersPerRow), row = static_cast<float>(index / kPowersPerRow);
  return {-250 - kPowerStep * column, 200 + kPowerStep * row};
}

// Each power's picture on its button, in the powers' order.
constexpr std::array<ButtonIcon, powers::kPowers.size()> kPowerIcons = {
    ButtonIcon::Beam, ButtonIcon::Bolt, ButtonIcon::Jump, ButtonIcon::Fist, ButtonIcon::Hook, ButtonIcon::Rocket, ButtonIcon::Ring};

// The power buttons' paths, kept for as long as the layout holds them.
const std::array<std::string, powers::kPowers.size()> kPowerButtonPaths = [] {
  std::array<std::string, powers::kPowers.size()> paths;
  for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = std::string("ActionButtons/") + powers::kPowers[i].button;
  return paths;
}();

// The seven power buttons in their slots, and the first-use ad badges on their buttons' top right
// corners.
void AddPowers(std::vector<UiPlacement>& table) {
  for (std::size_t i = 0; i < powers::kPowers.size(); ++i) {
    const PowerInfo& power = powers::kPowers[i];
    table.push_back({kPowerButtonPaths[i].c_str(), kBottomRight, kBottomRight, kCentre, PowerSlot(i),
                     {80, 80}, power.buttonColour, power.caption, 0, false, kPowerIcons[i]});
  }
  for (const PowerInfo& power : powers::kPowers) {
    if (power.firstUse.badge != nullptr) table.push_back({power.firstUse.badge, kTopRight, kTopRight, kCentre, {-8, -8}, {40, 24}, kBadge, "AD"});
  }
}
}  // namespace

void InstallScreenLayout() {
  std::vector<UiPlacement> table = {
    // Gameplay HUD.
    {"Coins", kTopRight, kTopRight, kTopRight, {-24, -20}, {260, 48}, {0, 0, 0, 0.45f}, "Coins"},
    {"FadeScreen", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 1}, "", 1.2f},
    {"HUD", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"ActionButtons", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"ActionButtons/AttackButton", kBottomRight, kBottomRight, kCentre, {-115, 115}, {150, 150}, {0.75f, 0.2f, 0.15f, 1}, "ATTACK"},
    {"ActionButtons/JumpButton", kBottomRight, kBottomRight, kCentre, {-265, 70}, {110, 110}, {0.3f, 0.35f, 0.45f, 1}, "JUMP"},
    // Above the attack, as the jump is beside it: the thumb rocks between the three.
    {"ActionButtons/DodgeButton", kBottomRight, kBottomRight, kCentre, {-100, 275}, {110, 110}, {0.2f, 0.5f, 0.55f, 1}, "DODGE", 0, false, ButtonIcon::Dash},
    {"HUD/PauseButton", kTopRight, kTopRight, kTopRight, {-300, -20}, {64, 48}, {0, 0, 0, 0.45f}, "II"},
    // The minimap under the coins, clear of the top of the powers' fan; a tap opens the city map.
    {"HUD/Minimap", kTopRight, kTopRight, kTopRight, {-24, -76}, {150, 150}, {0.15f, 0.23f, 0.16f, 0.92f}, "MAP"},
    // The hero's health, drawn by the window over the screens at the top centre; the row keeps its
    // room, so that no box of a mode is laid over it.
    {kHeroHealthBar, kTop, kTop, kTop, {0, -25}, {300, 22}},
  };
  AddPowers(table);
  table.insert(table.end(), {
    // The laser's charge, just under its button: away from it, a bar without a word reads as nothing.
    {"FireBeamCharge", kBottomCentre, kBottomCentre, kTop, {0, -6}, {80, 12}, {1, 0.3f, 0.2f, 1}},
    {"KillEnemysPanel", kTopLeft, kTopLeft, kTopLeft, {20, -20}, {360, 130}, {0, 0, 0, 0.45f}},
    // Its labels say what they count (the caption goes before the number).
    {"KillEnemysPanel/EnemysKilled", kTopLeft, kTopRight, kTop, {0, -4}, {-16, 40}, {0, 0, 0, 0}, "Kills toward the next power"},
    {"KillEnemysPanel/EnemysToKill", kTopLeft, kTopRight, kTop, {0, -45}, {-16, 40}, {0, 0, 0, 0}, "Kills the power needs"},
    {"KillEnemysPanel/TotalEnemysKilled", kTopLeft, kTopRight, kTop, {0, -86}, {-16, 40}, {0, 0, 0, 0}, "All kills"},
    // Pop-ups: centred cards with their button at the bottom, each modal while it is up.
    {"UnlockAbilityPopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"WhatsNextPopup", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"RankUp_PopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"LevelPausePanel", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"LevelFailed", kCentre, kCentre, kCentre, {0, 0}, {620, 360}, kPopUp, "", 0, true},
    {"FirstTimePlayPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"CoinsPopUp", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"PolicyPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"NoInternetPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"popupPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"CityMap", kCentre, kCentre, kCentre, {0, 0}, {660, 680}, kPopUp, "", 0, true},
    // The menu's cards lay themselves out; listed here so that each is modal while it is up.
    {"SettingPanel", kCentre, kCentre, kCentre, {0, 0}, {1000, 660}, kPopUp, "", 0, true},
    {"ExitPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 280}, kPopUp, "", 0, true},
    {"CoinPanel", kCentre, kCentre, kCentre, {0, 0}, {680, 340}, kPopUp, "", 0, true},
    {"watchVideoPanel", kCentre, kCentre, kCentre, {-40, 0}, {560, 340}, kPopUp, "", 0, true},
    // What a win or a video brought, counted up where the panel's buttons leave room.
    {"_successPanel/Earned", kBottomCentre, kBottomCentre, kBottomCentre, {0, 40}, {420, 48}, {0, 0, 0, 0}},
    {"FirstTimePlayPanel/Earned", kCentre, kCentre, kCentre, {0, 0}, {420, 48}, {0, 0, 0, 0}},
    {"CoinsPopUp/Earned", kBottomCentre, kBottomCentre, kBottomCentre, {0, 96}, {420, 48}, {0, 0, 0, 0}},
    {"CloseButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.55f, 0.9f, 1}, "Close"},
    {"ContinueButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.7f, 0.35f, 1}, "Continue"},
    // Target mode.
    {"_targetPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    {"StartButton", kBottomCentre, kBottomCentre, kBottomCentre, {0, 24}, {220, 60}, {0.2f, 0.7f, 0.35f, 1}, "Start"},
    {"_successPanel", kCentre, kCentre, kCentre, {0, 0}, {620, 320}, kPopUp, "", 0, true},
    // The hunt's clock and targets left, side by side under the hero's health bar.
    {"_bgBar", kTop, kTop, kTop, {0, -56}, {420, 52}, {0, 0, 0, 0.45f}},
    {"_bgBar/_totalTimeText", {0, 0}, {0.5f, 1}, kCentre, {0, 0}, {-8, -4}},
    {"_bgBar/_totalTargetText", {0.5f, 0}, kHigh, kCentre, {0, 0}, {-8, -4}},
    // Hide and seek: the red flash of a catch covers the screen.
    {"_damageImage", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"HUD/GoalText", kTopLeft, kTopLeft, kTopLeft, {20, -165}, {600, 48}, {0, 0, 0, 0.45f}},
    // The boss being fought, under the hero's health bar and the first play's objective (the
    // story's boss comes during the tutorial): its name over a bar with its health on it.
    {"BossBar", kTop, kTop, kTop, {0, -112}, {440, 76}, {0.12f, 0.02f, 0.06f, 0.8f}},
    {"BossBar/BossName", kTopLeft, kTopRight, kTop, {0, -2}, {-16, 32}, {0, 0, 0, 0}},
    {"BossBar/BossHealthFill", kTopLeft, kTopRight, kTop, {0, -38}, {-24, 30}, {0.85f, 0.15f, 0.2f, 1}},
    {"BossBar/BossHealth", kTopLeft, kTopRight, kTop, {0, -38}, {-24, 30}, {0, 0, 0, 0}},
    // The first play's objective, under the hero's health bar.
    {"HUD/TutorialObjective", kTop, kTop, kTop, {0, -62}, {380, 44}, {0.08f, 0.12f, 0.2f, 0.8f}},
    // The loading screen covers everything, its bar and percentage low in the middle.
    {"LoadingScript", kLow, kHigh, kCentre, {0, 0}, {0, 0}},
    {"loadingScreen", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0.05f, 0.06f, 0.1f, 1}, "", 0, true},
    {"loadingSlider", {0.15f, 0}, {0.85f, 0}, kBottomCentre, {0, 90}, {0, 28}, {0.25f, 0.8f, 0.35f, 1}},
    {"loadingText", kBottomCentre, kBottomCentre, kBottomCentre, {0, 130}, {300, 48}},
    // The mode screen: four cards in a row.
    {"_vrentaModeBtn", kCentre, kCentre, kCentre, {-420, 0}, {250, 300}, {0.2f, 0.5f, 0.85f, 1}, "Open World", 0, false, ButtonIcon::City, "Roam the city, earn all seven powers"},
    {"_targetModeBtn", kCentre, kCentre, kCentre, {-140, 0}, {250, 300}, {0.85f, 0.45f, 0.15f, 1}, "Target", 0, false, ButtonIcon::Target, "Beat the clock to every target"},
    {"_bossFightModeBtn", kCentre, kCentre, kCentre, {140, 0}, {250, 300}, {0.75f, 0.2f, 0.25f, 1}, "Boss Fight", 0, false, ButtonIcon::Boss, "Two bosses in the arena: beat both"},
    {"_hideAndSeekModeBtn", kCentre, kCentre, kCentre, {420, 0}, {250, 300}, {0.3f, 0.65f, 0.35f, 1}, "Hide & Seek", 0, false, ButtonIcon::Door, "Slip past the seekers to the exit"},
    {"NewIcon", kTopRight, kTopRight, kCentre, {-20, -20}, {64, 28}, kBadge, "NEW"},
    {"_vrentaModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_targetModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_bossFightModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
    {"_hideAndSeekModeLockBtn", kLow, kHigh, kCentre, {0, 0}, {0, 0}, {0, 0, 0, 0.6f}, "LOCKED"},
  });
  UiLayout::SetPlacements(std::move(table));
}
