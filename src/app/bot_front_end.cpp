// The bot in the main menu and the garage.
#include <climits>
#include <string>
#include <vector>

#include "app/bot.h"
#include "content/scene_paths.h"
#include "frontend/garage.h"
#include "frontend/menu_controller.h"
#include "frontend/stored_coins.h"
#include "core/game_constants.h"
#include "platform/engine/operations.h"
#include "platform/prefs/player_prefs.h"

namespace {
// A player who has bought a hero comes back to the settings once: a lower quality, the effects
// off and on again, saved.
const std::vector<std::string>& SettingsVisit() {
  static const std::vector<std::string> presses = {paths::kSettingsButton, paths::kQualityOptions[1], paths::kSoundSwitch,
                                                   paths::kSoundSwitch, paths::kSaveSettingsButton};
  return presses;
}

bool WantsSettings() {
  return !PlayerPrefs::HasKey(MenuController::QualityIndex) && Garage::Owned(GameConstants::Player, 1);
}

// The cheapest character not owned yet that the balance pays for; -1 when there is none.
int AffordableCharacter(const Garage& garage) {
  const int coins = StoredCoins();
  int chosen = -1;
  int cheapest = INT_MAX;
  for (int i = 0; i < static_cast<int>(garage._catsPrices.size()); ++i) {
    const int price = garage._catsPrices[i];
    if (!Garage::Owned(GameConstants::Player, i) && price <= coins && price < cheapest) {
      chosen = i;
      cheapest = price;
    }
  }
  return chosen;
}
}  // namespace

bool Bot::ActInMenu() {
  const bool started = settingsStep_ > 0;
  if (settingsStep_ < SettingsVisit().size() && (started || WantsSettings())) return Press(SettingsVisit()[settingsStep_++]);
  return Press(paths::kPlayButton);
}

bool Bot::ActInGarage() {
  const auto* garage = static_cast<const Garage*>(Operations::FindTarget(Garage::kTypeName));
  const int wanted = garage != nullptr ? AffordableCharacter(*garage) : -1;
  if (wanted < 0) return Press(paths::kNextButton);
  // Whatever keeps it from buying (a list it cannot step through), it goes on rather than wait.
  if (Garage::playerIndex < wanted) return Press(paths::kGarageNextButton) || Press(paths::kNextButton);
  return Press(paths::kGarageBuyButton) || Press(paths::kNextButton);
}
