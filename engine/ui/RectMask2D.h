// RectMask2D: hides the parts of its descendants outside its rect, for drawing and for hits.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectMask2D final : public Component {
public:
    /// The clip in screen pixels: the bounds of the rect's corners (a rotated mask clips to its
    /// bounding box).
    Rect ClipRect() const;
};

}  // namespace engine::ui
