// Where the screens' UI lands on the screen: placements from the table, stacking of unlisted
// objects, rect transforms a scene sets itself, and the flip to the screen's y-down pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "content/screen_layout.h"
#include "engine_fixture.h"
#include "platform/screen/screen_elements.h"
#include "platform/screen/ui_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {
constexpr Vector2 kScreen{1280, 720};

Rect ScreenRectOf(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  EXPECT_NE(object, nullptr) << path;
  if (object == nullptr) return {};
  auto* rect = object->GetComponent<RectTransform>();
  EXPECT_NE(rect, nullptr) << path << " was given no rect";
  return rect == nullptr ? Rect{} : UiLayout::ToScreen(rect->ScreenRect(kScreen), kScreen);
}

class UiLayoutTest : public EngineTest {};

TEST_F(UiLayoutTest, ToScreenFlipsYAndKeepsTheSize) {
  const Rect r = UiLayout::ToScreen({10, 20, 100, 50}, kScreen);
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.y, 720 - 20 - 50);
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.height, 50);
}

TEST_F(UiLayoutTest, TheLongestMatchingTailOfThePathWins) {
  InstallScreenLayout();
  ASSERT_NE(UiLayout::Find("UnlockAbilityPopUp/CloseButton"), nullptr);
  EXPECT_STREQ(UiLayout::Find("UnlockAbilityPopUp/CloseButton")->path, "CloseButton");
  EXPECT_STREQ(UiLayout::Find("ActionButtons/Laserbtn")->path, "ActionButtons/Laserbtn");
  EXPECT_EQ(UiLayout::Find("ActionButtons/XLaserbtn"), nullptr);  // whole names only
  EXPECT_EQ(UiLayout::Find("Nothing/Here"), nullptr);
}

// The city's screen as a player sees it, on a 1280 x 720 window.
TEST_F(UiLayoutTest, TheCityScreenLaysOutAsTheHudExpects) {
  RegisterContent();
  SceneManager::LoadScene("Brakvold");
  Step(2);
  ScreenElements screen;
  screen.Collect(kScreen);
  struct Case {
    const char* path;
    float centreX, centreY;  // screen pixels, y down
  };
  const Case cases[] = {
      {"Canvas/ActionButtons/AttackButton", 1280 - 115, 720 - 115},  // bottom right corner
      {"Canvas/ActionButtons/Laserbtn", 1280 - 250, 720 - 200},        // the powers' lower row, nearest the thumb
      {"Canvas/ActionButtons/Tearsbtn", 1280 - 250 - 190, 720 - 295},  // the upper row's third
      {"Canvas/UnlockAbilityPopUp", 640, 360},                          // pop-ups in the middle
      {"Canvas/Coins", 1280 - 24 - 130, 20 + 24},                       // top right
  };
  for (const Case& c : cases) {
    const Rect r = ScreenRectOf(c.path);
    EXPECT_NEAR(r.x + r.width / 2, c.centreX, 0.5f) << c.path;
    EXPECT_NEAR(r.y + r.height / 2, c.centreY, 0.5f) << c.path;
  }
  // A pop-up's close button sits at the bottom inside its card.
  const Rect card = ScreenRectOf("Canvas/UnlockAbilityPopUp"), close = ScreenRectOf("Canvas/UnlockAbilityPopUp/CloseButton");
  EXPECT_NEAR(close.y + close.height, card.y + card.height - 24, 0.5f);
  EXPECT_GE(close.x, card.x);
  EXPECT_LE(close.x + close.width, card.x + card.width);
  // The laser's charge gauge lies just under the laser's button, as wide as it.
  const Rect laser = ScreenRectOf("Canvas/ActionButtons/Laserbtn"), gauge = ScreenRectOf("Canvas/ActionButtons/Laserbtn/FireBeamCharge");
  EXPECT_NEAR(gauge.x, laser.x, 0.5f);
  EXPECT_NEAR(gauge.width, laser.width, 0.5f);
  EXPECT_GT(gauge.y, laser.y + laser.height);
  EXPECT_LT(gauge.y, laser.y + laser.height + 12);
  // The loading bar spans the middle 70 % of the screen.
  const Rect bar = ScreenRectOf("Canvas/LoadingScript/loadingScreen/loadingSlider");
  EXPECT_NEAR(bar.width, 1280 * 0.7f, 0.5f);
}

