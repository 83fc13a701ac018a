// The keys of a frame: each counts once however often it is pressed, the recorder reads them in
// one order whatever order they came in, and the frame's end lets them go.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/input/touch_input.h"

namespace {
TEST(TouchInputTest, KeysCountOnceInOrderForOneFrame) {
  const World world;  // its own input, with no key down
  for (const char* key : {"Tab", "5", "Space", "5", "F12", "Tab"}) Input::PressKey(key);
  EXPECT_EQ(Input::KeysDown(), (std::vector<std::string>{"5", "F12", "Space", "Tab"}));
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  EXPECT_FALSE(Input::GetKeyDown("F"));
  Input::EndFrame();
  EXPECT_TRUE(Input::KeysDown().empty());
  EXPECT_FALSE(Input::GetKeyDown("5"));
}
}  // namespace
