// The freight list's cell: a mission cell with the cargo weight.
#pragma once

#include "menus/levelcells/MissionCell.h"

class FreightItemRecycler : public MissionCell {
public:
    static constexpr const char* kTemplateName = "FreightItemCell";

    // Template data.
    engine::Ref<engine::ui::Text> _weightsTxt;

protected:
    void updateUIItems() override;
};
