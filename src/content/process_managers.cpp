/*
 * Sets up what a startable scene needs besides its own content: sound, optionally ads, and a
 * connection panel. Each helper creates a root object, adds its component and wires child objects
 * into that component's fields. The sound manager and the panel are added in either case; only the
 * ads part depends on the caller's flag.
 */
#include "content/process_managers.h"

#include <memory>

#include "ads/ad_config.h"
#include "ads/ad_network_admob.h"
#include "ads/ad_network_applovin.h"
#include "ads/ads_manager.h"
#include "ads/fetch_admob_ad_units.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/no_internet_popup.h"
#include "content/ui_builder.h"
#include "frontend/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace {
// A clip is just a name and a length in seconds here; no audio data is loaded.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) { return std::make_shared<AudioClip>(AudioClip{name, seconds}); }

void AddSoundManager(Scene& scene) {
  GameObject* object = scene.CreateObject("SoundManager");
  auto* sound = scene.CreateObject("Sound", object->transform())->AddComponent<AudioSource>();
  auto* music = scene.CreateObject("Music", object->transform())->AddComponent<AudioSource>();
  // Only the music source loops, so a sound effect ends by itself.
  music->loop = true;
  auto* manager = object->AddComponent<SoundManager>();
  manager->Sound = sound;
  manager->Music = music;
  // Order matters to anything that picks a clip by position: click is entry 0 and typing entry 5.
  // Add new clips at the end to keep the existing positions.
  manager->Sfx = {Clip("click", 0.15f), Clip("purchased", 0.8f), Clip("coinpick", 0.4f),
                  Clip("levelcomplete", 2.5f), Clip("levelfailed", 2.5f), Clip("typing", 0.6f)};
  manager->Musics = {Clip("mainmenumusic", 64.0f), Clip("levelselectionmusic", 48.0f), Clip("gameplaymusic", 96.0f)};
}

void AddAdsManager(Scene& scene) {
  GameObject* object = scene.CreateObject("AdsManager");
  auto* manager = object->AddComponent<AdsManager>();
  // Both adapters take the manager by reference, so it has to be created first. They sit on child
  // objects and so share its lifetime.
  manager->Admob = scene.CreateObject("AdNetworkAdmob", object->transform())->AddComponent<AdNetworkAdmob>(*manager);
  manager->Applovin = scene.CreateObject("AdNetworkAppLovin", object->transform())->AddComponent<AdNetworkAppLovin>(*manager);
  manager->RemoteSettings =
      scene.CreateObject("FetchAdsRemoteSettings", object->transform())->AddComponent<FetchAdsRemoteSettings>();
  scene.CreateObject("FetchAdmobAdUnits", object->transform())->AddComponent<FetchAdmobAdUnits>();
  AdConfig::Shipped().ApplyTo(*manager);  // ids and the SDK key are shipped configuration
  // Set after ApplyTo, so the values from here down win over anything the configuration wrote to
  // the same fields.
  manager->PersonalizedAds = true;
  manager->IsForFamily = false;
  manager->TestAds = false;
  manager->PrivacyPolicy = "https://orvane.example/brakvold/privacy";
  manager->MoreGames = "https://store.example/developer/orvane";
}

// Per scene, not kept: each scene checks the network as it is entered.
void AddNoInternetPopup(Scene& scene) {
  // The component sits on the root and only the child panel starts hidden, so the popup stays
  // active while nothing shows. The object names form the paths in scene_paths.h, such as
  // NoInternetPopup/NoInternetPanel/RetryButton.
  GameObject* object = scene.CreateObject("NoInternetPopup");
  auto* popup = object->AddComponent<NoInternetPopup>();
  GameObject* panel = ui::Panel("NoInternetPanel", object->transform(), false);
  ui::Label("Message", panel->transform(), "No Internet Connection");
  Operations::Bind(ui::MakeButton("RetryButton", panel->transform())->onClick, popup, &NoInternetPopup::Retry);
  popup->Popup = panel;
  popup->PauseTimeScale = true;
  popup->MuteAudioListner = true;
}
}  // namespace

void AddProcessManagers(Scene& scene, bool withAds) {
  AddSoundManager(scene);
  if (withAds) AddAdsManager(scene);
  AddNoInternetPopup(scene);
}
