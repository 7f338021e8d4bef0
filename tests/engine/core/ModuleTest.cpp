// Engine modules in the frame loop.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/HeadlessEngine.h"

namespace {

class CountingModule : public engine::EngineModule {
public:
    int frames = 0;
    void BeginFrame(engine::Engine&) override { ++frames; }
};

/// Adds a second module from inside the frame, as services made on first use do.
class SpawningModule : public engine::EngineModule {
public:
    void BeginFrame(engine::Engine& e) override {
        if (!e.GetModule<CountingModule>()) e.AddModule(std::make_unique<CountingModule>());
    }
};

class ModuleTest : public test_support::HeadlessEngineTest {};

TEST_F(ModuleTest, AModuleAddedDuringAFrameJoinsSafely) {
    engine().AddModule(std::make_unique<SpawningModule>());
    engine().AdvanceFrames(3);
    ASSERT_NE(engine().GetModule<CountingModule>(), nullptr);
    EXPECT_EQ(engine().GetModule<CountingModule>()->frames, 3);
}

}  // namespace
