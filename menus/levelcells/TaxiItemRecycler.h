// The taxi list's cell: a mission cell with the passenger count.
#pragma once

#include "menus/levelcells/MissionCell.h"

class TaxiItemRecycler : public MissionCell {
public:
    static constexpr const char* kTemplateName = "TaxiItemCell";

    // Template data.
    engine::Ref<engine::ui::Text> _passengersNumbers;

protected:
    void updateUIItems() override;
};
