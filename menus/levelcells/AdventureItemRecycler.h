// The adventure list's cell: the name and banner, the lock of a coming-soon level or of one the
// player's total distance has not opened yet, and the player's best distance with its car.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/carousel/RecyclableItem.h"

class AdventureItemRecycler : public RecyclableScroolKel::RecyclableItem {
public:
    static constexpr const char* kTemplateName = "AdventureItemCell";

    // Template data.
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Image> _banarImg;
    engine::Ref<engine::GameObject> _lastRecordPanel;
    engine::Ref<engine::ui::Text> _lastRecordDistance;
    engine::Ref<engine::ui::Image> _lastReordDistanceCarImg;
    engine::Ref<engine::GameObject> _lockedPanel;
    engine::Ref<engine::GameObject> _distanceNeedPanel;
    engine::Ref<engine::ui::Text> _distanceNeedToOpenTxt;
    engine::Ref<engine::GameObject> _commingSoonPanel;

protected:
    void updateUIItems() override;
};
