// A kill is heard by stage, then in the order of subscription; a subscription that goes hears no
// more, and the list can change while a kill is heard without anyone missing it or hearing it twice.
// The listeners are the world's: a kill is heard only in the world it happened in, and a world that
// goes takes its listeners with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kill_event.h"
#include "platform/engine/world.h"

namespace {

using Stage = KillEvent::Stage;

class KillEventTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(KillEventTest, ListenersHearByStageThenBySubscriptionAndOnlyTheCountStageCounts) {
  std::vector<std::string> heard;
  auto hear = [&heard](const char* who) { return [&heard, who](const Kill&) { heard.push_back(who); }; };
  KillEvent::Subscription wallet = KillEvent::Subscribe(Stage::Wallet, hear("wallet"));
  KillEvent::Subscription goal = KillEvent::Subscribe(Stage::Goal, hear("goal"));
  KillEvent::Subscription tutorial = KillEvent::Subscribe(Stage::Tutorial, hear("tutorial"));
  EXPECT_FALSE(KillEvent::Raise({})) << "nobody counts it yet";
  KillEvent::Subscription count = KillEvent::Subscribe(Stage::Count, hear("count"));
  KillEvent::Subscription secondGoal = KillEvent::Subscribe(Stage::Goal, hear("second goal"));
  heard.clear();
  EXPECT_TRUE(KillEvent::Raise({}));
  EXPECT_EQ(heard, (std::vector<std::string>{"count", "goal", "second goal", "tutorial", "wallet"}));

  goal.Cancel();
  { KillEvent::Subscription gone = std::move(count); }  // a moved handle is the one that ends it
  heard.clear();
  EXPECT_FALSE(KillEvent::Raise({}));
  EXPECT_EQ(heard, (std::vector<std::string>{"second goal", "tutorial", "wallet"}));
}

TEST_F(KillEventTest, TheListCanChangeWhileAKillIsHeard) {
  std::vector<std::string> heard;
  KillEvent::Subscription self, later, newcomer;
  // The first leaves while it hears, and ends the one after it; both happen before that one's turn.
  self = KillEvent::Subscribe(Stage::Count, [&](const Kill&) {
    heard.push_back("self");
    self.Cancel();
    later.Cancel();
    newcomer = KillEvent::Subscribe(Stage::Count, [&](const Kill&) { heard.push_back("newcomer"); });
  });
  later = KillEvent::Subscribe(Stage::Goal, [&](const Kill&) { heard.push_back("later"); });
  KillEvent::Subscription wallet = KillEvent::Subscribe(Stage::Wallet, [&](const Kill&) { heard.push_back("wallet"); });
  KillEvent::Raise({});
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "wallet"})) << "the newcomer first hears the next kill";
  heard.clear();
  KillEvent::Raise({});
  EXPECT_EQ(heard, (std::vector<std::string>{"newcomer", "wallet"})) << "the newcomer takes its stage's place";
}

TEST_F(KillEventTest, AKillIsHeardOnlyInItsOwnWorldAndAWorldGoneLeavesNoListener) {
  std::vector<std::string> heard;
  auto hear = [&heard](const char* who) { return [&heard, who](const Kill&) { heard.push_back(who); }; };
  KillEvent::Subscription first = KillEvent::Subscribe(Stage::Count, hear("first"));
  KillEvent::Subscription outlived;
  {
    World other;  // current while it lives
    KillEvent::Subscription second = KillEvent::Subscribe(Stage::Goal, hear("second"));
    outlived = KillEvent::Subscribe(Stage::Count, hear("outlived"));
    EXPECT_TRUE(KillEvent::Raise({}));
    EXPECT_EQ(heard, (std::vector<std::string>{"outlived", "second"}));
    heard.clear();
    {
      const World::Use inFirst(world);
      EXPECT_TRUE(KillEvent::Raise({}));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    heard.clear();
  }
  EXPECT_TRUE(outlived.active()) << "its world went first";
  outlived.Cancel();  // its list went with its world: nothing to end, nothing touched
  EXPECT_TRUE(KillEvent::Raise({}));
  EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "the world gone left nobody behind in this one";
  heard.clear();
  {
    World fresh;
    EXPECT_FALSE(KillEvent::Raise({})) << "a new world starts with nobody listening";
  }
  EXPECT_TRUE(heard.empty());
}

}  // namespace
