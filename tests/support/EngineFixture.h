#pragma once
// An engine on the manual clock, stepping whole frames at 60 fps, with the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/LogCapture.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    engine::EngineConfig MakeConfig() {
        engine::EngineConfig config;
        config.clock = &clock;
        return config;
    }
    // Components built by a test may write into the test's own members: end them while those
    // members still exist.
    void TearDown() override { engine.world().DestroyAll(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    LogCapture log;
    engine::ManualClock clock;
    engine::Engine engine{MakeConfig()};
    engine::World& world = engine.world();
};

}  // namespace testing_support
