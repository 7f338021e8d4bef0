// What the level cells share: the catalogue level at a list position, the mission lock state
// by the player's progress, and the showing of parts a template may lack.
#pragma once

#include <memory>

#include "driving/level/LevelRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace level_cells {

/// The catalogue level at `index` of the mission or adventure list; none past its end or before
/// the level progress exists.
std::shared_ptr<MissionLevel> MissionAt(int index);
std::shared_ptr<AdventureLevel> AdventureAt(int index);

/// Where a mission stands for the player: finished (the switch mark), the next one to play, or
/// beyond it and locked.
enum class MissionState { Finished, Next, Locked };
/// Compares the list position with one past the highest finished mission.
MissionState MissionStateAt(int index);

/// Shows or hides a part the template may lack.
void SetShown(engine::GameObject* part, bool shown);
/// The level's banner; a level without one keeps the cell's own picture.
void ShowBanner(engine::ui::Image* banner, const Level& level);
/// The car's icon from the garage; the picture is hidden while the garage has none for it.
void ShowCarIcon(engine::ui::Image* icon, int carID);

}  // namespace level_cells
