// The shared dialog parts.
#include "menus/DialogLook.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace dialog_look {
using namespace ui_build;

namespace {
// Builds the parts of a dialog as objects under a given root. BuildFrame comes first and returns
// the panel, a column whose height follows its rows. The other builders add to it in call order,
// so the decor row has to be built before the title to be the first row. Titles, texts and
// captions start empty, for the caller to fill through what is returned.
constexpr float kPanelWidth = 560;
constexpr float kButtonSpacing = 24;
// Two buttons and their gap take 2 * 210 + 24 = 444 of the panel's 560 units; three would need
// 678.
const Vector2 kButtonSize{210, 70};
}  // namespace

void CoverParent(engine::GameObject& root) {
    auto& fill = root.AddComponent<ui::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the rectangle exactly its parent's
    // size, also after the parent is resized.
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
}

engine::GameObject& BuildFrame(engine::GameObject& root, PopupMenu& popup) {
    // Created before the panel so that the panel is drawn over it.
    ui::Image& backdrop = Picture(root, "Background", kStretch, "", ui_palette::kDim);
    popup.__backGround = &backdrop.gameObject().AddComponent<ui::Button>();

    ui::Image& panelImage = Picture(
        root, "Panel", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kPanelWidth, 300}},
        "dialog_panel");
    engine::GameObject& panel = panelImage.gameObject();
    Column(panel, {36, 36, 18, 30}, 16);
    // The height of 300 above is only a start: the fitter replaces it with the column's preferred
    // height, while the width stays 560.
    panel.AddComponent<ui::ContentSizeFitter>().SetFit(ui::Axis::Vertical,
                                                       ui::ContentSizeFitter::Fit::PreferredSize);
    popup.__panelRect = panel.GetComponent<ui::RectTransform>();
    return panel;
}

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

void FixedHeight(engine::GameObject& element, float height) {
    element.AddComponent<ui::LayoutElement>().SetSizes(ui::Axis::Vertical, {-1, height, -1});
}

engine::GameObject& BuildDecorRow(engine::GameObject& panel) {
    engine::GameObject& decor = Rect(panel, "Decor", Place{}).gameObject();
    FixedHeight(decor, 0);
    return decor;
}

ui::Button& BuildCloseButton(engine::GameObject& decor) {
    // Centred 10 left of and 2 above the row's top left corner: being 60 wide, it reaches from 40
    // left to 20 right of that corner.
    ui::Image& close = Picture(
        decor, "CloseBtn", Place{{0, 1}, {0, 1}, {0.5f, 0.5f}, {-10, 2}, {60, 60}}, "btn_close");
    return close.gameObject().AddComponent<ui::Button>();
}

ui::Text& BuildTitle(engine::GameObject& panel) {
    ui::Text& title = Label(panel, "Title", Place{}, "", 36);
    title.SetColor(ui_palette::kTitle);
    return title;
}

ui::Text& BuildWrappedText(engine::GameObject& parent, const char* name, int fontSize,
                           ui_palette::Color color) {
    ui::Text& text = Label(parent, name, Place{}, "", fontSize);
    text.SetWrap(true);
    text.SetColor(color);
    return text;
}

ui::Text& BuildDescription(engine::GameObject& parent, const char* name) {
    return BuildWrappedText(parent, name, 24, ui_palette::kText);
}

engine::GameObject& BuildButtonRow(engine::GameObject& panel) {
    engine::GameObject& row = Rect(panel, "Buttons", Place{}).gameObject();
    FixedHeight(row, kButtonSize.y);
    auto& layout = row.AddComponent<ui::HorizontalLayoutGroup>();
    layout.SetSpacing(kButtonSpacing);
    layout.SetChildAlignment(ui::Alignment::MiddleCenter);
    // Without expansion the buttons stay together in the middle, 24 apart, instead of spreading
    // over the row's width.
    layout.SetChildForceExpand(ui::Axis::Horizontal, false);
    layout.SetChildForceExpand(ui::Axis::Vertical, false);
    return row;
}

CaptionedButton BuildRowButton(engine::GameObject& row, const char* name, const char* sprite) {
    const Place button{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kButtonSize};
    return CaptionButton(row, name, button, sprite, "", 28);
}

}  // namespace dialog_look
