// Filling the parts every mission cell shares.
#include "menus/levelcells/MissionCell.h"

#include <string>

#include "core/Texts.h"
#include "menus/levelcells/LevelCellParts.h"

using namespace level_cells;

// Looks up the level at the cell's position and fills the parts common to all mission kinds,
// returning the level so the derived cell can add its own. The switch and lock are both set on
// every fill, so a reused cell drops its old state; the next mission shows neither.
std::shared_ptr<MissionLevel> MissionCell::FillMissionParts(TextKey lockedTitle) {
    std::shared_ptr<MissionLevel> level = MissionAt(index());
    if (!level) return nullptr;
    const MissionState state = MissionStateAt(index());
    SetShown(_activeSwitch.Get(), state == MissionState::Finished);
    SetShown(_lockedPanel.Get(), state == MissionState::Locked);
    if (_titleTxt)
        _titleTxt->SetText(state == MissionState::Locked ? Texts::Get(lockedTitle)
                                                         : level->levelName);
    // Positions count from 0, so the first mission reads 1.
    if (_indexNumber) _indexNumber->SetText(std::to_string(index() + 1));
    ShowBanner(_banarImg.Get(), *level);
    return level;
}
