// The question asked before a single-ticket event run is left from the pause menu: confirming
// goes home to the event's leaderboard, cancelling closes the question over the paused game.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class ConfirmExitPopupMenu : public PopupMenu {
public:
    /// The template the event level's pause menu instantiates under its menus canvas.
    static constexpr const char* kTemplateName = "ConfirmExitPopUp";
    static constexpr const char* kScreenName = "confirm-exit";
    static constexpr const char* kCancelSound = "Regular btn click";

    // Template data.
    engine::Ref<engine::ui::RectTransform> _miniDialog_Panel_Rect;
    engine::Ref<engine::ui::Button> _miniDialog_Confirm_Btn;
    engine::Ref<engine::ui::Button> _miniDialog_Close_Btn;

    /// Wires the two buttons and pops in; the backdrop only keeps taps off the pause menu.
    void Start() override;

private:
    void confirmExit();
    /// Pops out on real time (the game stays paused) and is destroyed at the end.
    void CancelExit();
};

const ScreenSlots<ConfirmExitPopupMenu>& ConfirmExitSlots();
void BuildConfirmExitPopUp(engine::GameObject& root);
