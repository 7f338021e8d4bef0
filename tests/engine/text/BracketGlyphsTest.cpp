// Brackets in Persian lines as a reader sees them: the glyphs HarfBuzz draws for each shaped
// run, read left to right, whichever way the text wrote its brackets.
#include <gtest/gtest.h>
#include <hb.h>

#include <string>

#include "engine/text/TextLayout.h"

namespace engine::text {
namespace {

// The bracket glyphs of a laid-out line, left to right, as the characters they look like.
std::string VisibleBrackets(const TextLayout& layout) {
    std::string seen;
    for (const ShapedRun& run : layout.lines.at(0).runs) {
        hb_blob_t* blob = hb_blob_create_from_file(run.font->file().c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        hb_font_t* font = hb_font_create(face);
        hb_codepoint_t opening = 0, closing = 0;
        hb_font_get_nominal_glyph(font, U'(', &opening);
        hb_font_get_nominal_glyph(font, U')', &closing);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf8(buffer, run.text.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_buffer_set_direction(buffer, run.direction == TextDirection::RightToLeft
                                            ? HB_DIRECTION_RTL
                                            : HB_DIRECTION_LTR);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {  // HarfBuzz gives them in visual order
            if (glyphs[i].codepoint == opening) seen += '(';
            if (glyphs[i].codepoint == closing) seen += ')';
        }
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
    return seen;
}

TEST(BracketGlyphsTest, PersianLinesShowTheirBracketsAsAReaderExpects) {
    const struct {
        const char* text;
        const char* visible;  // left to right on screen
    } cases[] = {
        // The stop panel's loss lines, written closing bracket first.
        {"ماموریت انجام نشد )خاکی شدیم(", "()"},
        {"ماموریت انجام نشد )مسافر افتاد(", "()"},
        {"ماموریت انجام نشد )بار کج به منزل نمی رسد(", "()"},
        {"ماموریت انجام نشد )باک خالی شد(", "()"},
        // The same line written in logical order shows alike.
        {"ماموریت انجام نشد (باک خالی شد)", "()"},
        // A smiley at the end of a line reads as a reader types it, facing the line.
        {"حالا می تونی تو رویدادها شرکت کنی و جایزه بگیری :)", "("},
    };
    const FontSet& fonts = FontProvider::Default().At(24);
    for (const auto& c : cases) {
        const TextLayout layout = LayoutText(c.text, fonts, {});
        ASSERT_EQ(layout.paragraph, TextDirection::RightToLeft) << c.text;
        EXPECT_EQ(VisibleBrackets(layout), c.visible) << c.text;
    }
}

TEST(BracketGlyphsTest, OnlyAReversedPairIsTurned) {
    std::u32string reversed = U"a )b( c";
    PairReversedBrackets(reversed);
    EXPECT_EQ(reversed, U"a (b) c");
    std::u32string kept = U"(a) :) ]x";
    PairReversedBrackets(kept);
    EXPECT_EQ(kept, U"(a) :) ]x");
}

}  // namespace
}  // namespace engine::text
