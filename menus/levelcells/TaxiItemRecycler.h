// The taxi list's cell: the position, name, banner and passenger count, and the switch mark or
// lock by the player's progress.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/carousel/RecyclableItem.h"

class TaxiItemRecycler : public RecyclableScroolKel::RecyclableItem {
public:
    static constexpr const char* kTemplateName = "TaxiItemCell";

    // Template data.
    engine::Ref<engine::ui::Text> _indexNumber;
    engine::Ref<engine::ui::Image> _banarImg;
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Text> _passengersNumbers;
    engine::Ref<engine::GameObject> _activeSwitch;
    engine::Ref<engine::GameObject> _lockedPanel;

protected:
    void updateUIItems() override;
};
