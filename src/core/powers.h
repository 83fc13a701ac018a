#pragma once
// The seven powers, in rank order (the n-th is earned at rank n and sits on key n + 1): the one
// table that the game manager, the gameplay scenes, the scene paths, the screen layout and the bot
// read. Adding a power is a row here and its button and pick-up fields on the game manager.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/pref_data.h"
#include "platform/engine/math.h"

// A power's first use in a mode is free and shows a badge on its button; later uses show an
// interstitial and send a progression event. A null key: the power has no such rule; the high
// jump has the badge only.
struct FirstUseAdRule {
  const char* key;        // the base key of the stored per-mode count of uses (PrefData)
  const char* badge;      // the badge object on the button
  const char* placement;  // the interstitial's placement
  const char* event;      // the progression event of a later use
};

struct PowerInfo {
  std::string_view name;  // lower-case, as the progression rows and the pick-ups name it
  const char* button;     // its HUD button, under ActionButtons
  const char* pickUp;     // its pick-up in the city
  const char* abilityName;    // the new-power pop-up's labels
  const char* abilityDetail;
  const char* objective;  // how the what-next objective names it
  int killsToEarn;        // kills asked at the rank before it
  glm::vec4 glow;         // the pick-up's colour
  glm::vec4 buttonColour;
  const char* caption;    // the button's caption; a window shows the key that presses it in a cap of its own
  FirstUseAdRule firstUse;
};

namespace powers {

enum Index : int { Laser, SpeedBoost, HighJump, Hulk, GrapplingHook, Rocket, Tears };

inline constexpr std::array<PowerInfo, 7> kPowers = {{
    {"laser", "Laserbtn", "LaserObj", "Ablility : Laser Attack", "Damage : 10", "Laser Attack", 1,  // as the first objective says
     {1, 0.2f, 0.2f, 1}, {0.9f, 0.2f, 0.2f, 1}, "LASER", {}},
    {"speedboost", "SpeedBoostbtn", "FlashRunObj", "Ablility : Speed Boost", "Stamina : 15", "Speed Boost", 4,
     {1, 0.65f, 0.1f, 1}, {0.95f, 0.6f, 0.1f, 1}, "SPEED",
     {PrefData::FirstUseFlashRun, "_sprintAdIcon", "_PlayerSprint", "SprintAbility"}},
    {"highjump", "HighJumpbtn", "HighJumpObj", "Ablility : High Jump", "Damage Radius : 20", "High Jump", 5,
     {0.2f, 0.9f, 0.3f, 1}, {0.2f, 0.7f, 0.3f, 1}, "JUMP", {PrefData::FirstUseHighJump, "_jumpAdIcon", nullptr, nullptr}},
    {"hulkpower", "Hulkbtn", "HulkPower", "Ablility : No Damage", "Damage : 100", "No Damage", 6,
     {0.35f, 0.7f, 0.2f, 1}, {0.3f, 0.6f, 0.2f, 1}, "HULK", {PrefData::FirstUseHulkPower, "_hulkAdIcon", "_UseHulkPower", "HulkAbility"}},
    {"grapplehook", "GrapplingBtn", "GrapplingHook", "Ablility : Grappling Hook", "Info : Use To Jump Over Building",
     "Grappling Hook", 7, {0.3f, 0.45f, 1, 1}, {0.3f, 0.4f, 0.9f, 1}, "HOOK", {}},
    {"rocket", "Rocketbtn", "RocketObj", "Ablility : Rocket", "Damage : 100", "Rocket", 8,
     {0.8f, 0.8f, 0.85f, 1}, {0.55f, 0.55f, 0.6f, 1}, "ROCKET", {PrefData::FirstUseRocket, "_rocketAdIcon", "_RocketFire", "RocketAbility"}},
    {"tearpower", "Tearsbtn", "TearPower", "Ablility : Kill Enemies Around", "Damage : 100", "Kill Enemies Around", 10,
     {0.2f, 0.85f, 0.95f, 1}, {0.2f, 0.75f, 0.85f, 1}, "TEARS",
     {PrefData::FirstUseTearPower, "_tearAdIcon", "_UseTearPower", "TearsAbility"}},
}};

// The power of that lower-case name, or none.
constexpr const PowerInfo* Find(std::string_view name) {
  for (const PowerInfo& power : kPowers) {
    if (power.name == name) return &power;
  }
  return nullptr;
}

constexpr int IndexOf(const PowerInfo& power) { return static_cast<int>(&power - kPowers.data()); }

}  // namespace powers
