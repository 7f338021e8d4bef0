// Effective layout sizes and the LayoutElement override.
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

#include "engine/ui/ComponentQuery.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Answers what size a rect asks for by polling the layout elements on its object, and lets one
// component state such sizes itself. The queries share one poll that picks an answer by priority
// and falls back to 0. A change to the stated sizes queues a layout rebuild if the object has a
// RectTransform, and otherwise has no further effect.
template <typename Read>
float Property(const RectTransform& rect, Read&& read) {
    float best = 0.0f;
    int bestPriority = std::numeric_limits<int>::min();
    ForEachActive<ILayoutElement>(rect.gameObject(), [&](const ILayoutElement& element) {
        const float value = read(element);
        // A negative value is dropped before its priority counts: 120 at priority 0 and 80 at
        // priority 1 give 80, but -1 at priority 1 leaves 120.
        if (value < 0) return;
        const int priority = element.layoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    });
    return best;
}
}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, Axis axis) {
    return Property(rect, [axis](const ILayoutElement& e) { return e.minSize(axis); });
}

float LayoutUtility::PreferredSize(const RectTransform& rect, Axis axis) {
    // A minimum of 50 with a preferred size of 30 gives 50.
    return std::max(MinSize(rect, axis), Property(rect, [axis](const ILayoutElement& e) {
                        return e.preferredSize(axis);
                    }));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, Axis axis) {
    return Property(rect, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); });
}

void LayoutElement::SetSizes(Axis axis, Sizes sizes) {
    (axis == Axis::Horizontal ? width_ : height_) = sizes;
    MarkDirty();
}

void LayoutElement::OnEnable() { MarkDirty(); }
void LayoutElement::OnDisable() { MarkDirty(); }

void LayoutElement::MarkDirty() {
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
