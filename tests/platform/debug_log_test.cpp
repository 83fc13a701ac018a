// Whether an info line is heard: callers that build their line each time (the bot's presses) ask
// first, so a quiet run without a trace builds nothing, and a line that would be written is never
// skipped.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/log/debug.h"

namespace {

struct HeardCase {
  const char* name;
  bool enabled;
  bool quiet;
  bool trace;
  bool heard;
};

class InfoHeardTest : public EngineTest, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(InfoHeardTest, AnswersWhetherTheLineGoesAnywhere) {
  const HeardCase& c = GetParam();
  Debug::SetLogEnabled(c.enabled);
  Debug::SetQuiet(c.quiet);
  if (!c.trace) EventTrace::StopCapture();
  EXPECT_EQ(Debug::InfoHeard(), c.heard);
  Debug::SetQuiet(true);
  if (!c.trace) EventTrace::StartCapture();  // the fixture's teardown reads it
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoHeardTest,
                         ::testing::Values(HeardCase{"written", true, false, false, true},
                                           HeardCase{"quietButTraced", true, true, true, true},
                                           HeardCase{"quietAndUntraced", true, true, false, false},
                                           HeardCase{"switchedOff", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
