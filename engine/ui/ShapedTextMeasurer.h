// Text sizes from the real text pipeline (bidi, font fallback, shaping), for layouts and fitting.
#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

class ShapedTextMeasurer final : public TextMeasurer {
public:
    Vector2 Measure(std::string_view text, int fontSize, float wrapWidth) const override;
};

}  // namespace engine::ui
