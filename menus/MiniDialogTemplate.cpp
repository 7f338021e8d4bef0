// The generic dialog's template: a dimmed backdrop and a panel that grows with its content,
// with the title, icon, sub-title, description and the button row (OK on the right, as Persian
// reads).
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/MenuTemplates.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace {
using namespace ui_build;

constexpr float kPanelWidth = 560;
constexpr float kButtonSpacing = 24;
const Vector2 kButtonSize{210, 70};

void FixedHeight(engine::GameObject& element, float height) {
    element.AddComponent<ui::LayoutElement>().SetSizes(ui::Axis::Vertical, {-1, height, -1});
}

/// A column that sizes its children to its width and their own height.
ui::VerticalLayoutGroup& Column(engine::GameObject& object, ui::Padding padding, float spacing) {
    auto& column = object.AddComponent<ui::VerticalLayoutGroup>();
    column.SetPadding(padding);
    column.SetSpacing(spacing);
    column.SetChildAlignment(ui::Alignment::UpperCenter);
    column.SetControlChildSize(ui::Axis::Horizontal, true);
    column.SetControlChildSize(ui::Axis::Vertical, true);
    column.SetChildForceExpand(ui::Axis::Vertical, false);
    return column;
}

/// A holder with one wrapped, centred text, hidden as a whole when the text is absent.
ui::Text& TextPart(engine::GameObject& panel, const char* name, int fontSize,
                   ui_palette::Color color) {
    engine::GameObject& part = Rect(panel, name, Place{}).gameObject();
    Column(part, {}, 0);
    ui::Text& text = Label(part, "Text", Place{}, "", fontSize);
    text.SetWrap(true);
    text.SetColor(color);
    return text;
}

/// A zero-height first row whose children hang over the panel without taking part in its
/// layout: the pattern and the close button.
void BuildDecor(engine::GameObject& panel, MiniDialogPopupMenu& dialog) {
    engine::GameObject& decor = Rect(panel, "Decor", Place{}).gameObject();
    FixedHeight(decor, 0);
    ui::Image& pattern = Picture(
        decor, "Pattern", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-8, 220}}, "dialog_pattern");
    pattern.SetRaycastTarget(false);
    dialog._miniDialog_pattern = &pattern.gameObject();
    ui::Image& close = Picture(
        decor, "CloseBtn", Place{{0, 1}, {0, 1}, {0.5f, 0.5f}, {-10, 2}, {60, 60}}, "btn_close");
    dialog.__closeBtn = &close.gameObject().AddComponent<ui::Button>();
}

void BuildButtons(engine::GameObject& panel, MiniDialogPopupMenu& dialog) {
    engine::GameObject& row = Rect(panel, "Buttons", Place{}).gameObject();
    FixedHeight(row, kButtonSize.y);
    auto& layout = row.AddComponent<ui::HorizontalLayoutGroup>();
    layout.SetSpacing(kButtonSpacing);
    layout.SetChildAlignment(ui::Alignment::MiddleCenter);
    layout.SetChildForceExpand(ui::Axis::Horizontal, false);
    layout.SetChildForceExpand(ui::Axis::Vertical, false);
    const Place button{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kButtonSize};
    const CaptionedButton cancel = CaptionButton(row, "CancelBtn", button, "btn_cancel", "", 28);
    const CaptionedButton ok = CaptionButton(row, "ConfirmBtn", button, "btn_ok", "", 28);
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
    auto& fill = root.AddComponent<ui::RectTransform>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    auto& dialog = root.AddComponent<MiniDialogPopupMenu>();

    ui::Image& backdrop = Picture(root, "Background", kStretch, "", ui_palette::kDim);
    dialog.__backGround = &backdrop.gameObject().AddComponent<ui::Button>();

    ui::Image& panelImage = Picture(
        root, "Panel", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kPanelWidth, 300}},
        "dialog_panel");
    engine::GameObject& panel = panelImage.gameObject();
    Column(panel, {36, 36, 18, 30}, 16);
    panel.AddComponent<ui::ContentSizeFitter>().SetFit(ui::Axis::Vertical,
                                                       ui::ContentSizeFitter::Fit::PreferredSize);
    dialog.__panelRect = panel.GetComponent<ui::RectTransform>();
    dialog._miniDialog_Panel_Rect = dialog.__panelRect;

    BuildDecor(panel, dialog);
    dialog._miniDialog_Title_Txt = &Label(panel, "Title", Place{}, "", 36);
    dialog._miniDialog_Title_Txt->SetColor(ui_palette::kTitle);
    ui::Image& icon = Picture(panel, "Icon", Place{}, "");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    FixedHeight(icon.gameObject(), 128);
    dialog._miniDialog_Icon_Img = &icon;
    dialog._miniDialog_Info_Txt = &TextPart(panel, "Info", 28, ui_palette::kSubtitle);
    dialog._miniDialog_Info_Part = &dialog._miniDialog_Info_Txt->transform().parent()->gameObject();
    dialog._miniDialog_Desc_Txt = &TextPart(panel, "Desc", 24, ui_palette::kText);
    dialog._miniDialog_Desc_Part = &dialog._miniDialog_Desc_Txt->transform().parent()->gameObject();
    BuildButtons(panel, dialog);
}
