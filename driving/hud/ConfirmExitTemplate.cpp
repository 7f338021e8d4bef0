// The exit question: a dimmed backdrop and a small panel with the question, exit and stay,
// built from data/ui/screens/confirm-exit.json.
#include "driving/hud/ConfirmExitPopupMenu.h"
#include "menus/MenuScreens.h"

const ScreenSlots<ConfirmExitPopupMenu>& ConfirmExitSlots() {
    using Slots = ScreenSlots<ConfirmExitPopupMenu>;
    using D = ConfirmExitPopupMenu;
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("panel", &D::_miniDialog_Panel_Rect),
        Slots::Bind("confirm", &D::_miniDialog_Confirm_Btn),
        Slots::Bind("close", &D::_miniDialog_Close_Btn),
    });
    return slots;
}

void BuildConfirmExitPopUp(engine::GameObject& root) {
    menu_screens::Build(root, ConfirmExitPopupMenu::kScreenName, ConfirmExitSlots());
}
