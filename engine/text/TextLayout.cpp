// Line breaking, bidi runs, per-character font fallback and alignment.
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace engine::text {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

// Joiners, direction marks and variation selectors: drawn with whatever font surrounds them so
// they never split a word between two fonts.
bool IsFormatCharacter(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

class LineShaper {
public:
    LineShaper(const std::u32string& text, const FontSet& fonts, TextDirection paragraph)
        : text_(text), fonts_(fonts), paragraph_(paragraph) {}

    /// Shapes text_[start, end) as one line.
    ShapedLine Shape(std::size_t start, std::size_t end) const {
        ShapedLine line;
        const BidiLine bidi =
            SplitBidiRuns(std::u32string_view(text_).substr(start, end - start), paragraph_);
        // Run starts count from the line, so `start` is added to turn them into indices into the
        // whole text, which the clusters need. The runs arrive in visual order, so appending each
        // at the current line width places them left to right.
        for (const BidiRun& run : bidi.runs)
            AddFontRuns(line, start + run.start, run.length, run.direction);
        return line;
    }

private:
    // Splits one bidi run where the font changes. A character keeps the current font when that
    // font has it, so spaces and digits inside a Latin phrase stay Latin.
    void AddFontRuns(ShapedLine& line, std::size_t start, std::size_t length,
                     TextDirection dir) const {
        // Pieces are collected in logical order first, because their x positions depend on the
        // visual order settled below.
        std::vector<ShapedRun> pieces;
        std::size_t pieceStart = start;
        const Font* current = nullptr;
        // Closes the piece ending before `pieceEnd`. An empty piece is skipped, which also covers
        // a zero-length run, where `current` is still null.
        auto flush = [&](std::size_t pieceEnd) {
            if (pieceEnd > pieceStart)
                pieces.push_back(MakeRun(pieceStart, pieceEnd, dir, *current));
            pieceStart = pieceEnd;
        };
        for (std::size_t i = start; i < start + length; ++i) {
            const char32_t c = text_[i];
            // A format character at the very start of a run has no current font to keep, so it
            // goes through FontFor like any other.
            if (current && (IsFormatCharacter(c) || current->HasGlyph(c))) continue;
            const Font& font = fonts_.FontFor(c);
            // FontFor falls back to the first font when no font has the glyph, so it can return
            // the current one; the piece then continues unsplit.
            if (current && &font != current) flush(i);
            current = &font;
        }
        flush(start + length);
        // In a right-to-left run the logically last piece is leftmost. Pieces A (30 wide) then B
        // (20 wide) at the start of a line put B at x = 0 and A at x = 20.
        if (dir == TextDirection::RightToLeft) std::reverse(pieces.begin(), pieces.end());
        for (ShapedRun& piece : pieces) {
            piece.x = line.width;
            line.width += piece.width;
            line.runs.push_back(std::move(piece));
        }
    }

    ShapedRun MakeRun(std::size_t start, std::size_t end, TextDirection dir,
                      const Font& font) const {
        ShapedRun run;
        run.text = EncodeUtf8(std::u32string_view(text_).substr(start, end - start));
        run.direction = dir;
        run.font = &font;
        for (std::size_t i = start; i < end; ++i) run.clusters.push_back(i);
        // The text stays in logical order for the shaper; only the cluster list is turned to match
        // the drawing. Code points 4 to 6 of a right-to-left run are listed as 6, 5, 4.
        if (dir == TextDirection::RightToLeft)
            std::reverse(run.clusters.begin(), run.clusters.end());
        run.width = font.Measure(run.text, dir);
        return run;
    }

    // Text and fonts are held by reference, so both must outlive the shaper, and the text must not
    // change while it is in use.
    const std::u32string& text_;
    const FontSet& fonts_;
    TextDirection paragraph_;
};

std::size_t SkipSpaces(const std::u32string& text, std::size_t i, std::size_t end) {
    while (i < end && IsSpace(text[i])) ++i;
    return i;
}

// Returns `start` when the range is all spaces, which BreakParagraph uses to recognise that there
// is no word yet.
std::size_t TrimSpaces(const std::u32string& text, std::size_t start, std::size_t end) {
    while (end > start && IsSpace(text[end - 1])) --end;
    return end;
}

// Greedy breaking: each line takes as many words as fit.
void BreakParagraph(const LineShaper& shaper, const std::u32string& text, std::size_t start,
                    std::size_t end, int maxWidth, std::vector<ShapedLine>& lines) {
    // Without a width limit only trailing spaces are dropped; leading ones are shaped with the
    // line.
    if (maxWidth <= 0) {
        lines.push_back(shaper.Shape(start, TrimSpaces(text, start, end)));
        return;
    }
    std::size_t lineStart = start;
    std::size_t fitEnd = start;
    ShapedLine fit;
    bool hasFit = false;
    // The loop includes `end` itself, so the last word is closed by the end of the paragraph just
    // as others are by a space.
    for (std::size_t i = start; i <= end; ++i) {
        if (i < end && !IsSpace(text[i])) continue;
        const std::size_t candidateEnd = TrimSpaces(text, lineStart, i);
        if (candidateEnd == lineStart) continue;
        // The whole line is shaped again for each added word, since bidi order and font choice
        // depend on the neighbouring characters and word widths cannot simply be summed.
        ShapedLine candidate = shaper.Shape(lineStart, candidateEnd);
        // Without a fit yet, a word is accepted at any width, which is how an overlong word gets
        // its own line. With maxWidth 100, words of 60 and 50 and a space of 5 need 115, so the 60
        // becomes a line and the 50 starts the next.
        if (hasFit && candidate.width > maxWidth) {
            lines.push_back(std::move(fit));
            // Spaces at the break belong to neither line. The candidate must be shaped again
            // because it now starts at the word that did not fit.
            lineStart = SkipSpaces(text, fitEnd, end);
            candidate = shaper.Shape(lineStart, candidateEnd);
        }
        fit = std::move(candidate);
        fitEnd = candidateEnd;
        hasFit = true;
    }
    // A blank paragraph still adds a line without runs, so it takes up one line skip of height.
    lines.push_back(hasFit ? std::move(fit) : ShapedLine{});
}

int AlignedX(TextAlignment alignment, TextDirection paragraph, int boxWidth, int lineWidth) {
    if (alignment == TextAlignment::Start)
        alignment =
            paragraph == TextDirection::RightToLeft ? TextAlignment::Right : TextAlignment::Left;
    switch (alignment) {
        case TextAlignment::Right:
            // Not negative, because the box is at least as wide as the widest line.
            return boxWidth - lineWidth;
        case TextAlignment::Center:
            return (boxWidth - lineWidth) / 2;
        default:
            return 0;
    }
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const FontSet& fonts, const LayoutOptions& options) {
    std::u32string text = DecodeUtf8(utf8);
    TextLayout layout;
    // Resolved once for the whole text, so all its paragraphs share one direction and one meaning
    // of Start.
    layout.paragraph = ResolveDirection(text, options.direction);
    // Has to run before the shaper is used, as the line ranges and clusters are indices into the
    // text it leaves behind.
    if (layout.paragraph == TextDirection::RightToLeft) PairReversedBrackets(text);
    layout.lineSkip = fonts.lineSkip();
    layout.ascent = fonts.ascent();
    const LineShaper shaper(text, fonts, layout.paragraph);
    std::size_t paragraphStart = 0;
    // The comparison includes the size, so empty text gives one empty line, and "ab" followed by a
    // newline gives two lines.
    while (paragraphStart <= text.size()) {
        const std::size_t newline = std::min(text.find(U'\n', paragraphStart), text.size());
        BreakParagraph(shaper, text, paragraphStart, newline, options.maxWidth, layout.lines);
        paragraphStart = newline + 1;
    }
    for (const ShapedLine& line : layout.lines)
        layout.contentWidth = std::max(layout.contentWidth, line.width);
    // Alignment needs the final box width, which is known only after every line has been measured,
    // hence the separate pass below.
    layout.boxWidth = std::max(options.maxWidth, layout.contentWidth);
    for (ShapedLine& line : layout.lines)
        line.x = AlignedX(options.alignment, layout.paragraph, layout.boxWidth, line.width);
    return layout;
}

std::u32string MissingGlyphs(const TextLayout& layout) {
    std::u32string missing;
    for (const ShapedLine& line : layout.lines)
        for (const ShapedRun& run : line.runs)
            for (char32_t c : DecodeUtf8(run.text))
                if (!IsSpace(c) && !IsFormatCharacter(c) && !run.font->HasGlyph(c))
                    missing.push_back(c);
    // Characters are repeated as often as they occur, following the runs' visual order and logical
    // order within a run.
    return missing;
}

}  // namespace engine::text
