// Measuring text by laying it out with the shared fonts.
#include "engine/ui/ShapedTextMeasurer.h"

#include <cmath>

#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"

namespace engine::ui {

// Lays the text out with the default font provider, at a font size of at least 1, and returns the
// content width and layout height.
Vector2 ShapedTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
    text::LayoutOptions options;
    // Rounded down so lines are not broken for more than the given width: 99.7 becomes 99.
    options.maxWidth = wrapWidth > 0.0f ? static_cast<int>(std::floor(wrapWidth)) : 0;
    const text::TextLayout layout =
        text::LayoutText(text, text::FontProvider::Default().At(std::max(fontSize, 1)), options);
    return {static_cast<float>(layout.contentWidth), static_cast<float>(layout.height())};
}

}  // namespace engine::ui
