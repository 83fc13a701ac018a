// Every scene of the build binds its buttons and scene events to registered operations: a member
// that was never registered would leave its button dead with only a log line.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "content/content.h"
#include "engine_fixture.h"
#include "platform/engine/scene.h"

namespace {

class SceneBindingsTest : public EngineTest {};

TEST_F(SceneBindingsTest, EverySceneBindsOnlyRegisteredOperations) {
  RegisterContent();
  ASSERT_GT(SceneManager::sceneCountInBuildSettings(), 0);
  for (int index = 0; index < SceneManager::sceneCountInBuildSettings(); ++index) {
    ASSERT_TRUE(SceneManager::LoadScene(index)) << "scene " << index;
    Step(2);
  }
  for (const Json& line : Trace("log")) {
    const std::string text = line["text"];
    EXPECT_EQ(text.find("Scene binding"), std::string::npos) << text;
  }
}

}  // namespace
