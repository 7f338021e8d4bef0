// Fitting a rect to its content's layout size.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Sizes a rect from its content in two stages: a changed fit or an enable only marks the layout
// dirty, and SetLayout() later writes the size, one axis per call.
void ContentSizeFitter::SetFit(Axis axis, Fit fit) {
    fit_[static_cast<int>(axis)] = fit;
    MarkDirty();
}

void ContentSizeFitter::OnEnable() { MarkDirty(); }

void ContentSizeFitter::SetLayout(Axis axis) {
    RectTransform& rect = RequireRect(*this);
    switch (fit(axis)) {
        case Fit::Unconstrained:
            // The size on this axis stays as it was.
            return;
        case Fit::MinSize:
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::MinSize(rect, axis));
            return;
        case Fit::PreferredSize:
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::PreferredSize(rect, axis));
            return;
    }
}

void ContentSizeFitter::MarkDirty() {
    // Without a RectTransform the request is dropped.
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
