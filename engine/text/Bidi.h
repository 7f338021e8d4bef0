// Splitting a line of logical-order text into directional runs in visual order (FriBidi).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class TextDirection { LeftToRight, RightToLeft };

/// How a paragraph's base direction is chosen: from its first strong character, or forced.
enum class ParagraphDirection { Auto, LeftToRight, RightToLeft };

/// Code points [start, start + length) of the line, all drawn in one direction.
struct BidiRun {
    std::size_t start = 0;
    std::size_t length = 0;
    TextDirection direction = TextDirection::LeftToRight;
};

struct BidiLine {
    TextDirection paragraph = TextDirection::LeftToRight;  ///< the resolved base direction
    std::vector<BidiRun> runs;                             ///< visual order, left to right
};

/// Auto takes the direction of the first strong character; left to right when there is none.
TextDirection ResolveDirection(std::u32string_view text, ParagraphDirection direction);

/// Texts written for a shaper that never mirrors put a right-to-left phrase's brackets in the
/// order they are seen, closing bracket first: "نشد )باک خالی شد(". Such a pair (a closing
/// bracket without an opening one before it, then an opening one without a closing one after
/// it) is turned into the logical pair the bidi algorithm mirrors, so both ways of writing show
/// alike. Matched pairs and lone brackets (":)") stay as they are.
void PairReversedBrackets(std::u32string& text);

/// The runs of one line (no line breaks inside), in visual order.
BidiLine SplitBidiRuns(std::u32string_view line, TextDirection paragraph);

}  // namespace engine::text
