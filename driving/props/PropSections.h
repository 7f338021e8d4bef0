// The level sections of the road props ("props": finish line, kill zones, barriers with their
// triggers and ropes, environment triggers) and of the backdrop and its environments
// ("backdrop").
#pragma once

#include <cstddef>

#include "driving/level/LevelSections.h"

namespace PropSections {

LevelSection Props();
LevelSection Backdrop();
/// The number of environment triggers in a level's "props" section.
std::size_t EnvironmentTriggerCount(const LevelFile& level);

}  // namespace PropSections
