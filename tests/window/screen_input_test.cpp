// Touches, clicks and keys on the screen UI: a touch lands on the topmost button under it and not
// on a hidden one or one under a pop-up; a hold lasts until the finger lifts; and each key shortcut
// reaches the same button or operation that a finger does, as each button of a game controller does.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/gamepad.h"
#include "app/key_bindings.h"
#include "content/content.h"
#include "engine_fixture.h"
#include "platform/engine/application.h"
#include "platform/input/touch_input.h"
#include "platform/kit/third_person_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/screen/pointer_input.h"
#include "platform/screen/screen_elements.h"
#include "platform/screen/ui_layout.h"
#include "platform/ui/button.h"

namespace {
constexpr Vector2 kScreen{1280, 720};

class ScreenInputTest : public EngineTest {
 protected:
  // Notes the button's three events under its name.
  Button* Listen(Button* button) {
    const std::string name = button->gameObject()->name();
    button->onPointerDown.AddListener([this, name] { heard.push_back(name + " down"); });
    button->onClick.AddListener([this, name] { heard.push_back(name + " click"); });
    button->onPointerUp.AddListener([this, name] { heard.push_back(name + " up"); });
    return button;
  }
  Button* MakeButtonAt(const std::string& name, Transform* parent, Vector2 centre, Vector2 size = {100, 60}) {
    GameObject* object = Make(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {centre.x, kScreen.y - centre.y};  // given in screen pixels, y down
    rect->sizeDelta = size;
    return Listen(object->AddComponent<Button>());
  }
  Vector2 CentreOf(const std::string& path) {
    const Rect r = UiLayout::ToScreen(GameObject::Find(path)->GetComponent<RectTransform>()->ScreenRect(kScreen), kScreen);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The city as a returning player finds it: on the ground at once, the action buttons up.
  void LoadCity(bool closePopUp = true) {
    PlayerPrefs::SetInt("GameLaunch", 1);
    RegisterContent();
    SceneManager::LoadScene("Brakvold");
    Step(3);
    // The level opens with the what-next pop-up over the screen; a player closes it first.
    auto* close = GameObject::Find("Canvas/WhatsNextPopup/CloseButton");
    if (closePopUp && close != nullptr) close->GetComponent<Button>()->Press();
    screen.Collect(kScreen);  // lays the screen out
  }
  void Tap(Vector2 at) {
    screen.Collect(kScreen);
    pointers.Down(1, at, screen);
    pointers.Up(1, at, screen);
  }

  ScreenElements screen;
  PointerInput pointers;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(ScreenInputTest, ATapLandsOnTheButtonUnderItOnly) {
  GameObject* canvas = Make("Canvas");
  MakeButtonAt("Left", canvas->transform(), {200, 200});
  MakeButtonAt("Right", canvas->transform(), {600, 200});
  Tap({600, 200});
  Tap({400, 400});  // nothing there
  EXPECT_EQ(heard, (Heard{"Right down", "Right click", "Right up"}));
}

TEST_F(ScreenInputTest, AHiddenButtonTakesNoTouchAndTheOneBelowItDoes) {
  GameObject* canvas = Make("Canvas");
  MakeButtonAt("Below", canvas->transform(), {300, 300});
  Button* top = MakeButtonAt("Top", canvas->transform(), {300, 300});
  top->gameObject()->SetActive(false);
  Tap({300, 300});
  EXPECT_EQ(heard, (Heard{"Below down", "Below click", "Below up"}));
}

TEST_F(ScreenInputTest, APopUpOverAButtonTakesTheTouchAndItsOwnButtonWorks) {
  LoadCity(false);
  GameObject* popUp = GameObject::Find("Canvas/WhatsNextPopup");
  ASSERT_TRUE(popUp->activeInHierarchy()) << "the level opens with its what-next pop-up";
  Listen(GameObject::Find("Canvas/ActionButtons/AttackButton")->GetComponent<Button>());
  Listen(popUp->transform()->Find("CloseButton")->gameObject()->GetComponent<Button>());
  // Put the attack button under the card: only the card should feel a touch there.
  auto* attack = GameObject::Find("Canvas/ActionButtons/AttackButton")->GetComponent<RectTransform>();
  attack->anchorMin = attack->anchorMax = {0.5f, 0.5f};
  attack->anchoredPosition = {0, 40};
  Tap(CentreOf("Canvas/ActionButtons/AttackButton"));
  EXPECT_TRUE(heard.empty());
  Tap(CentreOf("Canvas/WhatsNextPopup/CloseButton"));
  EXPECT_EQ(heard, (Heard{"CloseButton down", "CloseButton click", "CloseButton up"}));
  EXPECT_FALSE(popUp->activeInHierarchy());
  Tap(CentreOf("Canvas/ActionButtons/AttackButton"));  // the card is gone: the button is free
  EXPECT_EQ(heard.back(), "AttackButton up");
}

TEST_F(ScreenInputTest, AModalPopUpIsDrawnOnTopAndBlocksEveryButtonBehindItEvenOutsideItsCard) {
  LoadCity(false);
  GameObject* popUp = GameObject::Find("Canvas/WhatsNextPopup");
  ASSERT_TRUE(popUp->activeInHierarchy());
  Listen(GameObject::Find("Canvas/ActionButtons/AttackButton")->GetComponent<Button>());
  // The attack button, far from the card, does not take a touch while the pop-up is up.
  Tap(CentreOf("Canvas/ActionButtons/AttackButton"));
  EXPECT_TRUE(heard.empty());
  ASSERT_GE(screen.modalIndex(), 0);
  EXPECT_EQ(screen.elements()[screen.modalIndex()].object, popUp) << "the pop-up is the screen on top";
  for (int i = screen.modalIndex(); i < static_cast<int>(screen.elements().size()); ++i)
    EXPECT_TRUE(screen.elements()[i].object->transform()->IsChildOf(popUp->transform())) << "nothing is drawn over it";
  // Shown after it, the loading screen takes the top in its place.
  GameObject* loading = GameObject::Find("Canvas/LoadingScript/loadingScreen");
  ASSERT_NE(loading, nullptr);
  GameObject::Find("Canvas/LoadingScript")->SetActive(true);
  loading->SetActive(true);
  screen.Collect(kScreen);
  EXPECT_EQ(screen.elements()[screen.modalIndex()].object, loading);
  Tap(CentreOf("Canvas/WhatsNextPopup/CloseButton"));
  EXPECT_TRUE(popUp->activeInHierarchy()) << "the loading screen covers the pop-up's button too";
}

TEST_F(ScreenInputTest, ABadgeOnAButtonIsPartOfTheButton) {
  GameObject* canvas = Make("Canvas");
  Button* button = MakeButtonAt("Hulkbtn", canvas->transform(), {300, 300});
  Make("_hulkAdIcon", button->transform());  // placed on the button's top right corner
  UiLayout::Apply(*canvas->scene());
  const Rect badge = UiLayout::ToScreen(GameObject::Find("Canvas/Hulkbtn/_hulkAdIcon")->GetComponent<RectTransform>()->ScreenRect(kScreen), kScreen);
  Tap({badge.x + 2, badge.y + 2});  // on the part of the badge that sticks out of the button
  EXPECT_EQ(heard, (Heard{"Hulkbtn down", "Hulkbtn click", "Hulkbtn up"}));
}

TEST_F(ScreenInputTest, ANotInteractableButtonSwallowsTheTouchAndIgnoresIt) {
  GameObject* canvas = Make("Canvas");
  MakeButtonAt("Below", canvas->transform(), {300, 300});
  MakeButtonAt("Locked", canvas->transform(), {300, 300})->interactable = false;
  Tap({300, 300});
  EXPECT_TRUE(heard.empty());
}

TEST_F(ScreenInputTest, AHoldLastsUntilTheFingerLiftsAndClicksOnlyOverTheButton) {
  GameObject* canvas = Make("Canvas");
  MakeButtonAt("Laserbtn", canvas->transform(), {300, 300});
  screen.Collect(kScreen);
  EXPECT_TRUE(pointers.Down(3, {300, 300}, screen));
  Step(30);
  EXPECT_EQ(heard, (Heard{"Laserbtn down"}));  // firing for as long as it is held
  pointers.Up(3, {900, 600}, screen);            // slid off before lifting
  EXPECT_EQ(heard, (Heard{"Laserbtn down", "Laserbtn up"}));
  EXPECT_FALSE(pointers.Holds(3));
}

TEST_F(ScreenInputTest, FingersCountAsTouches) {
  pointers.FingerDown();
  pointers.FingerDown();
  pointers.FingerDown();
  EXPECT_EQ(Input::touchCount(), 3);
  pointers.FingerUp();
  EXPECT_EQ(Input::touchCount(), 2);
  pointers.FingerUp();
  pointers.FingerUp();
  pointers.FingerUp();  // a lift the window saw without its press
  EXPECT_EQ(Input::touchCount(), 0);
}

// The keys 1 to 7 hold the power buttons just as a finger does, so the laser fires while 1 is down.
TEST_F(ScreenInputTest, PowerKeysPressTheSameButtonsAFingerDoes) {
  LoadCity();
  const char* buttons[] = {"Laserbtn", "SpeedBoostbtn", "HighJumpbtn", "Hulkbtn", "GrapplingBtn", "Rocketbtn", "Tearsbtn"};
  KeyBindings keys;
  for (int i = 0; i < 7; ++i) {
    const std::string path = std::string("Canvas/ActionButtons/") + buttons[i];
    GameObject* object = GameObject::Find(path);
    Listen(object->GetComponent<Button>());
    object->SetActive(true);
    heard.clear();
    Tap(CentreOf(path));
    const Heard byFinger = heard;
    ASSERT_EQ(byFinger.size(), 3u) << buttons[i];
    heard.clear();
    object->SetActive(true);  // a press may hide its button (the rocket's reload)
    object->GetComponent<Button>()->interactable = true;  // or hold it back (Hulk and tears run their time)
    screen.Collect(kScreen);
    keys.KeyDown(std::to_string(i + 1), screen);
    EXPECT_EQ(heard, (Heard{std::string(buttons[i]) + " down"})) << "key " << i + 1 << " holds the button";
    keys.KeyUp(std::to_string(i + 1));
    EXPECT_EQ(heard, byFinger) << "key " << i + 1;
  }
}

// A key stands for its button and nothing more: while a finger could not press the button (hidden,
// or behind a pop-up), the key does nothing, and the kit never hears it either (5 is the hook's own
// key, F the strike's, Space the jump's).
TEST_F(ScreenInputTest, AKeyDoesNothingWhereAFingerCouldNotPressItsButton) {
  struct Case {
    const char* key;
    const char* button;
  };
  const Case cases[] = {{"1", "ActionButtons/Laserbtn"}, {"5", "ActionButtons/GrapplingBtn"}, {"7", "ActionButtons/Tearsbtn"},
                        {"F", "ActionButtons/AttackButton"}, {"Space", "ActionButtons/JumpButton"}, {"Escape", "HUD/PauseButton"}};
  for (bool behindPopUp : {false, true}) {
    SCOPED_TRACE(behindPopUp ? "behind the what-next pop-up" : "button hidden");
    LoadCity(!behindPopUp);
    for (const Case& c : cases) {
      GameObject* object = GameObject::Find(std::string("Canvas/") + c.button);
      ASSERT_NE(object, nullptr) << c.button;
      Listen(object->GetComponent<Button>());
      object->SetActive(behindPopUp);  // shown under the pop-up, or hidden (a power not earned, a mode without it)
      if (behindPopUp) object->transform()->parent()->gameObject()->SetActive(true);
      heard.clear();
      Input::EndFrame();
      screen.Collect(kScreen);
      KeyBindings keys;
      keys.KeyDown(c.key, screen);
      keys.KeyUp(c.key);
      EXPECT_TRUE(heard.empty()) << c.key;
      EXPECT_FALSE(Input::GetKeyDown(c.key)) << c.key << " reached the kit";
    }
    EXPECT_FALSE(GameObject::Find("Canvas/LevelPausePanel")->activeSelf());
  }
}

TEST_F(ScreenInputTest, TheAttackAndJumpKeysPressTheirButtonsAsAFingerDoes) {
  LoadCity();
  for (const char* key : {"F", "Space"}) {
    const std::string path = std::string("Canvas/ActionButtons/") + (std::string(key) == "F" ? "AttackButton" : "JumpButton");
    Listen(GameObject::Find(path)->GetComponent<Button>());
    heard.clear();
    screen.Collect(kScreen);
    KeyBindings keys;
    keys.KeyDown(key, screen);
    keys.KeyUp(key);
    const std::string name = GameObject::Find(path)->name();
    EXPECT_EQ(heard, (Heard{name + " down", name + " click", name + " up"})) << key;
  }
}

TEST_F(ScreenInputTest, BehindAFullScreenAdNoShortcutPressesOrCallsAnything) {
  LoadCity();
  Application::SetPaused(true);  // an ad is up
  KeyBindings keys;
  keys.KeyDown("Escape", screen);
  keys.KeyUp("Escape");
  Application::SetPaused(false);
  EXPECT_FALSE(GameObject::Find("Canvas/LevelPausePanel")->activeSelf());
  EXPECT_TRUE(Trace("ad", "placement", "GamePause").empty());
}

TEST_F(ScreenInputTest, ShiftHoldsTheSprintAndTheMoveKeysAreTheStick) {
  LoadCity();
  vThirdPersonInput* input = nullptr;
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    if (object->tag == "Player") input = object->GetComponent<vThirdPersonInput>();
  }
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->isActiveAndEnabled());
  KeyBindings keys;
  keys.KeyDown("Left Shift", screen);
  EXPECT_TRUE(input->sprintHeld);
  keys.KeyUp("Left Shift");
  EXPECT_FALSE(input->sprintHeld);
  keys.KeyDown("W", screen);
  keys.KeyDown("D", screen);
  EXPECT_NEAR(Input::move().x, 0.7071f, 1e-3f);
  EXPECT_NEAR(Input::move().y, 0.7071f, 1e-3f);
  keys.KeyUp("W");
  EXPECT_EQ(Input::move(), Vector2(1, 0));
  keys.KeyDown("Left", screen);  // opposite keys cancel
  EXPECT_EQ(Input::move(), Vector2(0, 0));
  keys.ReleaseAll();
  EXPECT_EQ(Input::move(), Vector2(0, 0));
  keys.KeyDown("Tab", screen);
  EXPECT_TRUE(Input::GetKeyDown("Tab"));  // a key without a button is the kit's own (the lock-on)
}
}  // namespace

// A game controller, through the calls its SDL events become: in play each button stands for its
// key and presses the same on-screen button, a trigger holds the laser for as long as it is pulled,
// and the sticks steer and look past a small dead zone.
TEST_F(ScreenInputTest, ThePadsButtonsPressWhatTheirKeysPressAndItsSticksSteerAndLook) {
  LoadCity();
  GameObject::Find("Canvas/ActionButtons")->SetActive(true);
  for (const char* name : {"AttackButton", "JumpButton", "DodgeButton", "Laserbtn"}) {
    GameObject* object = GameObject::Find(std::string("Canvas/ActionButtons/") + name);
    object->SetActive(true);
    Listen(object->GetComponent<Button>());
  }
  screen.Collect(kScreen);
  KeyBindings keys;
  Gamepad pad(keys);
  for (auto [button, name] : {std::pair{PadButton::X, "AttackButton"}, {PadButton::A, "JumpButton"}, {PadButton::B, "DodgeButton"}}) {
    heard.clear();
    pad.ButtonDown(button, screen);
    pad.ButtonUp(button);
    ASSERT_FALSE(heard.empty()) << name;
    EXPECT_EQ(heard.front(), std::string(name) + " down");
    EXPECT_EQ(heard.back(), std::string(name) + " up");
  }
  heard.clear();
  pad.Trigger(PadButton::RightTrigger, 0.8f, screen);
  pad.Trigger(PadButton::RightTrigger, 0.9f, screen);
  EXPECT_EQ(heard, (Heard{"Laserbtn down"})) << "held while pulled";
  pad.Trigger(PadButton::RightTrigger, 0.1f, screen);
  EXPECT_EQ(heard.back(), "Laserbtn up");
  pad.Stick(PadStick::Left, {0, -1}, screen);  // pushed away from the player: SDL's y runs down
  EXPECT_NEAR(Input::move().y, 1, 1e-5f);
  pad.Stick(PadStick::Left, {0.1f, 0.1f}, screen);
  EXPECT_EQ(Input::move(), Vector2(0, 0)) << "a resting stick";
  pad.Stick(PadStick::Right, {1, 0}, screen);
  EXPECT_NEAR(Input::look().x, 1, 1e-5f);
  pad.ReleaseAll();
  EXPECT_EQ(Input::look(), Vector2(0, 0));
  EXPECT_EQ(Gamepad::LabelFor("Space"), "A");
  EXPECT_EQ(Gamepad::LabelFor("1"), "RT");
  EXPECT_EQ(Gamepad::LabelFor("Left Shift"), "");
}

TEST_F(ScreenInputTest, InAMenuThePadWalksAHighlightFromButtonToButtonAndAPressesIt) {
  RegisterContent();
  SceneManager::LoadScene("MainMenu");
  Step(3);
  screen.Collect(kScreen);
  KeyBindings keys;
  Gamepad pad(keys);
  EXPECT_EQ(pad.highlighted(), nullptr);
  pad.ButtonDown(PadButton::Down, screen);  // the first press lights the first button
  ASSERT_NE(pad.highlighted(), nullptr);
  EXPECT_EQ(pad.highlighted()->gameObject()->name(), "PlayButton");
  pad.Stick(PadStick::Left, {0, 0.9f}, screen);  // the stick steps once per push
  pad.Stick(PadStick::Left, {0, 1}, screen);
  EXPECT_EQ(pad.highlighted()->gameObject()->name(), "SettingsButton");
  pad.Stick(PadStick::Left, {0, 0}, screen);
  pad.ButtonDown(PadButton::A, screen);
  EXPECT_TRUE(GameObject::Find("Canvas/SettingPanel")->activeSelf());
  EXPECT_EQ(Input::move(), Vector2(0, 0)) << "a menu's stick moves nobody";
}
