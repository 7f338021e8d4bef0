// The level sections of the road props ("props": finish line, kill zones, barriers with their
// triggers and ropes, environment triggers) and of the background tiles ("backdrop").
#pragma once

#include "driving/LevelSections.h"

namespace PropSections {

LevelSection Props();
LevelSection Backdrop();
/// Registers both.
void Register();

}  // namespace PropSections
