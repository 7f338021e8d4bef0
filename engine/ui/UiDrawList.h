// The UI's output for one frame: what to draw, in order, for the renderer to consume.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine::render {
class Image;
}

namespace engine::ui {

enum class UiDrawKind {
    SolidRect,  ///< the quad filled with `color`
    Sprite,     ///< the sprite named `sprite` (or the held `picture`), tinted by `color`
    Texture,    ///< the texture `textureId` (its `uv` part), tinted by `color`
    Text,       ///< `text` shaped, wrapped and set in the quad, in `color`
};

/// A text to set: the renderer shapes, reorders (bidi) and wraps it inside a box of `boxSize`
/// canvas units, then maps that box onto the item's corners (which carry scale and rotation).
struct UiTextRequest {
    /// Logical-order UTF-8, Persian included; never pre-shaped or reordered.
    std::string text;
    /// Canvas units (equal to pixels at canvas scale 1); best fit is already resolved.
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    /// Break lines to fit boxSize.x; otherwise only at line feeds.
    bool wrap = false;
    /// The element's rect size, canvas units.
    Vector2 boxSize;
};

/// One quad. Corners are bottom-left, top-left, top-right, bottom-right in screen pixels (origin
/// bottom-left, y up) after every transform, so a rotated or scaled element arrives as drawn.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::SolidRect;
    std::array<Vector2, 4> corners{};
    /// Straight alpha; canvas-group alpha and button tints are already multiplied in.
    Color color;
    /// Screen-pixel rect outside which nothing of this item shows (from RectMask2D).
    std::optional<Rect> clip;

    /// Sprite: the exact sprite name.
    std::string sprite;
    /// Sprite: the picture shown when no name is given.
    std::shared_ptr<const render::Image> picture;
    /// Sprite: fit the sprite's own aspect inside the quad, centred, instead of stretching.
    bool preserveAspect = false;
    /// Sprite: draw desaturated (disabled looks).
    bool grayscale = false;

    /// Texture: the renderer's texture id (render textures included).
    std::uint64_t textureId = 0;
    /// Texture: the part of the texture shown, 0..1 with v up.
    Rect uv{0, 0, 1, 1};

    /// Text: what to set.
    UiTextRequest text;
};

/// Every canvas's items: canvases by ascending sort order, each in tree order (parents first,
/// earlier siblings first). Later items draw over earlier ones.
using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine::ui
