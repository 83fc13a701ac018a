#include "content/process_managers.h"

#include <memory>

#include "ads/ad_network_admob.h"
#include "ads/ad_network_applovin.h"
#include "ads/ads_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "frontend/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"

namespace {
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) { return std::make_shared<AudioClip>(AudioClip{name, seconds}); }

void AddSoundManager(Scene& scene) {
  GameObject* object = scene.CreateObject("SoundManager");
  auto* sound = scene.CreateObject("Sound", object->transform())->AddComponent<AudioSource>();
  auto* music = scene.CreateObject("Music", object->transform())->AddComponent<AudioSource>();
  music->loop = true;
  auto* manager = object->AddComponent<SoundManager>();
  manager->Sound = sound;
  manager->Music = music;
  manager->Sfx = {Clip("click", 0.15f), Clip("purchased", 0.8f), Clip("coinpick", 0.4f),
                  Clip("levelcomplete", 2.5f), Clip("levelfailed", 2.5f), Clip("typing", 0.6f)};
  manager->Musics = {Clip("mainmenumusic", 64.0f), Clip("levelselectionmusic", 48.0f), Clip("gameplaymusic", 96.0f)};
}

void AddAdsManager(Scene& scene) {
  GameObject* object = scene.CreateObject("AdsManager");
  auto* manager = object->AddComponent<AdsManager>();
  manager->Admob = scene.CreateObject("AdNetworkAdmob", object->transform())->AddComponent<AdNetworkAdmob>();
  manager->Applovin = scene.CreateObject("AdNetworkAppLovin", object->transform())->AddComponent<AdNetworkAppLovin>();
  manager->RemoteSettings =
      scene.CreateObject("FetchAdsRemoteSettings", object->transform())->AddComponent<FetchAdsRemoteSettings>();
  manager->PersonalizedAds = true;
  manager->IsForFamily = false;
  manager->TestAds = false;
  manager->PrivacyPolicy = "https://orvane.example/brakvold/privacy";
  manager->MoreGames = "https://store.example/developer/orvane";
}
}  // namespace

void AddProcessManagers(Scene& scene) {
  AddSoundManager(scene);
  AddAdsManager(scene);
}
