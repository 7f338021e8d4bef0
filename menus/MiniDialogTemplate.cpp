// The generic dialog's template: a dimmed backdrop and a panel that grows with its content,
// with the title, icon, sub-title, description and the button row (OK on the right, as Persian
// reads).
#include "menus/DialogLook.h"
#include "menus/MenuTemplates.h"
#include "menus/MiniDialogPopupMenu.h"

namespace {
using namespace ui_build;
using namespace dialog_look;

/// A holder for one wrapped text, hidden as a whole when the text is absent.
engine::GameObject& TextHolder(engine::GameObject& panel, const char* name) {
    engine::GameObject& part = Rect(panel, name, Place{}).gameObject();
    Column(part, {}, 0);
    return part;
}

/// The pattern and the close button, hanging over the panel.
void BuildDecor(engine::GameObject& panel, MiniDialogPopupMenu& dialog) {
    engine::GameObject& decor = BuildDecorRow(panel);
    ui::Image& pattern = Picture(
        decor, "Pattern", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-8, 220}}, "dialog_pattern");
    pattern.SetRaycastTarget(false);
    dialog._miniDialog_pattern = &pattern.gameObject();
    dialog.__closeBtn = &BuildCloseButton(decor);
}

void BuildButtons(engine::GameObject& panel, MiniDialogPopupMenu& dialog) {
    engine::GameObject& row = BuildButtonRow(panel);
    const CaptionedButton cancel = BuildRowButton(row, "CancelBtn", "btn_cancel");
    const CaptionedButton ok = BuildRowButton(row, "ConfirmBtn", "btn_ok");
    dialog._miniDialog_CancelBtn_Btn = &cancel.button;
    dialog._miniDialog_CancelBtnText_Txt = &cancel.caption;
    dialog._miniDialog_ConfirmBtn_Btn = &ok.button;
    dialog._miniDialog_ConfirmBtnText_Txt = &ok.caption;
    ui::Image& okIcon = Picture(ok.button.gameObject(), "Icon",
                                Place{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {34, 3}, {38, 38}}, "");
    okIcon.SetPreserveAspect(true);
    okIcon.SetRaycastTarget(false);
    dialog._miniDialog_ConfirmBtnIcon_Img = &okIcon;
}

}  // namespace

void BuildMiniDialogPopupMenu(engine::GameObject& root) {
    CoverParent(root);
    auto& dialog = root.AddComponent<MiniDialogPopupMenu>();
    engine::GameObject& panel = BuildFrame(root, dialog);
    dialog._miniDialog_Panel_Rect = dialog.__panelRect;

    BuildDecor(panel, dialog);
    dialog._miniDialog_Title_Txt = &BuildTitle(panel);
    ui::Image& icon = Picture(panel, "Icon", Place{}, "");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    FixedHeight(icon.gameObject(), 128);
    dialog._miniDialog_Icon_Img = &icon;
    dialog._miniDialog_Info_Part = &TextHolder(panel, "Info");
    dialog._miniDialog_Info_Txt =
        &BuildWrappedText(*dialog._miniDialog_Info_Part, "Text", 28, ui_palette::kSubtitle);
    dialog._miniDialog_Desc_Part = &TextHolder(panel, "Desc");
    dialog._miniDialog_Desc_Txt = &BuildDescription(*dialog._miniDialog_Desc_Part, "Text");
    BuildButtons(panel, dialog);
}
