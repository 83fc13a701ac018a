// JSON records: output in field order, and an overwrite read that is all or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/json_record.h"
#include "platform/json/json_text.h"

namespace {

// Field names out of alphabetical order, so that sorted output would show.
struct Settings {
  int Zeta = 3;
  bool Enabled = true;
  float Delay = 1.5f;
  std::string Name = "default";
  std::vector<std::string> Units{"a", "b"};
  long Big = 0;

  // Both directions go through this one list of names and members. A member left out here would be
  // neither written nor read, though the comparison below would still look at it.
  template <class V>
  void Fields(V&& field) {
    field("Zeta", Zeta);
    field("Enabled", Enabled);
    field("Delay", Delay);
    field("Name", Name);
    field("Units", Units);
    field("Big", Big);
  }
  // It compares all the members, so one changed field is enough to fail a check that the record is
  // untouched.
  bool operator==(const Settings&) const = default;
};

// A field type the record layer has no special check for still reads when the value fits.
struct Grid {
  std::vector<int> Cells;
  template <class V>
  void Fields(V&& field) {
    field("Cells", Cells);
  }
};

TEST(JsonRecordTest, ToJsonWritesTheFieldsInDeclarationOrder) {
  // Sorted output would start with Big and end with Zeta.
  EXPECT_EQ(ToJson(Settings{}), R"({"Zeta":3,"Enabled":true,"Delay":1.5,"Name":"default","Units":["a","b"],"Big":0})");
}

TEST(JsonRecordTest, ARecordRoundTripsThroughItsText) {
  Settings changed;
  // Each value set here differs from its default, so a field the read skipped cannot pass by
  // accident. The empty list must replace the two default units, and 5000000000 needs more than 32
  // bits.
  changed.Zeta = -8;
  changed.Enabled = false;
  changed.Delay = 0.25f;
  changed.Name = "quote \" and \\ slash";
  changed.Units = {};
  changed.Big = 5000000000L;
  Settings read;
  // An empty result means success; an error comes back as a value.
  ASSERT_FALSE(FromJsonOverwrite(ToJson(changed), read).has_value());
  EXPECT_EQ(read, changed);
}

TEST(JsonRecordTest, OverwriteSetsThePresentFieldsAndKeepsTheOthers) {
  Settings s;
  s.Name = "kept";
  ASSERT_FALSE(FromJsonOverwrite(R"({"Zeta":10,"Delay":2,"Unknown":"ignored"})", s).has_value());
  EXPECT_EQ(s.Zeta, 10);
  EXPECT_FLOAT_EQ(s.Delay, 2.0f) << "an integer is a fine value for a float field";
  EXPECT_EQ(s.Name, "kept");
  EXPECT_TRUE(s.Enabled);
  EXPECT_EQ(s.Units, (std::vector<std::string>{"a", "b"}));
}

struct BadCase {
  // It becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* text;
};

class BadJsonTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJsonTest, IsAnErrorAndLeavesTheRecordUntouched) {
  Settings s;
  s.Name = "before";
  // The copy is taken after Name was changed, so a failed read that put the defaults back would
  // show as well.
  const Settings before = s;
  const auto error = FromJsonOverwrite(GetParam().text, s);
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->message.empty());
  EXPECT_EQ(s, before);
}

// The two range cases lie beyond a 32-bit int, which ends at 2147483647, and must be refused
// rather than wrapped. 1.5 for an int is refused too, not cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadJsonTest,
    ::testing::Values(BadCase{"Truncated", R"({"Zeta":1,)"}, BadCase{"NotJson", "Zeta=1"}, BadCase{"Empty", ""},
                      BadCase{"NotAnObject", "[1,2,3]"}, BadCase{"StringForInt", R"({"Zeta":"3"})"},
                      BadCase{"NumberForBool", R"({"Enabled":1})"}, BadCase{"FloatForInt", R"({"Zeta":1.5})"},
                      BadCase{"NumberInStringList", R"({"Units":["a",2]})"},
                      // Good fields before the bad one must not be applied either.
                      BadCase{"LaterFieldWrong", R"({"Zeta":9,"Name":"after","Delay":"slow"})"},
                      BadCase{"IntOutOfRange", R"({"Zeta":3000000000})"},
                      BadCase{"NegativeOutOfRange", R"({"Zeta":-3000000000})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRecordTest, OtherFieldTypesAreCheckedByConversion) {
  Grid grid;
  ASSERT_FALSE(FromJsonOverwrite(R"({"Cells":[1,2,3]})", grid).has_value());
  EXPECT_EQ(grid.Cells, (std::vector<int>{1, 2, 3}));
  // The record still holds the cells of the successful read above, so the last check shows that a
  // failed read neither clears nor replaces them.
  EXPECT_TRUE(FromJsonOverwrite(R"({"Cells":"none"})", grid).has_value());
  EXPECT_EQ(grid.Cells, (std::vector<int>{1, 2, 3}));
}

// Arrays and objects nested n deep around a number.
std::string Nested(int n, char open = '[', char close = ']') {
  std::string text;
  for (int i = 0; i < n; ++i) text += open == '{' ? "{\"k\":" : std::string(1, open);
  text += "1";
  return text + std::string(n, close);
}

TEST(JsonTextTest, ATextNestedBeyondTheLimitIsMalformedAndOneWithinItParses) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth), true},
      {Nested(kMaxJsonDepth, '{', '}'), true},
      {Nested(kMaxJsonDepth + 1), false},
      {Nested(kMaxJsonDepth + 1, '{', '}'), false},
      {Nested(100000), false},  // ran the stack out in a copy before the limit
      {"[\"" + std::string(1000, '[') + "\"]", true},        // brackets inside a string do not nest
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true},  // nor after an escaped quote
      {std::string(kMaxJsonDepth + 1, '['), false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ParseJson(c.text).is_discarded(), c.parses) << c.text.substr(0, 80);
}

TEST(JsonTextTest, AStoredRecordNestedTooDeepIsRefusedAsMalformed) {
  Settings record;
  const auto error = FromJsonOverwrite(R"({"Units":)" + Nested(50000) + "}", record);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "the text is not valid JSON");
  EXPECT_EQ(record, Settings{});
}

}  // namespace
