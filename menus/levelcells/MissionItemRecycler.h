// The mission list's cell for both mission kinds: the position, name, banner, the kind's colour
// and icon, the car the mission opens, and the switch mark or lock by the player's progress.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/carousel/RecyclableItem.h"

class MissionItemRecycler : public RecyclableScroolKel::RecyclableItem {
public:
    static constexpr const char* kTemplateName = "MissionItemCell";

    // Template data.
    engine::Ref<engine::ui::Text> _indexNumber;
    engine::Ref<engine::ui::Text> _titleTxt;
    engine::Ref<engine::ui::Image> _banarImg;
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
    engine::Ref<engine::GameObject> _activeSwitch;
    engine::Ref<engine::GameObject> _lockedPanel;

protected:
    void updateUIItems() override;
};
