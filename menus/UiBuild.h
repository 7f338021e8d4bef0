// Small helpers for interface objects made in code: placed rects, pictures, captioned buttons.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui_build {

namespace ui = engine::ui;
using engine::Vector2;

/// Where a rect sits in its parent.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{};
    Vector2 size{100, 100};
};

/// Fills the parent edge to edge.
inline constexpr Place kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}};

/// A child object with a rect placed in the parent.
ui::RectTransform& Rect(engine::GameObject& parent, std::string name, const Place& place);
/// A child picture: the named sprite tinted by `color`, or a solid rect when `sprite` is empty.
ui::Image& Picture(engine::GameObject& parent, std::string name, const Place& place,
                   std::string sprite,
                   engine::render::Color color = engine::render::Color::White());
struct CaptionedButton {
    ui::Button& button;
    ui::Text& caption;
};
/// A child button drawn with the named sprite, with a centred caption named "Text".
CaptionedButton CaptionButton(engine::GameObject& parent, std::string name, const Place& place,
                              std::string sprite, std::string caption, int fontSize);

}  // namespace ui_build
