// The level sections of the road props ("props": finish line, kill zones, barriers with their
// triggers and ropes, environment triggers) and of the backdrop and its environments
// ("backdrop").
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "driving/level/LevelSections.h"

namespace PropSections {

LevelSection Props();
LevelSection Backdrop();
/// The number of environment triggers in a level file's "props" section.
std::size_t EnvironmentTriggerCount(const nlohmann::json& level);
/// Registers both, the backdrop first: the environment triggers are placed under its manager.
void Register();

}  // namespace PropSections
