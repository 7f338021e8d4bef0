// Filling a mission cell.
#include "menus/levelcells/MissionItemRecycler.h"

#include "menus/levelcells/LevelCellParts.h"

using namespace level_cells;

// Hides the two count panels, lets FillMissionParts handle the shared parts, then sets the look
// for the mission's kind and the car it opens. Without a level it stops there.
void MissionItemRecycler::updateUIItems() {
    SetShown(_passengerPanel.Get(), false);
    SetShown(_weightPanel.Get(), false);
    const auto level = FillMissionParts("cell_locked_title");
    if (!level) return;
    // Every kind other than Bari takes the taxi colour and icon.
    const bool freight = level->missionType == MissionType::Bari;
    if (_borderImg)
        _borderImg->SetColor(freight ? _levelTextBackgroundColorWhenFreight
                                     : _levelTextBackgroundColorWhenTaxi);
    SetShown(_levelText_icon.Get(), !freight);
    SetShown(_levelFreight_icon.Get(), freight);
    // Only -1 means no car, so id 0 still shows the panel.
    const bool opensCar = level->carIdOpenedInLevel != -1;
    SetShown(_carWillOpenInLevelPanel.Get(), opensCar);
    if (opensCar) ShowCarIcon(_carWillOpenInLevelImg.Get(), level->carIdOpenedInLevel);
}
