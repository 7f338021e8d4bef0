// Bidi order, font fallback, glyph coverage, line breaking and alignment of laid-out text.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/text/TextLayout.h"
#include "engine/core/Utf8.h"

namespace engine::text {
namespace {

// Lays out short Persian, Latin and mixed texts with real fonts and checks the resulting lines and
// runs. The tests compare code point indices and relations between widths instead of fixed pixel
// sizes, so they don't depend on the exact metrics of a font. VisualOrder flattens a layout into
// the indices as drawn, and Stretches writes the expected order in compact form.
const FontSet& Fonts() { return FontProvider::Default().At(24); }

// Code point indices of the text, left to right as drawn.
std::vector<std::size_t> VisualOrder(const TextLayout& layout) {
    // Clusters inside a run are already in drawing order, so a right-to-left run contributes
    // falling indices. Lines are simply appended one after another.
    std::vector<std::size_t> order;
    for (const ShapedLine& line : layout.lines)
        for (const ShapedRun& run : line.runs)
            order.insert(order.end(), run.clusters.begin(), run.clusters.end());
    return order;
}

// Expands {from, to} stretches (either direction, inclusive) into indices.
std::vector<std::size_t> Stretches(std::initializer_list<std::pair<int, int>> stretches) {
    std::vector<std::size_t> out;
    for (auto [from, to] : stretches) {
        const int step = from <= to ? 1 : -1;
        // The loop ends one step past `to`, so {2, 0} gives 2, 1, 0 and stops at -1. That is why
        // the counter is signed. A single index such as {8, 8} counts as an upward stretch of one.
        for (int i = from; i != to + step; i += step) out.push_back(static_cast<std::size_t>(i));
    }
    return out;
}

struct OrderCase {
    const char* text;
    TextDirection paragraph;
    std::vector<std::size_t> visual;
};

TEST(TextLayoutTest, MixedLinesReadInTheirVisualOrder) {
    // In the first case the digits at 3 to 5 keep their left-to-right order inside a reversed
    // sentence: 18 down to 6, then 3, 4, 5, then 2 down to 0. In the second, "km" is read last and
    // so is drawn leftmost, with the space at 8 between it and the number.
    const OrderCase cases[] = {
        {"کد 123 را وارد کنید", TextDirection::RightToLeft, Stretches({{18, 6}, {3, 5}, {2, 0}})},
        {"سرعت 120 km", TextDirection::RightToLeft, Stretches({{9, 10}, {8, 8}, {5, 7}, {4, 0}})},
        {"ایمیل: test@example.com", TextDirection::RightToLeft, Stretches({{7, 22}, {6, 0}})},
        {"لطفا کمی صبر پیشه نمایید...", TextDirection::RightToLeft, Stretches({{26, 0}})},
        {"ID : 123", TextDirection::LeftToRight, Stretches({{0, 7}})},
        {"v : 1.2.3", TextDirection::LeftToRight, Stretches({{0, 8}})},
    };
    for (const OrderCase& c : cases) {
        // No direction is passed, so the layout has to find the paragraph direction from the text
        // itself.
        const TextLayout layout = LayoutText(c.text, Fonts(), {});
        EXPECT_EQ(layout.paragraph, c.paragraph) << c.text;
        EXPECT_EQ(VisualOrder(layout), c.visual) << c.text;
    }
}

TEST(TextLayoutTest, RunsCarryTheirDirectionAndAFontWithTheirGlyphs) {
    const TextLayout layout = LayoutText("سرعت 120 km", Fonts(), {});
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    // The word, the number and "km" need a run apiece; the check is a minimum because spaces may
    // form further runs.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front().text, "km");
    EXPECT_EQ(runs.front().direction, TextDirection::LeftToRight);
    EXPECT_EQ(runs.back().direction, TextDirection::RightToLeft);
    EXPECT_NE(runs.front().font, runs.back().font) << "Latin falls back from the Persian font";
    // Runs must touch without gaps or overlap: x is the sum of the widths to the left, starting at
    // 0.
    int x = 0;
    for (const ShapedRun& run : runs) {
        EXPECT_EQ(run.x, x) << run.text;
        x += run.width;
    }
}

TEST(TextLayoutTest, PersianSentencesHaveEveryGlyph) {
    for (const char* text : {"خطا در اتصال", "لطفا اتصال به اینترنت را بررسی کنید", "باشه",
                             "لطفا کمی صبر پیشه نمایید...", "شناسه : 123 (v 1.2.3)", "۱۲۳ گژپچ"}) {
        // An empty result means that the font set, fallbacks included, covers the text. The last
        // sample adds Persian digits and the four letters that Arabic lacks.
        EXPECT_EQ(MissingGlyphs(LayoutText(text, Fonts(), {})), U"") << text;
    }
}

TEST(TextLayoutTest, MissingGlyphsAreReported) {
    // U+10FFFD is a private-use code point that ordinary fonts don't map. The "a" and the space
    // must not be reported with it.
    EXPECT_EQ(MissingGlyphs(LayoutText("a \U0010FFFD", Fonts(), {})), U"\U0010FFFD");
}

TEST(TextLayoutTest, LinesBreakBetweenWordsInReadingOrder) {
    const char* text = "لطفا اتصال به اینترنت را بررسی کنید";
    // The unbroken width is measured first, so that half of it forces a break whatever the font's
    // metrics are.
    const int oneLine = LayoutText(text, Fonts(), {}).contentWidth;
    const TextLayout layout = LayoutText(text, Fonts(), {.maxWidth = oneLine / 2});
    ASSERT_GE(layout.lines.size(), 2u);
    std::size_t previousLast = 0;
    std::u32string rebuilt;
    const std::u32string source = DecodeUtf8(text);
    for (const ShapedLine& line : layout.lines) {
        EXPECT_LE(line.width, oneLine / 2);
        EXPECT_EQ(line.x, layout.boxWidth - line.width) << "Persian lines start at the right";
        // Runs come in visual order; the sorted set turns their indices back into reading order.
        std::set<std::size_t> indices;
        for (const ShapedRun& run : line.runs)
            indices.insert(run.clusters.begin(), run.clusters.end());
        EXPECT_GE(*indices.begin(), previousLast) << "later lines hold later words";
        previousLast = *indices.rbegin();
        // Puts back the one space lost at a break. If a break dropped or repeated anything else,
        // the rebuilt text would differ from the source.
        if (!rebuilt.empty()) rebuilt += U' ';
        for (std::size_t i : indices) rebuilt += source[i];
    }
    EXPECT_EQ(rebuilt, source) << "breaking drops only the spaces it breaks at";
}

TEST(TextLayoutTest, NewlinesBreakAndOverlongWordsWidenTheBox) {
    const TextLayout twoLines = LayoutText("باشه\nخطا", Fonts(), {});
    EXPECT_EQ(twoLines.lines.size(), 2u);
    EXPECT_EQ(twoLines.height(), 2 * twoLines.lineSkip);

    // Five pixels is too narrow for either word. The words still go on separate lines uncut, and
    // the box grows to the widest of them.
    const TextLayout narrow = LayoutText("اینترنت باشه", Fonts(), {.maxWidth = 5});
    ASSERT_EQ(narrow.lines.size(), 2u);
    EXPECT_GT(narrow.boxWidth, 5);
    EXPECT_EQ(narrow.boxWidth, narrow.contentWidth);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        TextAlignment alignment;
        ParagraphDirection direction;
        int expectedFromRight;  // -1: flush left
    };
    // Start follows the paragraph direction, left for left-to-right and right for right-to-left.
    // Left and Right hold even against the direction, which the last two cases show.
    for (const Case& c : {Case{TextAlignment::Start, ParagraphDirection::LeftToRight, -1},
                          Case{TextAlignment::Start, ParagraphDirection::RightToLeft, 0},
                          Case{TextAlignment::Left, ParagraphDirection::RightToLeft, -1},
                          Case{TextAlignment::Right, ParagraphDirection::LeftToRight, 0}}) {
        const TextLayout layout = LayoutText(
            "OK", Fonts(), {.maxWidth = 400, .alignment = c.alignment, .direction = c.direction});
        const ShapedLine& line = layout.lines.at(0);
        if (c.expectedFromRight < 0)
            EXPECT_EQ(line.x, 0);
        else
            EXPECT_EQ(line.x + line.width, 400);
    }
    const TextLayout centred =
        LayoutText("OK", Fonts(), {.maxWidth = 400, .alignment = TextAlignment::Center});
    EXPECT_EQ(centred.lines[0].x, (400 - centred.lines[0].width) / 2);
}

TEST(TextLayoutTest, MalformedUtf8ReadsAsReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xff escape. 0xFF can't occur in UTF-8, and 0xD8 opens a two-byte sequence that the end of
    // the text cuts short; either one becomes a single U+FFFD.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b\xd8"),
              U"a\uFFFDb\uFFFD");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("باشه 12")), "باشه 12");
}

}  // namespace
}  // namespace engine::text
