// The garage's purchases, coin videos, ads and the ways out.
#include <string>

#include "ads/ads_manager.h"
#include "core/game_constants.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "frontend/garage.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "frontend/stored_coins.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/mobile_toast.h"

void Garage::BuyPlayer() {
  if (Owned(GameConstants::Player, playerIndex)) {
    // Only a script can reach the buy control of an owned character; charging again would take coins for nothing.
    Debug::LogWarning("Garage.BuyPlayer: character " + std::to_string(playerIndex) + " is owned already; nothing is charged");
    return;
  }
  if (Buy(_catsPrices, playerIndex, "character", GameConstants::Player + std::to_string(playerIndex))) {
    PlayerPrefs::SetString(GameConstants::Player_Textures + std::to_string(playerIndex), "Unlock");
    Player(playerIndex);  // usable now: sets PlayerNumber, without a second rise of the tile
    currentCash = StoredCoins();
    SayBought(NameOf(_playerNames, playerIndex, "The character"));
  }
  if (currency) currency->SetText(std::to_string(currentCash));
  ClickSound();
}

void Garage::BuyHead() {
  if (!Owned(GameConstants::Player_Heads, headIndex) &&
      Buy(_headsPrices, headIndex, "head", GameConstants::Player_Heads + std::to_string(headIndex))) {
    CameraHead(headIndex);
    currentCash = StoredCoins();
    SayBought(NameOf(_headNames, headIndex, "The head"));
  }
  if (currency) currency->SetText(std::to_string(currentCash));
  ClickSound();
}

void Garage::BuyPet() {
  if (petIndex >= 0 && !Owned(GameConstants::Player_Pets, petIndex) &&
      Buy(_petsPrices, petIndex, "pet", GameConstants::Player_Pets + std::to_string(petIndex))) {
    PlayerPet(petIndex);
    currentCash = StoredCoins();
    SayBought("The pet");
  }
  if (currency) currency->SetText(std::to_string(currentCash));
  ClickSound();
}

// What a purchase got the player, said at once: the tile behind it only turns to "Selected".
void Garage::SayBought(const std::string& name) { MobileToast::Show(name + " is yours!", false); }

std::string Garage::NameOf(const std::vector<std::string>& names, int index, const char* fallback) {
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : fallback;
}

// Charges the price against the garage's own balance and stores the item as owned; true when bought.
bool Garage::Buy(const std::vector<int>& prices, int index, const char* what, const std::string& key) {
  if (index < 0 || index >= static_cast<int>(prices.size())) {
    Debug::LogWarning(std::string("Garage: ") + what + " " + std::to_string(index) + " has no price in the scene; nothing is charged");
    return false;
  }
  const int price = prices[index];
  // A balance equal to the price is enough: 500 coins buy an item at 500 and leave 0. With 499
  // nothing is stored, and the video offer opens together with an ad.
  if (currentCash < price) {
    Show(watchVideoPanel, true);
    Debug::Log("Not Enough Cash");
    ShowAd();
    return false;
  }
  // Set before returning, because the callers refresh the bought item straight away and that
  // refresh reads the flag.
  afterUnlock = true;
  currentCash -= price;
  PlayerPrefs::SetInt(PrefData::Coins, currentCash);
  PlayerPrefs::SetString(key, "Unlock");
  return true;
}

void Garage::RewardedAdForCoins(std::string placementName) { AskForCoinsVideo(placementName, 1000); }
void Garage::RewardedAdForDoubleCoins(std::string placementName) { AskForCoinsVideo(placementName, 2000); }

// A reward that arrives after the player has left the garage is credited all the same.
void Garage::AskForCoinsVideo(const std::string& placementName, int coins) {
  ClickSound();
  AdsManager* ads = AdsOrWarn(*this, "Garage.RewardedAdForCoins");
  if (ads == nullptr) return;
  ads->ShowRewarded(
      [self = Ref<Garage>(this), coins] {
        if (self) self->RewardCoins(coins);
        else PrefData::AddCoins(coins);
      },
      placementName);
}

void Garage::RewardCoins(int rewardAmount) {
  // Starts from the stored balance, not from currentCash, so coins credited elsewhere in the
  // meantime are kept: 300 stored plus a reward of 1000 gives 1300.
  currentCash = StoredCoins() + rewardAmount;
  PlayerPrefs::SetInt(PrefData::Coins, currentCash);
  if (currency) currency->SetText(std::to_string(currentCash));
  Show(watchVideoPanel, false);
}

void Garage::ShowAd() {
  if (AdsManager* ads = AdsOrWarn(*this, "Garage.ShowAd")) ads->ShowMREC();
}

void Garage::HideAd() {
  if (AdsManager* ads = AdsOrWarn(*this, "Garage.HideAd")) ads->HideMREC();
  StartCoroutine(HideMrec());
}

Coroutine Garage::HideMrec() {
  co_await Wait{1.0f};
  if (AdsManager* ads = AdsOrWarn(*this, "Garage.HideMrec")) ads->HideMREC();
}

void Garage::ClickSound() {
  if (SoundManager* sound = SoundOrWarn(*this, "Garage")) sound->PlaySoundsOneShot("click");
}

void Garage::Back() { LeaveFor("MainMenu"); }
void Garage::OnVehicleSelect() { LeaveFor("ModeSelection"); }
void Garage::ShowVehicles() { LeaveFor("VehicleSelection"); }

void Garage::LeaveFor(const std::string& scene) {
  if (!_LoadingScript) {
    Debug::LogError("Garage: no loading screen in the garage; cannot leave for " + scene);
    return;
  }
  // The loader's object must be active before Scene is called, since its loading sequence runs
  // only on an active object.
  _LoadingScript->gameObject()->SetActive(true);
  _LoadingScript->Scene(scene);
  ClickSound();
}
