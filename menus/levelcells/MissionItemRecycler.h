// The mission list's cell for both mission kinds: a mission cell with the kind's colour and icon
// and the car the mission opens.
#pragma once

#include "engine/render/Color.h"
#include "menus/levelcells/MissionCell.h"

class MissionItemRecycler : public MissionCell {
public:
    static constexpr const char* kTemplateName = "MissionItemCell";

    // Template data.
    engine::Ref<engine::ui::Image> _borderImg;  ///< behind the number, coloured by mission kind
    engine::Ref<engine::GameObject> _passengerPanel;  ///< always hidden by this cell
    engine::Ref<engine::GameObject> _weightPanel;     ///< always hidden by this cell
    engine::Ref<engine::GameObject> _carWillOpenInLevelPanel;
    engine::Ref<engine::ui::Image> _carWillOpenInLevelImg;
    engine::render::Color _levelTextBackgroundColorWhenFreight =
        engine::render::Color::FromBytes(0xE0, 0x8A, 0x2E);
    engine::render::Color _levelTextBackgroundColorWhenTaxi =
        engine::render::Color::FromBytes(0xF2, 0xC2, 0x30);
    engine::Ref<engine::GameObject> _levelText_icon;  ///< the taxi mission's icon
    engine::Ref<engine::GameObject> _levelFreight_icon;

protected:
    void updateUIItems() override;
};
