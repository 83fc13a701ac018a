#include "frontend/loading_script.h"

#include <cmath>

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

void LoadingScript::Scene(const std::string& leveName) {
  Time::SetTimeScale(1);
  StartCoroutine(LoadScene(leveName));
  if (loadingScreen) {
    loadingScreen->SetActive(true);
  } else {
    Debug::LogWarning("LoadingScript on " + gameObject()->Path() + " has no loadingScreen; loading " + leveName + " without a panel");
  }
  Time::SetTimeScale(1);
  if (AdsManager* ads = AdsOrWarn(*this, "LoadingScript.Scene")) ads->HideMREC();
}

void LoadingScript::ShowAppOpen() { StartCoroutine(appOpen()); }

Coroutine LoadingScript::LoadScene(std::string name) {
  co_await NextFrame{};
  auto operation = SceneManager::LoadSceneAsync(name);
  if (!operation) co_return;  // not in the build: the engine has logged it; the panel stays up
  operation->allowSceneActivation = false;
  if (!loadingSlider) {
    // Without a bar there is nothing to hold the switch for.
    Debug::LogWarning("LoadingScript on " + gameObject()->Path() + " has no loadingSlider; " + name + " activates when loaded");
    operation->allowSceneActivation = true;
    co_return;
  }
  while (!operation->isDone()) {
    const float frameTime = Time::deltaTime;
    const float fill = AdvanceBar(frameTime);
    ShowPercent(fill);
    if (fill > 0.5f && IsSplash && !appOpencalled) {
      appOpencalled = true;
      StartCoroutine(appOpen());
    }
    if (operation->progress() >= 0.9f && fill == 1.0f) operation->allowSceneActivation = true;
    if (frameTime == 0) {
      // Paused: the bar cannot fill, so the switch is no longer held for it.
      operation->allowSceneActivation = true;
      StopAllCoroutines();
      co_return;
    }
    co_await NextFrame{};
  }
}

float LoadingScript::AdvanceBar(float frameTime) {
  loadingSlider->SetFillAmount(loadingSlider->fillAmount() + frameTime * kFillPerSecond);
  return loadingSlider->fillAmount();
}

void LoadingScript::ShowPercent(float fill) {
  if (loadingText) loadingText->SetText(std::to_string(std::lround(fill * 100.0f)) + "%");
}

// The ads manager's primary adapter, the only network with app-open ads; null without one.
AdNetworkAdmob* LoadingScript::PrimaryAdapter() const {
  const AdsManager* ads = Service<AdsManager>();
  return ads != nullptr ? ads->Admob.get() : nullptr;
}

Coroutine LoadingScript::appOpen() {
  auto ready = [this] {
    const AdNetworkAdmob* admob = PrimaryAdapter();
    return admob != nullptr && admob->IsAppOpenLoaded();
  };
  co_await WaitUntil{ready};
  // Asked again: the adapter may have left with its scene while this waited.
  if (AdNetworkAdmob* admob = PrimaryAdapter()) admob->ShowAppOpen();
}

void LoadingScript::RegisterOperations() {
  Operations::Add("Scene", &LoadingScript::Scene);
  Operations::Add("ShowAppOpen", &LoadingScript::ShowAppOpen);
}
