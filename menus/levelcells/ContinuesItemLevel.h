// The button of the cell after the last level: it tells the player that new levels are being
// made and offers the game's Instagram page.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class ContinuesItemLevel : public engine::Component {
public:
    static constexpr const char* kTemplateName = "ContinuesItemLevel";

    /// Takes the button on its own object and wires it to the dialog.
    void Awake() override;

private:
    static void ShowComingLevelsDialog();

    engine::Ref<engine::ui::Button> _continuesBtn;
};
