// The headers declare the JSON types and leave the library itself to the .cpp files that build or
// read values, so the compile cost of nlohmann's header stays in the files that use it. The checker
// is tried on small trees that hold the faults it must catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_includes.h"
#include "platform/engine/assets.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(JsonIncludesTest, OnlyTheHeadersThatHoldJsonValuesIncludeTheWholeLibrary) {
  const structure::SourceFiles files = structure::ReadSourceTree(std::string(Assets::SourceTreeRoot()) + "/../src");
  ASSERT_TRUE(files.count("platform/log/event_trace.h")) << "the source tree was not found beside the assets";
  const std::vector<std::string> faults = structure::HeadersIncludingWholeJson(files, structure::kWholeJsonHeaders);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
  for (const std::string& allowed : structure::kWholeJsonHeaders) {
    EXPECT_TRUE(files.count(allowed)) << allowed << " is allowed the whole library but is gone: take it off the list";
  }
}

TEST(JsonIncludesTest, TheCheckerFindsAHeaderThatIncludesTheWholeLibraryHoweverItIsWritten) {
  struct Case {
    const char* file;
    const char* text;
    bool fault;
  };
  const Case cases[] = {
      {"platform/log/a.h", "#include <nlohmann/json.hpp>\n", true},
      {"player/a.h", "  #  include   <nlohmann/json.hpp>\n", true},                // blanks the preprocessor reads
      {"ads/a.h", "#include <nlohmann/detail/value_t.hpp>\n", true},               // a part of it
      {"ads/a.h", "#include <nlohmann/json_fwd.hpp>\n", false},                    // the declarations
      {"ads/a.cpp", "#include <nlohmann/json.hpp>\n", false},                      // a .cpp uses values
      {"app/allowed.h", "#include <nlohmann/json.hpp>\n", false},                  // on the list
      {"ads/a.h", "// #include <nlohmann/json.hpp> would cost\n#include <string>\n", false},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = structure::HeadersIncludingWholeJson({{c.file, c.text}}, {"app/allowed.h"});
    EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << c.file << ": " << c.text << Joined(faults);
  }
  const std::vector<std::string> faults =
      structure::HeadersIncludingWholeJson({{"core/a.h", "#include <nlohmann/json.hpp>\n"}}, {});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "core/a.h includes <nlohmann/json.hpp>: include <nlohmann/json_fwd.hpp> in the header and the "
                       "whole library in the .cpp");
}

}  // namespace
