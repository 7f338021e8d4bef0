// The screen-space clip of a rect mask.
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Grows a box from the first corner over all four; GetWorldCorners brings the transform chain up
// to date first, so the clip follows pending layout changes.
Rect RectMask2D::ClipRect() const {
    const auto corners = RequireRect(*this).GetWorldCorners();
    Vector2 min = corners[0], max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    return Rect::FromMinMax(min, max);
}

}  // namespace engine::ui
