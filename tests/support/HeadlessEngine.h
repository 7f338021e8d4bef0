// The headless harness: a fresh engine on the virtual clock, with its own data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test_support {

class HeadlessEngineTest : public ::testing::Test {
protected:
    HeadlessEngineTest() { Restart(); }
    // The engine ends before the derived fixture's members, which its components may still use.
    void TearDown() override { engine_.reset(); }

    /// Ends the current engine (as a closed application would) and starts a new one on the
    /// same data folder, the way a second launch of the game finds its saves.
    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dataDir_.path()});
    }
    void Stop() { engine_.reset(); }

    engine::Engine& engine() { return *engine_; }

    TempDir dataDir_;
    LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support
