// Text: a UTF-8 string drawn by the text engine; it asks the TextMeasurer for its size.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

class Text final : public Graphic, public ILayoutElement {
public:
    /// Logical-order UTF-8 (Persian stays in reading order; shaping happens when drawn).
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Canvas units; throws std::invalid_argument unless positive.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    /// Break lines at the rect's width.
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    /// With best fit the size shrinks from maxSize down to minSize until the text fits the rect.
    bool bestFit() const { return bestFit_; }
    /// Throws std::invalid_argument unless 0 < minSize <= maxSize.
    void SetBestFit(bool on, int minSize, int maxSize);

    /// The size the text is drawn at: fontSize, or the best fit.
    int resolvedFontSize() const;

    void Emit(UiDrawList& list, const UiDrawState& state) override;

    float minSize(Axis) const override { return 0; }
    /// Width unwrapped; height at the rect's width when wrapping.
    float preferredSize(Axis axis) const override;
    float flexibleSize(Axis) const override { return -1; }

private:
    float WrapWidth() const;
    void MarkDirty();

    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::UpperLeft;
    bool wrap_ = false;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

}  // namespace engine::ui
