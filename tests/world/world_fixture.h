#pragma once
// The engine fixture with the world layer's passes in place and no tween left over from an earlier
// test.
#include "engine_fixture.h"
#include "platform/render/visibility.h"
#include "platform/tween/tween.h"

class WorldTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Visibility::Initialize();
  }
};
