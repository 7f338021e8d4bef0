// Aspect-ratio fitting of a rect by its own size or its parent's.
#include "engine/ui/RatioFitter.h"

#include <cmath>
#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Derives one dimension of a rect from the other, or both from the parent, and writes them through
// the RectTransform setters. Mode and ratio changes, layout passes and LateUpdate all end in
// Apply, which may run repeatedly because it computes from current sizes.
void RatioFitter::SetMode(Mode mode) {
    mode_ = mode;
    Apply();
}

void RatioFitter::SetAspectRatio(float ratio) {
    // The negated comparison also rejects NaN, which a plain ratio <= 0 test would let by.
    if (!(ratio > 0) || !std::isfinite(ratio))
        throw std::invalid_argument("RatioFitter: the ratio must be positive and finite");
    ratio_ = ratio;
    Apply();
}

void RatioFitter::SetLayout(Axis) { Apply(); }

void RatioFitter::Apply() {
    RectTransform& rect = RequireRect(*this);
    const Vector2 size = rect.rect().size();
    switch (mode_) {
        case Mode::None:
            return;
        case Mode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(Axis::Vertical, size.x / ratio_);
            return;
        case Mode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(Axis::Horizontal, size.y * ratio_);
            return;
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            const RectTransform* parent = rect.parentRect();
            if (parent == nullptr) return;
            const Vector2 room = parent->rect().size();
            // In a 400 by 200 parent with ratio 1, height is the tighter bound: fitting gives 200
            // by 200, enveloping takes the width and gives 400 by 400.
            const bool heightBound = room.y * ratio_ < room.x;
            const bool useHeight = mode_ == Mode::FitInParent ? heightBound : !heightBound;
            const Vector2 fitted =
                useHeight ? Vector2{room.y * ratio_, room.y} : Vector2{room.x, room.x / ratio_};
            // With anchors stretched over the parent, the size delta is the difference from the
            // parent's size, here fitted - room. Position zero centres the rect when its pivot is
            // 0.5.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetAnchoredPosition({0, 0});
            rect.SetSizeDelta(fitted - room);
            return;
        }
    }
}

}  // namespace engine::ui
