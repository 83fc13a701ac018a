#include "frontend/frontend_operations.h"

#include "frontend/bus_selection.h"
#include "frontend/garage.h"
#include "frontend/loading_script.h"
#include "frontend/menu_controller.h"
#include "frontend/sound_manager.h"
#include "frontend/ui_drage.h"
#include "platform/engine/operations.h"

namespace {
void RegisterMenuOperations() {
  Operations::Add("PlayBtn", &MenuController::PlayBtn);
  Operations::Add("OpenSettingPanel", &MenuController::OpenSettingPanel);
  Operations::Add("CloseSettingPanel", &MenuController::CloseSettingPanel);
  Operations::Add("SaveSettingData", &MenuController::SaveSettingData);
  Operations::Add("SoundStateChanger", &MenuController::SoundStateChanger);
  Operations::Add("MusicStateChanger", &MenuController::MusicStateChanger);
  Operations::Add("SetQuality", &MenuController::SetQuality);
  Operations::Add("OpenExitPanel", &MenuController::OpenExitPanel);
  Operations::Add("CloseExitPanel", &MenuController::CloseExitPanel);
  Operations::Add("GameQuit", &MenuController::GameQuit);
  Operations::Add("OpenCoinPanel", &MenuController::OpenCoinPanel);
  Operations::Add("CloseCoinPanel", &MenuController::CloseCoinPanel);
  Operations::Add("CallReward1000CoinsVideo", &MenuController::CallReward1000CoinsVideo);
  Operations::Add("CallReward2000CoinsVideo", &MenuController::CallReward2000CoinsVideo);
  Operations::Add("GetFree1000Coins", &MenuController::GetFree1000Coins);
  Operations::Add("GetFree2000Coins", &MenuController::GetFree2000Coins);
  Operations::Add("GiveExtraCoins", &MenuController::GiveExtraCoins);
  Operations::Add("UpdateCoins", &MenuController::UpdateCoins);
  Operations::Add("PlayClickSound", &MenuController::PlayClickSound);
  Operations::Add("MoreGames", &MenuController::MoreGames);
  Operations::Add("RateUsGames", &MenuController::RateUsGames);
  Operations::Add("PrivacyPolicyGames", &MenuController::PrivacyPolicyGames);
  Operations::Add("HideMrec", &MenuController::HideMrec);
}

void RegisterGarageOperations() {
  Operations::Add("ShowPlayer", &Garage::ShowPlayer);
  Operations::Add("CameraHeads", &Garage::CameraHeads);
  Operations::Add("ShowPlayerPets", &Garage::ShowPlayerPets);
  Operations::Add("NextPlayer", &Garage::NextPlayer);
  Operations::Add("PrePlayer", &Garage::PrePlayer);
  Operations::Add("NextHead", &Garage::NextHead);
  Operations::Add("PreHead", &Garage::PreHead);
  Operations::Add("NextPet", &Garage::NextPet);
  Operations::Add("PrePet", &Garage::PrePet);
  Operations::Add("ShowHeadExternal", &Garage::ShowHeadExternal);
  Operations::Add("ShowPlayerExternal", &Garage::ShowPlayerExternal);
  Operations::Add("ShowPetsExternal", &Garage::ShowPetsExternal);
  Operations::Add("DisablePets", &Garage::DisablePets);
  Operations::Add("Player", &Garage::Player);
  Operations::Add("CameraHead", &Garage::CameraHead);
  Operations::Add("PlayerPet", &Garage::PlayerPet);
  Operations::Add("BuyPlayer", &Garage::BuyPlayer);
  Operations::Add("BuyHead", &Garage::BuyHead);
  Operations::Add("BuyPet", &Garage::BuyPet);
  Operations::Add("RewardedAdForCoins", &Garage::RewardedAdForCoins);
  Operations::Add("RewardedAdForDoubleCoins", &Garage::RewardedAdForDoubleCoins);
  Operations::Add("RewardCoins", &Garage::RewardCoins);
  Operations::Add("ChangeBarsValue", &Garage::ChangeBarsValue);
  Operations::Add("AnimateOptionHead", &Garage::AnimateOptionHead);
  Operations::Add("AnimateOptionPets", &Garage::AnimateOptionPets);
  Operations::Add("AnimateOptionTextures", &Garage::AnimateOptionTextures);
  Operations::Add("ShowAd", &Garage::ShowAd);
  Operations::Add("HideAd", &Garage::HideAd);
  Operations::Add("HideMrec", &Garage::HideMrec);
  Operations::Add("ClickSound", &Garage::ClickSound);
  Operations::Add("Back", &Garage::Back);
  Operations::Add("OnVehicleSelect", &Garage::OnVehicleSelect);
  Operations::Add("ShowVehicles", &Garage::ShowVehicles);
}
}  // namespace

void RegisterFrontendOperations() {
  Operations::Add("Scene", &LoadingScript::Scene);
  Operations::Add("ShowAppOpen", &LoadingScript::ShowAppOpen);
  Operations::Add("PlaySoundsOneShot", &SoundManager::PlaySoundsOneShot);
  Operations::Add("PlayMusic", &SoundManager::PlayMusic);
  Operations::Add("StopSFX", &SoundManager::StopSFX);
  RegisterMenuOperations();
  RegisterGarageOperations();
  Operations::Add("Nextbus", &BusSelection::Nextbus);
  Operations::Add("PrevBus", &BusSelection::PrevBus);
  Operations::Add("Flick", &UIDrage::Flick);
}
