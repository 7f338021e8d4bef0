// Filling an adventure cell.
#include "menus/levelcells/AdventureItemRecycler.h"

#include <string>

#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/level/LevelsDataManagers.h"
#include "menus/levelcells/LevelCellParts.h"

using namespace level_cells;

// Refills the cell each time it is given a list position. The state panels are hidden first, so
// nothing from a previous level shows through. The level then takes the first case that fits:
// coming soon, locked by distance, or open with the player's best record.
void AdventureItemRecycler::updateUIItems() {
    for (engine::GameObject* panel : {_lockedPanel.Get(), _commingSoonPanel.Get(),
                                      _distanceNeedPanel.Get(), _lastRecordPanel.Get()})
        SetShown(panel, false);
    const auto level = AdventureAt(index());
    // Without a level the old title and banner stay. AdventureAt also gives none without a
    // progress manager, so the dereference below relies on this return.
    if (!level) return;
    const LevelsDataManagers& progress = *LevelsDataManagers::Instance;
    const auto record = std::dynamic_pointer_cast<AdventureLevelData>(
        progress.GetLevelData(level->levelID, LevelType::adventure));
    if (_titleTxt) _titleTxt->SetText(level->levelName);
    ShowBanner(_banarImg.Get(), *level);
    if (level->isCommingSoon) {
        SetShown(_lockedPanel.Get(), true);
        SetShown(_commingSoonPanel.Get(), true);
        return;
    }
    // The total distance is compared, not this level's record: with 500 needed, 499 stays locked
    // and 500 opens.
    if (progress.AdventureDistance < level->DistanceNeedToOpen) {
        if (_distanceNeedToOpenTxt)
            _distanceNeedToOpenTxt->SetText(std::to_string(level->DistanceNeedToOpen));
        SetShown(_lockedPanel.Get(), true);
        SetShown(_distanceNeedPanel.Get(), true);
        return;
    }
    // An open level not yet driven shows no record panel.
    if (!record || record->lRD <= 0) return;
    if (_lastRecordDistance) {
        // Drawn right to left, this shows the grouped digits on the left of " : " and the word
        // on its right, as the list has always shown them.
        _lastRecordDistance->SetText(Texts::Get("cell_best") + " : " +
                                     KelTools::Math::KelMath::ToStingInt3NoBreakSpace(record->lRD));
    }
    ShowCarIcon(_lastReordDistanceCarImg.Get(), record->lRC);
    SetShown(_lastRecordPanel.Get(), true);
}
