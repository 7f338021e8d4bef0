// What the level cells share: the catalogue level at a list position, the mission lock state
// by the player's progress, and the parts every mission cell fills alike.
#pragma once

#include <memory>

#include "core/TextKeys.h"
#include "driving/level/LevelRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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

/// The parts of a mission cell filled the same way in every mission cell kind.
struct MissionCellParts {
    engine::ui::Text* indexNumber;
    engine::ui::Text* title;
    engine::ui::Image* banner;
    engine::GameObject* activeSwitch;
    engine::GameObject* lockedPanel;
};
/// Shows the mark or the lock, the name (`lockedTitle` while locked), the position from 1 and
/// the banner; returns the level, or none past the catalogue's end, when the cell is left as is.
std::shared_ptr<MissionLevel> FillMissionCell(const MissionCellParts& parts, int index,
                                              TextKey lockedTitle);

/// Shows or hides a part the template may lack.
void SetShown(engine::GameObject* part, bool shown);
/// The level's banner; a level without one keeps the cell's own picture.
void ShowBanner(engine::ui::Image* banner, const Level& level);
/// The car's icon from the garage; the picture is hidden while the garage has none for it.
void ShowCarIcon(engine::ui::Image* icon, int carID);

}  // namespace level_cells
