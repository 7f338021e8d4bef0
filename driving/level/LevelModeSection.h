// The "mode" section of level files: the kind of run (test drive, taxi, freight, adventure),
// the values of its controller and the car a direct start drives. Format in docs/data-formats.md.
#pragma once

#include <string>

#include "driving/level/LevelSections.h"

namespace LevelModeSection {

/// The section: checks the mode's values and builds its controller with passengers, cargo bars
/// and the finish-line switch.
LevelSection Section();
/// The car template a direct start of the level drives; empty when the mode names none.
std::string StartingCar(const LevelFile& level);

}  // namespace LevelModeSection
