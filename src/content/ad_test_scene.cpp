#include "content/ad_test_scene.h"

#include "ads/test_ads.h"
#include "content/process_managers.h"
#include "content/splash_scene.h"
#include "content/ui_builder.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace {
constexpr const char* kButtons[] = {"TestBanner", "TestMREC",  "TestInter",   "TestInter2",  "TestRewarded", "HideBanner",
                                    "DestroyBanner", "HideMREC", "DestroyMREC", "TestAppOpen", "ReloadScene"};
}  // namespace

void BuildAdTest(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  // The ads start as on the splash: at once when the policy was accepted, else after Accept.
  AddPolicyPanel(canvas->transform());
  GameObject* panel = ui::Panel("TestAds", canvas->transform());
  auto* test = panel->AddComponent<TestAds>();
  test->RewardCounter = ui::Label("RewardCounter", panel->transform(), "0");
  for (const char* name : kButtons) Operations::Bind(ui::MakeButton(name, panel->transform())->onClick, test, name);
}
