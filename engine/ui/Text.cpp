// Text sizes (preferred, best fit) and its draw request.
#include "engine/ui/Text.h"

#include <stdexcept>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

// Holds a string and its font settings, asks the current TextMeasurer how much room they need, and
// emits a draw item with the font size already resolved. The setters here that can alter the
// measured size end in MarkDirty, which requests a layout rebuild.
void Text::SetText(std::string text) {
    // Setting the same string repeatedly costs no layout rebuild.
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
}

void Text::SetFontSize(int size) {
    if (size <= 0) throw std::invalid_argument("Text: the font size must be positive");
    fontSize_ = size;
    MarkDirty();
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
    MarkDirty();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    if (minSize <= 0 || minSize > maxSize)
        throw std::invalid_argument("Text: best fit needs 0 < minimum <= maximum");
    bestFit_ = on;
    bestFitMin_ = minSize;
    bestFitMax_ = maxSize;
    MarkDirty();
}

float Text::WrapWidth() const { return wrap_ ? RequireRect(*this).rect().width : 0.0f; }

int Text::resolvedFontSize() const {
    if (!bestFit_) return fontSize_;
    const Vector2 box = RequireRect(*this).rect().size();
    const TextMeasurer& measurer = TextMeasurer::Current();
    // Measures from the largest size down and takes the first that fits. With 10..40 it tries 40
    // to 11; 10 is returned unmeasured, so the text may still overflow at the minimum.
    for (int size = bestFitMax_; size > bestFitMin_; --size) {
        const Vector2 needed = measurer.Measure(text_, size, WrapWidth());
        if (needed.x <= box.x && needed.y <= box.y) return size;
    }
    return bestFitMin_;
}

float Text::preferredSize(Axis axis) const {
    // The width is measured unwrapped, because wrapping at the rect's present width would make the
    // preferred width depend on the width already given.
    const float wrapWidth = axis == Axis::Horizontal ? 0.0f : WrapWidth();
    return Along(TextMeasurer::Current().Measure(text_, fontSize_, wrapWidth), axis);
}

void Text::Emit(UiDrawList& list, const UiDrawState& state) {
    if (text_.empty()) return;
    UiDrawItem item = MakeItem(UiDrawKind::Text, state);
    item.text = {text_, resolvedFontSize(), alignment_, wrap_, RequireRect(*this).rect().size()};
    list.push_back(std::move(item));
}

void Text::MarkDirty() {
    // Looks the rect up without requiring it, so the setters also work on an object that has none.
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine::ui
