// Scenes bind operations by member: the bound member runs as the operation it was registered as
// (the name scripts call it by), an override of an interface's member included, and a member that
// was never registered binds nothing and says so.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine_fixture.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene_event.h"

namespace {

class Told {
 public:
  virtual void Tell() = 0;

 protected:
  ~Told() = default;
};

class Tally final : public Component, public Told {
  COMPONENT(Tally)
 public:
  int total = 0;
  int told = 0;
  void Add(int amount) { total += amount; }
  void Double() { total *= 2; }
  void Tell() override { ++told; }
  void NeverRegistered() { total = -1; }
};

class OperationsBindingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Operations::Add("Add", &Tally::Add);
    Operations::Add("Double", &Tally::Double);
    Operations::Add("Tell", &Tally::Tell);
    tally = Make("Tally")->AddComponent<Tally>();
  }
  Tally* tally = nullptr;
};

TEST_F(OperationsBindingTest, ABoundMemberRunsAsTheOperationItWasRegisteredAs) {
  EXPECT_STREQ(Operations::NameOf(&Tally::Add), "Add");
  EXPECT_STREQ(Operations::NameOf(&Tally::Double), "Double");
  EXPECT_STREQ(Operations::NameOf(&Tally::Tell), "Tell");
  SceneEvent click;
  Operations::Bind(click, tally, &Tally::Add, Json::array({3}));
  Operations::Bind(click, tally, &Tally::Double);
  Operations::Bind(click, tally, &Tally::Tell);
  click.Invoke();
  EXPECT_EQ(tally->total, 6) << "the listeners run in the order bound";
  EXPECT_EQ(tally->told, 1);
  // The script's name reaches the same member.
  EXPECT_EQ(Operations::Call("Tally", "Add", Json::array({1})), std::nullopt);
  EXPECT_EQ(tally->total, 7);
}

TEST_F(OperationsBindingTest, AnUnregisteredMemberBindsNothingAndSaysWhatToDo) {
  SceneEvent click;
  Operations::Bind(click, tally, &Tally::NeverRegistered);
  EXPECT_TRUE(click.empty());
  EXPECT_EQ(Operations::NameOf(&Tally::NeverRegistered), nullptr);
  const std::vector<Json> errors = Trace("log");
  ASSERT_FALSE(errors.empty());
  const std::string text = errors.back()["text"];
  EXPECT_NE(text.find("Tally"), std::string::npos) << text;
  EXPECT_NE(text.find("not registered"), std::string::npos) << text;
  EXPECT_NE(text.find("Operations::Add"), std::string::npos) << text;
}

TEST_F(OperationsBindingTest, ABindingWithWrongArgumentsLogsAndTheTargetLeavingEndsIt) {
  SceneEvent click;
  Operations::Bind(click, tally, &Tally::Add, Json::array({"three"}));
  click.Invoke();
  EXPECT_EQ(tally->total, 0);
  EXPECT_NE(Trace("log").back()["text"].get<std::string>().find("Tally.Add"), std::string::npos);

  SceneEvent later;
  Operations::Bind(later, tally, &Tally::Double);
  Destroy(tally->gameObject());
  Step();
  later.Invoke();  // the target went with its object: nothing runs, nothing crashes
}

}  // namespace
