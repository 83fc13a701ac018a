// Screen UI: which presses a button takes, traced text labels and clamped fill amounts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/scene_event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Shared by the button, label and image tests. Listeners write to the fixture's list, which
// outlives the button, so the order of events can be checked even after the button is destroyed.
class UiTest : public EngineTest {
 protected:
  // A button under a panel, with its three events noted in order.
  Button* MakeButton() {
    // The panel gives the button a parent, so a test can hide it without touching the button's own
    // active flag.
    GameObject* panel = Make("Panel");
    auto* button = Make("Play", panel->transform())->AddComponent<Button>();
    button->onPointerDown.AddListener([this] { heard.push_back("down"); });
    button->onClick.AddListener([this] { heard.push_back("click"); });
    button->onPointerUp.AddListener([this] { heard.push_back("up"); });
    return button;
  }
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// One state of a button and whether a press should be taken in it. prepare is a plain function
// pointer, so its lambdas can't capture and get the button as an argument.
struct PressCase {
  const char* name;
  void (*prepare)(Button* button);
  bool pressed;
};

class ButtonPressTest : public UiTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, APressReachesOnlyAVisibleInteractableButton) {
  Button* button = MakeButton();
  GetParam().prepare(button);
  EXPECT_EQ(button->Press(), GetParam().pressed);
  // All or nothing: a refused press must not send even the pointer down, and an accepted one sends
  // all three in this order.
  EXPECT_EQ(heard, GetParam().pressed ? (Heard{"down", "click", "up"}) : Heard{});
}

// The last argument names each case after its state. Test names must be unique and made of letters
// and digits, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonPressTest,
    ::testing::Values(PressCase{"Ready", [](Button*) {}, true},
                      PressCase{"NotInteractable", [](Button* b) { b->interactable = false; }, false},
                      PressCase{"Hidden", [](Button* b) { b->gameObject()->SetActive(false); }, false},
                      PressCase{"PanelHidden", [](Button* b) { b->transform()->parent()->gameObject()->SetActive(false); },
                                false},
                      PressCase{"ComponentDisabled", [](Button* b) { b->SetEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AButtonThatStopsBeingPressableOnPointerDownSkipsTheClickButStillGetsTheRelease) {
  Button* button = MakeButton();
  // Press has to look at the button again between down and click. It still returns true, because
  // the down was taken, and the release follows so that nothing stays held.
  button->onPointerDown.AddListener([button] { button->interactable = false; });
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(heard, (Heard{"down", "up"}));
}

TEST_F(UiTest, AButtonThatDestroysItselfOnClickEndsThePressSafely) {
  Button* button = MakeButton();
  // Destroy takes effect at the end of the frame, so the button is still alive while Press goes on
  // to send the release. The Step below carries out the removal.
  button->onClick.AddListener([button] { Destroy(button->gameObject()); });
  EXPECT_TRUE(button->Press());
  Step();
  EXPECT_EQ(GameObject::Find("Panel/Play"), nullptr);
  EXPECT_EQ(heard, (Heard{"down", "click", "up"}));
}

// A press walks the listeners it began with: one that clears the event and adds another does not
// cut the walk short or extend it; the next press hears only the new listener.
TEST_F(UiTest, AListenerThatReplacesTheListenersChangesOnlyTheNextCall) {
  SceneEvent event;
  std::vector<std::string> heard;
  event.AddListener([&] {
    heard.push_back("first");
    // This removes the listener that is running, so the walk can't depend on the event's own list
    // staying as it was. "second" is still heard, and "added" waits for the next Invoke.
    event.RemoveAllListeners();
    event.AddListener([&] { heard.push_back("added"); });
  });
  event.AddListener([&] { heard.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  // Emptied so the second comparison shows only what the second Invoke called.
  heard.clear();
  event.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"added"}));
}

TEST_F(UiTest, HoldButtonsTakeDownOnlyWhenPressableButAReleaseAlwaysLands) {
  Button* button = MakeButton();
  EXPECT_TRUE(button->PointerDown());
  button->interactable = false;
  // The refused down adds nothing to the list, so it ends with one "down" and one "up".
  EXPECT_FALSE(button->PointerDown());
  EXPECT_TRUE(button->PointerUp());
  EXPECT_EQ(heard, (Heard{"down", "up"}));
}

TEST_F(UiTest, TracedLabelsWriteEveryTextEvenWhenUnchanged) {
  GameObject* canvas = Make("Canvas");
  GameObject* coins = Make("CoinsText", canvas->transform());
  // Set before the first SetText, so both writes below are traced.
  coins->traced = true;
  auto* label = coins->AddComponent<Text>();
  auto* quiet = Make("Quiet", canvas->transform())->AddComponent<Text>();

  label->SetText("30");
  label->SetText("30");
  quiet->SetText("not traced");
  EXPECT_EQ(label->text(), "30");
  EXPECT_EQ(quiet->text(), "not traced");
  const auto events = Trace("text");
  // Exactly two events: one for each SetText("30"), none for the untraced label and none for
  // adding the components.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["object"], "Canvas/CoinsText");
  EXPECT_EQ(events[1]["value"], "30");
}

struct FillCase {
  const char* name;
  float set;
  float expected;
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillAmountStaysWithinZeroAndOne) {
  auto* image = Make("Bar")->AddComponent<Image>();
  // A new image starts full, so the "Above", "Edge" and "Infinite" cases end on the value they
  // began with; "Below" and "NotANumber" have to change it.
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(GetParam().set);
  // Exact comparison works here: 0.3f passes through unchanged, and the limits 0 and 1 have exact
  // float values.
  EXPECT_EQ(image->fillAmount(), GetParam().expected);
}

// NaN compares false with every number, so a clamp built only from less-than tests can let it
// through; it needs to come out as 0. Infinity orders normally and clamps to 1, as 1.7 does.
INSTANTIATE_TEST_SUITE_P(Values, ImageFillTest,
                         ::testing::Values(FillCase{"Inside", 0.3f, 0.3f}, FillCase{"Below", -0.5f, 0.0f},
                                           FillCase{"Above", 1.7f, 1.0f}, FillCase{"Edge", 1.0f, 1.0f},
                                           // A gauge of an empty maximum (0/0) reads as empty.
                                           FillCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           FillCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
