#include "content/ad_test_scene.h"

#include <utility>

#include "ads/test_ads.h"
#include "content/process_managers.h"
#include "content/splash_scene.h"
#include "content/ui_builder.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace {
// Each button is named after the test it runs.
constexpr std::pair<const char*, void (TestAds::*)()> kButtons[] = {
    {"TestBanner", &TestAds::TestBanner},       {"TestMREC", &TestAds::TestMREC},         {"TestInter", &TestAds::TestInter},
    {"TestInter2", &TestAds::TestInter2},       {"TestRewarded", &TestAds::TestRewarded}, {"HideBanner", &TestAds::HideBanner},
    {"DestroyBanner", &TestAds::DestroyBanner}, {"HideMREC", &TestAds::HideMREC},         {"DestroyMREC", &TestAds::DestroyMREC},
    {"TestAppOpen", &TestAds::TestAppOpen},     {"ReloadScene", &TestAds::ReloadScene}};
}  // namespace

void BuildAdTest(Scene& scene) {
  AddProcessManagers(scene);
  GameObject* canvas = scene.CreateObject("Canvas");
  // The ads start as on the splash: at once when the policy was accepted, else after Accept.
  AddPolicyPanel(canvas->transform());
  GameObject* panel = ui::Panel("TestAds", canvas->transform());
  auto* test = panel->AddComponent<TestAds>();
  test->RewardCounter = ui::Label("RewardCounter", panel->transform(), "0");
  for (const auto& [name, operation] : kButtons) Operations::Bind(ui::MakeButton(name, panel->transform())->onClick, test, operation);
}
