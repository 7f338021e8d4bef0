// Running engine frames until something network-bound has happened, within a real-time bound.
#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace test_support {

/// Runs frames (modules' BeginFrame included, so the HTTP client is pumped) until `done` is true;
/// false when `realSecondsLimit` seconds of real time pass first.
bool RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                    double realSecondsLimit = 5.0);

}  // namespace test_support
