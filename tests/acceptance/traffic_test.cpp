// The city's traffic and population as a player meets them: cars released one by one onto the
// three roads, characters standing at their spots from the level's start, and a car that the bot
// burns with the laser, which is destroyed and replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game_run.h"

namespace {

std::string Tail(const GameRun& run) {
  std::string text = run.stderrText + "\n";
  const std::size_t from = run.trace.size() > 40 ? run.trace.size() - 40 : 0;
  for (std::size_t i = from; i < run.trace.size(); ++i) text += run.trace[i].dump() + "\n";
  return text;
}

// A returning player in the open world with the laser earned.
GameRun OpenWorldWithTheLaser(const GameProcess& game, const char* seconds) {
  return game.Run({"--fresh", "--seconds", seconds, "--scene", "Brakvold", "--pref", "GameLaunch=1", "--pref", "PlayerRank=1"});
}

TEST(Traffic, CarsAreReleasedASecondApartAndCharactersStandInTheCityFromTheStart) {
  GameProcess game;
  GameRun run = OpenWorldWithTheLaser(game, "25");
  ASSERT_EQ(run.status, 0) << Tail(run);
  const double started = run.trace[run.IndexOf("scene", {{"name", "Brakvold"}, {"op", "activated"}})]["t"];
  // Every slot filled at the start; one the bot empties is filled again later.
  std::set<int> slots;
  for (const Json& c : run.EventsOfKind("spawn", "character")) {
    if (c["t"].get<double>() - started < 0.1) slots.insert(c["slot"].get<int>());
  }
  EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << Tail(run);
  const auto vehicles = run.EventsOfKind("spawn", "vehicle");
  ASSERT_GE(vehicles.size(), 20u) << Tail(run);
  const std::set<std::string> looks = {"Car", "Van", "Bus", "Truck"};
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_TRUE(looks.count(vehicles[i]["object"].get<std::string>())) << vehicles[i].dump();
    // Time scale 0 under the first pop-up holds the release back: the gaps are a second or more.
    if (i > 0) {
      EXPECT_GE(vehicles[i]["t"].get<double>() - vehicles[i - 1]["t"].get<double>(), 0.99);
    }
  }
}

TEST(Traffic, TheBotBurnsACarWithTheLaserWhichIsDestroyedAndReplaced) {
  GameProcess game;
  GameRun run = OpenWorldWithTheLaser(game, "110");
  ASSERT_EQ(run.status, 0) << Tail(run);
  const std::size_t burn = run.IndexOf("death", {{"kind", "vehicle"}, {"op", "burn"}});
  ASSERT_NE(burn, std::string::npos) << Tail(run);
  const std::string car = run.trace[burn]["object"];
  const std::size_t destroyed = run.IndexOf("death", {{"kind", "vehicle"}, {"op", "destroy"}, {"object", car}}, burn);
  ASSERT_NE(destroyed, std::string::npos) << Tail(run);
  const double burnt = run.trace[burn]["t"];
  const double gone = run.trace[destroyed]["t"];
  EXPECT_NEAR(gone - burnt, 5.0, 0.05);
  // The replacement comes 5 s after the destruction, whatever the release is doing meanwhile.
  bool replaced = false;
  for (const Json& spawn : run.EventsOfKind("spawn", "vehicle")) {
    replaced |= std::abs(spawn["t"].get<double>() - (gone + 5.0)) < 0.05;
  }
  EXPECT_TRUE(replaced) << Tail(run);
  EXPECT_EQ(run.EventsOfKind("spawn", "vehicle").size(), 20u + run.EventsOfKind("death", "vehicle").size() / 2);
}

}  // namespace
