// Graphic hit testing and the common part of its draw items.
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Graphic::HitTest(Vector2 screenPoint) {
    return RequireRect(*this).ContainsScreenPoint(screenPoint);
}

UiDrawItem Graphic::MakeItem(UiDrawKind kind, const UiDrawState& state) {
    UiDrawItem item;
    item.kind = kind;
    item.corners = RequireRect(*this).GetWorldCorners();
    item.color = color_ * tint_;
    item.color.a *= state.alpha;
    item.clip = state.clip;
    return item;
}

}  // namespace engine::ui
