// The generic dialog: a dimmed backdrop and a panel that grows with its content, with the
// title, icon, sub-title, description and the button row (OK on the right, as Persian reads),
// built from data/ui/screens/mini-dialog.json.
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"
#include "menus/MiniDialogPopupMenu.h"

const ScreenSlots<MiniDialogPopupMenu>& MiniDialogSlots() {
    using Slots = ScreenSlots<MiniDialogPopupMenu>;
    using D = MiniDialogPopupMenu;
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("panel", &D::_miniDialog_Panel_Rect),
        Slots::Bind("pattern", &D::_miniDialog_pattern),
        Slots::Bind("close", &D::__closeBtn),
        Slots::Bind("title", &D::_miniDialog_Title_Txt),
        Slots::Bind("icon", &D::_miniDialog_Icon_Img),
        Slots::Bind("info", &D::_miniDialog_Info_Part),
        Slots::Bind("info_text", &D::_miniDialog_Info_Txt),
        Slots::Bind("desc", &D::_miniDialog_Desc_Part),
        Slots::Bind("desc_text", &D::_miniDialog_Desc_Txt),
        Slots::Bind("cancel", &D::_miniDialog_CancelBtn_Btn),
        Slots::Bind("cancel_text", &D::_miniDialog_CancelBtnText_Txt),
        Slots::Bind("confirm", &D::_miniDialog_ConfirmBtn_Btn),
        Slots::Bind("confirm_text", &D::_miniDialog_ConfirmBtnText_Txt),
        Slots::Bind("confirm_icon", &D::_miniDialog_ConfirmBtnIcon_Img),
    });
    return slots;
}

void BuildMiniDialogPopupMenu(engine::GameObject& root) {
    menu_screens::Build(root, menu_screens::kMiniDialog, MiniDialogSlots());
}
