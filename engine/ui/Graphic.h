// Graphic: the base of everything a canvas draws; colour, pointer hits and draw items.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

/// What the tree above a graphic contributes to its drawing.
struct UiDrawState {
    /// Product of the canvas groups above, 0..1.
    float alpha = 1.0f;
    /// The intersection of the masks above, screen pixels.
    std::optional<Rect> clip;
};

class Graphic : public Component {
public:
    /// Colour with alpha (0..1).
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Set by a Selectable for its state look; multiplies the colour.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    /// Whether pointer hits stop at this graphic (transparent ones included).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// True when the screen point (pixels) is on this graphic.
    virtual bool HitTest(Vector2 screenPoint);
    /// Appends this graphic's items for one frame.
    virtual void Emit(UiDrawList& list, const UiDrawState& state) = 0;

protected:
    /// An item of this kind over the element's rect with colour, tint, alpha and clip applied.
    UiDrawItem MakeItem(UiDrawKind kind, const UiDrawState& state);

private:
    Color color_;
    Color tint_;
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