// With every power earned and the HUD up, the minimap touches none of the HUD's buttons, panels
// or labels, on a laptop's screen and on two phones'.
TEST_F(UiLayoutTest, TheMinimapOverlapsNothingOfTheCitysHudOnWideAndTallScreens) {
  RegisterContent();
  SceneManager::LoadScene("Brakvold");
  Step(2);
  for (const char* shown : {"Canvas/HUD", "Canvas/ActionButtons", "Canvas/KillEnemysPanel", "Canvas/BossBar"}) {
    if (GameObject* object = GameObject::Find(shown)) object->SetActive(true);
  }
  for (Transform* button : GameObject::Find("Canvas/ActionButtons")->transform()->children()) button->gameObject()->SetActive(true);
  for (Vector2 size : {Vector2(1280, 720), Vector2(2400, 1080), Vector2(1600, 720)}) {
    ScreenElements screen;
    screen.Collect(size);
    const GameObject* minimap = GameObject::Find("Canvas/HUD/Minimap");
    const auto found = std::find_if(screen.elements().begin(), screen.elements().end(), [&](const ScreenElement& e) { return e.object == minimap; });
    ASSERT_NE(found, screen.elements().end()) << "the minimap is shown with the HUD";
    const Rect map = found->rect;
    const auto& elements = screen.elements();
    // The modal pop-up the level opens behind is gathered last: it is no part of the HUD.
    const std::size_t hudEnd = screen.modalIndex() >= 0 ? static_cast<std::size_t>(screen.modalIndex()) : elements.size();
    for (std::size_t i = 0; i < hudEnd; ++i) {
      const ScreenElement& e = elements[i];
      const bool wholeScreen = e.rect.width >= size.x && e.rect.height >= size.y;
      if (e.object == minimap || wholeScreen) continue;
      const bool apart = e.rect.x >= map.x + map.width || map.x >= e.rect.x + e.rect.width || e.rect.y >= map.y + map.height ||
                         map.y >= e.rect.y + e.rect.height;
      EXPECT_TRUE(apart) << e.object->name() << " overlaps the minimap at " << size.x << "x" << size.y;
    }
  }
}

TEST_F(UiLayoutTest, UnlistedObjectsStackDownTheirParentAndKeepTheirPlacesWhenMoreArrive) {
  GameObject* canvas = Make("Canvas");
  GameObject* card = Make("Card", canvas->transform());
  Make("Title", card->transform())->AddComponent<Text>();
  Make("Ok", card->transform())->AddComponent<Button>();
  UiLayout::Apply(*canvas->scene());
  const Rect cardRect = ScreenRectOf("Canvas/Card"), title = ScreenRectOf("Canvas/Card/Title"), ok = ScreenRectOf("Canvas/Card/Ok");
  EXPECT_NEAR(cardRect.x + cardRect.width / 2, 640, 0.5f);  // a panel under the root is a centred card
  EXPECT_GT(ok.y, title.y + title.height - 0.5f);           // the button below the label
  EXPECT_GE(title.y, cardRect.y);
  // A label added later goes below both and moves neither.
  Make("Later", card->transform())->AddComponent<Text>();
  UiLayout::Apply(*canvas->scene());
  const Rect later = ScreenRectOf("Canvas/Card/Later");
  EXPECT_GT(later.y, ok.y + ok.height - 0.5f);
  EXPECT_FLOAT_EQ(ScreenRectOf("Canvas/Card/Ok").y, ok.y);
}

TEST_F(UiLayoutTest, ARectTheSceneSetsIsKept) {
  GameObject* canvas = Make("Canvas");
  auto* rect = Make("Coins", canvas->transform())->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->anchoredPosition = {5, 5};
  rect->sizeDelta = {50, 20};
  UiLayout::Apply(*canvas->scene());
  const Rect r = ScreenRectOf("Canvas/Coins");
  EXPECT_FLOAT_EQ(r.x, 5);
  EXPECT_FLOAT_EQ(r.y, 720 - 5 - 20);
}

TEST_F(UiLayoutTest, OnlyCanvasesAndRootsWithARectAreUi) {
  GameObject* world = Make("City");
  Make("Building", world->transform());
  GameObject* canvas = Make("Canvas");
  UiLayout::Apply(*world->scene());
  EXPECT_EQ(world->GetComponent<RectTransform>(), nullptr);
  EXPECT_EQ(GameObject::Find("City/Building")->GetComponent<RectTransform>(), nullptr);
  EXPECT_NE(canvas->GetComponent<RectTransform>(), nullptr);
}
}  // namespace
