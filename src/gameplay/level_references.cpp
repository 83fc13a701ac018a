/*
 * Maps a power's rank to its button and pick-up through a table of member pointers, and lists the
 * required objects that are unset. The table's order must follow powers::kPowers, since lookups go
 * by index alone.
 */
#include "gameplay/level_references.h"

#include <array>
#include <cstddef>
#include <utility>

#include "core/powers.h"
#include "platform/ui/text.h"

namespace {
using ObjectField = Ref<GameObject> LevelReferences::*;

// Each power's button and pick-up, in the powers' rank order.
constexpr std::array<std::pair<ObjectField, ObjectField>, powers::kPowers.size()> kPowerFields = {{
    {&LevelReferences::Laserbtn, &LevelReferences::LaserObj},
    {&LevelReferences::SpeedBoostbtn, &LevelReferences::FlashRunObj},
    {&LevelReferences::HighJumpbtn, &LevelReferences::HighJumpObj},
    {&LevelReferences::Hulkbtn, &LevelReferences::HulkPower},
    {&LevelReferences::GrapplingBtn, &LevelReferences::GrapplingHook},
    {&LevelReferences::Rocketbtn, &LevelReferences::RocketObj},
    {&LevelReferences::Tearsbtn, &LevelReferences::TearPower},
}};

// The names are plain text for the report; renaming a field does not change them.
constexpr std::pair<const char*, ObjectField> kRequiredObjects[] = {
    {"Player", &LevelReferences::Player},
    {"Parachute", &LevelReferences::Parachute},
    {"PlayerSpawnPoint", &LevelReferences::PlayerSpawnPoint},
    {"FadeScreen", &LevelReferences::FadeScreen},
    {"ActionButtons", &LevelReferences::ActionButtons},
    {"WhatsNextPopup", &LevelReferences::WhatsNextPopup},
    {"UnlockAbilityPopUp", &LevelReferences::UnlockAbilityPopUp},
    {"KillEnemysPanel", &LevelReferences::KillEnemysPanel},
};
}  // namespace

// A negative index becomes a huge unsigned value in the cast, so at() throws for it as it does for
// one past the end.
Ref<GameObject>& LevelReferences::PowerButton(int index) {
  return this->*kPowerFields.at(static_cast<std::size_t>(index)).first;
}
Ref<GameObject>& LevelReferences::PowerPickUp(int index) {
  return this->*kPowerFields.at(static_cast<std::size_t>(index)).second;
}
const Ref<GameObject>& LevelReferences::PowerButton(int index) const {
  return this->*kPowerFields.at(static_cast<std::size_t>(index)).first;
}
const Ref<GameObject>& LevelReferences::PowerPickUp(int index) const {
  return this->*kPowerFields.at(static_cast<std::size_t>(index)).second;
}

std::string LevelReferences::MissingReferences() const {
  std::string missing;
  // The separator goes before each name but the first, giving for example "Player, FadeScreen".
  auto note = [&missing](const char* name) { missing += missing.empty() ? name : std::string(", ") + name; };
  for (const auto& [name, field] : kRequiredObjects) {
    if (!(this->*field)) note(name);
  }
  // Buttons are reported under the name in the powers table; pick-ups are not checked.
  for (const PowerInfo& power : powers::kPowers) {
    if (!PowerButton(powers::IndexOf(power))) note(power.button);
  }
  return missing;
}

// Lets callers write a label without testing the reference themselves.
void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
