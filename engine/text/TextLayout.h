// Text laid out for drawing: logical-order UTF-8 broken into lines that fit a width, each line
// split into bidi runs and then into runs of one font, placed left to right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Bidi.h"
#include "engine/text/FontSet.h"

namespace engine::text {

/// Start is the paragraph's reading start: left for left-to-right text, right for Persian.
enum class TextAlignment { Start, Left, Center, Right };

struct LayoutOptions {
    int maxWidth = 0;  ///< line width in pixels to break at; 0 keeps each paragraph on one line
    TextAlignment alignment = TextAlignment::Start;
    ParagraphDirection direction = ParagraphDirection::Auto;
    bool operator==(const LayoutOptions&) const = default;
};

/// Characters shaped together: one direction, one font.
struct ShapedRun {
    std::string text;  ///< UTF-8 in logical order, as the shaper receives it
    TextDirection direction = TextDirection::LeftToRight;
    const Font* font = nullptr;
    /// Index (code points into the whole text) of each character, left to right as drawn.
    std::vector<std::size_t> clusters;
    int x = 0;      ///< left edge from the line's left edge, pixels
    int width = 0;  ///< pixels
};

struct ShapedLine {
    std::vector<ShapedRun> runs;  ///< left to right
    int x = 0;                    ///< left edge inside the box after alignment, pixels
    int width = 0;                ///< pixels
};

struct TextLayout {
    std::vector<ShapedLine> lines;  ///< top to bottom
    TextDirection paragraph = TextDirection::LeftToRight;
    int contentWidth = 0;  ///< the widest line, pixels
    int boxWidth = 0;      ///< width lines are aligned in: maxWidth, or wider if a word overflows
    int lineSkip = 0;      ///< distance between baselines, pixels
    int ascent = 0;        ///< top of a line to its baseline, pixels

    /// Pixels from the first line's top to the last line's bottom.
    int height() const { return static_cast<int>(lines.size()) * lineSkip; }
};

/// Lays out `utf8`. Lines break at spaces and at '\n'; a word wider than the width gets a line
/// of its own and widens the box rather than being cut.
TextLayout LayoutText(std::string_view utf8, const FontSet& fonts, const LayoutOptions& options);

/// The characters some run's font has no glyph for (drawn as boxes); whitespace is not counted.
std::u32string MissingGlyphs(const TextLayout& layout);

}  // namespace engine::text
