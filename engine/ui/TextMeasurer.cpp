// The measurer registry and the estimate used without a text engine.
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"

namespace engine::ui {

// Hands out the measurer in use and supplies a fallback estimate that needs no font data, only
// character counts per line. The estimate is created on first use and serves whenever current_ is
// null.
const TextMeasurer& TextMeasurer::Current() {
    static const EstimatedTextMeasurer estimate;
    return current_ ? *current_ : estimate;
}

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    current_ = std::move(measurer);
}

Vector2 EstimatedTextMeasurer::Measure(std::string_view text, int fontSize, float wrapWidth) const {
    if (text.empty()) return {};
    const float charWidth = fontSize * 0.5f;
    // At least 1, so a very narrow width cannot cause a division by zero below. Size 20 and width
    // 95 give characters 10 wide, 9 per line.
    const int perLine = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / charWidth)) : 0;
    int lines = 0;
    std::size_t widest = 0;
    const std::u32string chars = DecodeUtf8(text);
    std::size_t start = 0;
    // Including the end position counts the empty line after a trailing line feed: "a\n" makes two
    // lines.
    while (start <= chars.size()) {
        const std::size_t end = std::min(chars.find(U'\n', start), chars.size());
        std::size_t length = end - start;
        if (perLine > 0 && length > static_cast<std::size_t>(perLine)) {
            // Rounds up: 20 characters at 9 per line take 3 lines.
            lines += static_cast<int>((length + perLine - 1) / perLine);
            length = perLine;
        } else {
            ++lines;
        }
        widest = std::max(widest, length);
        start = end + 1;
    }
    return {widest * charWidth, lines * fontSize * 1.2f};
}

}  // namespace engine::ui
