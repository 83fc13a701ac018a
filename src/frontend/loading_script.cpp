#include "frontend/loading_script.h"

#include <cmath>

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "frontend/manager_access.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace {
// One readiness check shared by every loader for the life of the process.
bool AppOpenReady() {
  AdNetworkAdmob* admob = AdNetworkAdmob::instance.get();
  return admob != nullptr && admob->IsAppOpenLoaded();
}
}  // namespace

void LoadingScript::Scene(const std::string& leveName) {
  Time::SetTimeScale(1);
  StartCoroutine(LoadScene(leveName));
  if (loadingScreen) {
    loadingScreen->SetActive(true);
  } else {
    Debug::LogWarning("LoadingScript on " + gameObject()->Path() + " has no loadingScreen; loading " + leveName + " without a panel");
  }
  Time::SetTimeScale(1);
  if (AdsManager* ads = AdsOrWarn("LoadingScript.Scene")) ads->HideMREC();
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

Coroutine LoadingScript::appOpen() {
  co_await WaitUntil{AppOpenReady};
  // Checked again: the adapter may have left with its scene while this waited.
  if (AdNetworkAdmob* admob = AdNetworkAdmob::instance.get()) admob->ShowAppOpen();
}

void LoadingScript::RegisterOperations() {
  Operations::Add("Scene", &LoadingScript::Scene);
  Operations::Add("ShowAppOpen", &LoadingScript::ShowAppOpen);
}
