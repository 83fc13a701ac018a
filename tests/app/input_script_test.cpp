/*
 * Loads input scripts, one JSON object per line, and checks what they do to a small scene holding
 * one counter and one button. LoadText refuses lines of the wrong form and calls to classes or
 * operations that are not registered; ApplyDue runs the lines whose time has come, and reports
 * what shows only then, such as a missing path or an argument of the wrong type. Both return an
 * empty optional on success and the error's text otherwise, so ASSERT_FALSE around a call means
 * that it went well.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

#include "app/input_script.h"
#include "engine_fixture.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"

namespace {
// The target of the scripted calls: its total shows whether a call arrived and with what amount.
class Counter final : public Component {
  COMPONENT(Counter)
 public:
  int total = 0;
  void Add(int amount) { total += amount; }
};

class InputScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before a script is loaded, because LoadText looks up "Counter.Add" and refuses
    // an operation it does not know.
    Operations::Add("Add", &Counter::Add);
    counter = Make("Counter")->AddComponent<Counter>();
    GameObject* canvas = Make("Canvas");
    button = Make("Play", canvas->transform())->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  Counter* counter = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};
}  // namespace

TEST_F(InputScriptTest, AppliesEachLineInTheFrameItsTimeIsReached) {
  InputScript script;
  // The blank line in the middle is skipped, not refused.
  ASSERT_FALSE(script.LoadText(R"({"t":0.5,"press":"Canvas/Play"}
{"t":0.1,"call":"Counter.Add","args":[2]}

{"t":0.5,"touches":3}
{"t":0.6,"network":false}
{"t":0.7,"key":"5"})", "s.jsonl"));
  ASSERT_FALSE(script.ApplyDue(0.4));
  EXPECT_EQ(counter->total, 2);  // out of order in the file, still applied by time
  EXPECT_EQ(clicks, 0);
  // The limit is inclusive: both lines at 0.5 run in the call for 0.5.
  ASSERT_FALSE(script.ApplyDue(0.5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::touchCount(), 3);
  // Time jumps from 0.5 to 0.7, so the line at 0.6 is caught up in the same call as the one at
  // 0.7.
  ASSERT_FALSE(script.ApplyDue(0.7));
  EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
  EXPECT_TRUE(Input::GetKeyDown("5"));
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, MalformedLinesAreRejectedNamingTheLine) {
  // A line nested 100,000 deep once overflowed the stack in a copy of the parsed line.
  const std::string nested = R"({"t":1,"call":"Counter.Add","args":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  struct Case {
    const char* line;
    const char* says;
  };
  // 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 1e300 is beyond what a float
  // holds; both must be refused, not converted. The nested entry points into the string above,
  // which has to outlive this table.
  const Case cases[] = {
      {"not json", "s.jsonl:2: not a JSON object"},
      {R"({"press":"Canvas/Play"})", "s.jsonl:2: needs \"t\""},
      {R"({"t":1})", "exactly one of"},
      {R"({"t":1,"press":"A","key":"5"})", "exactly one of"},
      {R"({"t":1,"call":"Nobody.Add"})", "unknown class Nobody"},
      {R"({"t":1,"call":"Counter.Remove"})", "unknown operation Counter.Remove"},
      {R"({"t":1,"call":"Counter.Add","args":[[1]]})", "\"args\" must be"},
      {R"({"t":1,"move":[1]})", "\"move\" needs [x, y]"},
      {R"({"t":1,"move":[1e300,0]})", "\"move\" needs [x, y]"},
      {R"({"t":1,"touches":4294967296})", "\"touches\" needs a count"},
      {R"({"t":1,"touches":-1})", "\"touches\" needs a count"},
      {R"({"t":1,"app":"sleep"})", "\"app\" needs \"pause\", \"resume\", \"unfocus\", \"focus\" or \"quit\""},
      {R"({"t":1,"press":"A","typo":2})", "unknown field \"typo\""},
      {R"({"t":1,"ad":"open"})", "\"ad\" needs \"close\""},
      {R"({"t":1,"end":false})", "\"end\" needs true"},
      {R"({"t":0,"setup":{"seed":-1}})", "\"seed\" needs a whole number"},
      {R"({"t":0,"setup":{"seed":4294967296}})", "\"seed\" needs a whole number"},
      {R"({"t":0,"setup":{"frameStep":0}})", "\"frameStep\" needs seconds"},
      {R"({"t":0,"setup":{"adsCloseByThemselves":1}})", "needs true or false"},
      {R"({"t":0,"setup":[]})", "\"setup\" needs an object"},
      {nested.c_str(), "s.jsonl:2: not a JSON object"},
      {R"({"t":1,"key":"Spacebar"})", "\"key\" names no key: \"Spacebar\""},
      {R"({"t":1,"key":"a"})", "\"key\" names no key"},  // the window names letters in upper case
      {R"({"t":1,"key":"F0"})", "\"key\" names no key"},
  };
  for (const Case& c : cases) {
    InputScript script;
    auto error = script.LoadText(std::string(R"({"t":0,"touches":1})") + "\n" + c.line, "s.jsonl");
    ASSERT_TRUE(error.has_value()) << c.line;
    EXPECT_NE(error->find(c.says), std::string::npos) << *error;
  }
}

// Both scripts load without error, as their form is right; the scene's paths and the argument's
// type are checked when the line runs.
TEST_F(InputScriptTest, UnknownPathsAndBadArgumentsStopWhenApplied) {
  InputScript script;
  ASSERT_FALSE(script.LoadText(R"({"t":0,"press":"Canvas/Missing"})", "s.jsonl"));
  auto error = script.ApplyDue(1);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "s.jsonl:1: unknown path Canvas/Missing");

  InputScript wrongArgs;
  ASSERT_FALSE(wrongArgs.LoadText(R"({"t":0,"call":"Counter.Add","args":["two"]})", "s.jsonl"));
  error = wrongArgs.ApplyDue(1);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("must be a number"), std::string::npos);
  EXPECT_EQ(counter->total, 0);
}

// Unlike an unknown path, an inactive button is no error: the line is applied and no click is
// heard.
TEST_F(InputScriptTest, PressingAHiddenButtonDoesNothing) {
  button->gameObject()->SetActive(false);
  InputScript script;
  ASSERT_FALSE(script.LoadText(R"({"t":0,"press":"Canvas/Play"})", "s.jsonl"));
  EXPECT_FALSE(script.ApplyDue(1));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputScriptTest, AnIntegerArgumentMustBeAWholeNumberTheParameterCanHold) {
  // A number written as 3.0 counts as whole, and both ends of the int range are still taken.
  const std::pair<const char*, int> taken[] = {{"3", 3}, {"3.0", 3}, {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}};
  for (const auto& [argument, value] : taken) {
    counter->total = 0;
    InputScript script;
    ASSERT_FALSE(script.LoadText(std::string(R"({"t":0,"call":"Counter.Add","args":[)") + argument + "]}", "s.jsonl"));
    EXPECT_FALSE(script.ApplyDue(1)) << argument;
    EXPECT_EQ(counter->total, value) << argument;
  }
  // The last accepted case left INT_MAX here; from zero, the check after the loop notices a
  // refused value that got through.
  counter->total = 0;
  // Cut to 32 bits, 4294967296 would arrive as 0, -2147483649 as 2147483647 and
  // 18446744073709551615 as -1, so each has to be refused before it is narrowed.
  for (const char* argument : {"2.7", "1e10", "4294967296", "-2147483649", "1e300", "18446744073709551615"}) {
    InputScript script;
    ASSERT_FALSE(script.LoadText(std::string(R"({"t":0,"call":"Counter.Add","args":[)") + argument + "]}", "s.jsonl"));
    auto error = script.ApplyDue(1);
    ASSERT_TRUE(error.has_value()) << argument;
    EXPECT_NE(error->find("s.jsonl:1: Counter.Add argument 1 must be a whole number"), std::string::npos) << *error;
  }
  EXPECT_EQ(counter->total, 0) << "a refused argument still reached the operation";
}
