// TextMeasurer: how big a text will be once set; the text engine plugs its own in.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Vector.h"

namespace engine::ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Size in canvas units of logical UTF-8 `text` set at `fontSize` (canvas units), with lines
    /// broken to fit `wrapWidth` (canvas units), or only at line feeds when it is 0 or less.
    virtual Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const = 0;

    /// The measurer in use: the one set, or the estimate.
    static const TextMeasurer& Current();
    /// Null goes back to the estimate.
    static void SetCurrent(std::shared_ptr<const TextMeasurer> measurer);

private:
    static inline std::shared_ptr<const TextMeasurer> current_;
};

/// A stand-in until glyphs can be measured: every character half an em wide, lines 1.2 em high,
/// wrapping after as many characters as fit.
class EstimatedTextMeasurer final : public TextMeasurer {
public:
    Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const override;
};

}  // namespace engine::ui
