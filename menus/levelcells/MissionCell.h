// What every mission cell shows alike: its position, the level's name and banner, and the
// switch mark of a finished mission or the lock of one beyond the next to play.
#pragma once

#include <memory>

#include "core/TextKeys.h"
#include "driving/level/LevelRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/carousel/RecyclableItem.h"

class MissionCell : public RecyclableScroolKel::RecyclableItem {
public:
    // Template data.
    engine::Ref<engine::ui::Text> _indexNumber;  ///< the position in the list, from 1
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Image> _banarImg;
    engine::Ref<engine::GameObject> _activeSwitch;  ///< the earned-switch mark
    engine::Ref<engine::GameObject> _lockedPanel;

protected:
    /// Fills the shared parts, the title `lockedTitle` while locked; returns the level, or none
    /// past the catalogue's end, when the cell is left as it is.
    std::shared_ptr<MissionLevel> FillMissionParts(TextKey lockedTitle);
};
