// A recorded play, applied as a script, does to the game what the play did, frame for frame.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include <unistd.h>

#include "app/input_recorder.h"
#include "app/input_script.h"
#include "app/key_bindings.h"
#include "engine_fixture.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"
#include "platform/screen/pointer_input.h"
#include "platform/screen/screen_elements.h"

namespace {
// What the buttons and operations heard, in order, with the frame they heard it in.
std::vector<std::string> heard;

class Sprinter final : public Component {
  COMPONENT(Sprinter)
 public:
  void Sprint(bool on) { heard.push_back(std::string("sprint ") + (on ? "on" : "off")); }
};

class InputRecorderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    heard.clear();
    Operations::Add("Sprint", &Sprinter::Sprint);
    path_ = (std::filesystem::temp_directory_path() / ("brakvold-record-" + std::to_string(::getpid()) + ".jsonl")).string();
  }
  void TearDown() override {
    InputRecorder::Stop(Time::unscaledTime);
    std::filesystem::remove(path_);
    EngineTest::TearDown();
  }
  // The scene the input lands on: a click button, a hold button, the sprint's component.
  void BuildScreen() {
    Make("Player")->AddComponent<Sprinter>();
    GameObject* canvas = Make("Canvas");
    auto* play = Make("Play", canvas->transform())->AddComponent<Button>();
    play->onClick.AddListener([] { heard.push_back("play " + std::to_string(Time::frameCount)); });
    auto* laser = Make("Laser", canvas->transform())->AddComponent<Button>();
    laser->onPointerDown.AddListener([] { heard.push_back("laser down " + std::to_string(Time::frameCount)); });
    laser->onPointerUp.AddListener([] { heard.push_back("laser up " + std::to_string(Time::frameCount)); });
    laser->onClick.AddListener([] { heard.push_back("laser click " + std::to_string(Time::frameCount)); });
  }
  Button* At(const char* path) { return GameObject::Find(path)->GetComponent<Button>(); }
  // One frame as the runner runs it: the input, then the recorder's stamp, then the step.
  template <class Input>
  void Frame(Input&& input) {
    input();
    InputRecorder::EndInputPhase(Time::unscaledTime + kFrame);
    Step();
  }
  std::string path_;
};

TEST_F(InputRecorderTest, APlayRecordedFromTheInputSourcesReplaysFrameForFrame) {
  BuildScreen();
  ASSERT_FALSE(InputRecorder::Start(path_, {77, kFrame, false}));
  KeyBindings keys;
  Frame([&] { At("Canvas/Play")->Press(); });
  Frame([&] {
    Input::SetMove(Vector2(0.25f, -1));
    keys.KeyDown("Left Shift", ScreenElements());  // the sprint's operation
    At("Canvas/Laser")->PointerDown();
  });
  Frame([] {});
  Frame([&] {
    PointerInput::Release(*At("Canvas/Laser"), false);  // the finger slid off: no click
    keys.KeyUp("Left Shift");
    Input::SetLook(Vector2(1, 0));
  });
  Frame([&] {
    At("Canvas/Laser")->PointerDown();
  });
  Frame([&] { PointerInput::Release(*At("Canvas/Laser"), true); });
  InputRecorder::Stop(Time::unscaledTime + kFrame);
  const std::vector<std::string> played = heard;
  const Vector2 move = Input::move(), look = Input::look();

  // The same frames again, from the file alone.
  EngineTest::TearDown();
  EngineTest::SetUp();
  heard.clear();
  BuildScreen();
  InputScript script;
  ASSERT_FALSE(script.Load(path_));
  ASSERT_TRUE(script.setup().has_value());
  EXPECT_EQ(script.setup()->seed, 77u);
  EXPECT_FALSE(script.setup()->adsCloseByThemselves);
  int frames = 0;
  while (!script.EndDue(Time::unscaledTime + kFrame)) {
    ASSERT_FALSE(script.ApplyDue(Time::unscaledTime + kFrame));
    Step();
    ASSERT_LT(++frames, 100) << "the end line was never reached";
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(heard, played);
  EXPECT_EQ(Input::move(), move);
  EXPECT_EQ(Input::look(), look);
}
}  // namespace
