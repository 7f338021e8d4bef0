// The parts both dialog templates are built from, so the scene loader's dialog looks like the
// generic one: the backdrop and growing panel, the close button, title, texts and button row.
#pragma once

#include "engine/ui/LayoutGroup.h"
#include "menus/PopupMenu.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace dialog_look {
namespace ui = engine::ui;

/// Makes the popup's root cover its canvas edge to edge.
void CoverParent(engine::GameObject& root);
/// The dimmed full-screen backdrop and the centred panel, a column that grows with its content;
/// sets the popup's backdrop and panel and returns the panel.
engine::GameObject& BuildFrame(engine::GameObject& root, PopupMenu& popup);
/// A column that sizes its children to its width and their own height.
ui::VerticalLayoutGroup& Column(engine::GameObject& object, ui::Padding padding, float spacing);
void FixedHeight(engine::GameObject& element, float height);

/// A zero-height first row of the panel whose children hang over the panel without taking part
/// in its layout.
engine::GameObject& BuildDecorRow(engine::GameObject& panel);
/// The close button over the panel's top corner, in the decor row.
ui::Button& BuildCloseButton(engine::GameObject& decor);

ui::Text& BuildTitle(engine::GameObject& panel);
/// A centred text that wraps at the panel's width.
ui::Text& BuildWrappedText(engine::GameObject& parent, const char* name, int fontSize,
                           ui_palette::Color color);
/// A text in the description's look.
ui::Text& BuildDescription(engine::GameObject& parent, const char* name);

/// The row of buttons at the bottom of the panel, centred; the first added sits on the left.
engine::GameObject& BuildButtonRow(engine::GameObject& panel);
ui_build::CaptionedButton BuildRowButton(engine::GameObject& row, const char* name,
                                         const char* sprite);

}  // namespace dialog_look
