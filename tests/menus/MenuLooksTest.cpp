// The interface looks: the shipped sprite file and glyphs for every Persian text (the sprite
// file's validation: SpriteFileTest).
#include <gtest/gtest.h>

#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/SpriteFile.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"
#include "tests/support/HeadlessEngine.h"

namespace {

/// The game loads its sprites into the running engine.
using UiSprites = test_support::HeadlessEngineTest;

TEST_F(UiSprites, EveryNameTheTemplatesUseIsInTheShippedFile) {
    const std::filesystem::path data = JADDE_DATA_DIR;
    // Loading has to come before the lookups, because Find searches the image library that this
    // call fills.
    engine::render::SpriteFile::Load(data / "ui" / "sprites.json", data);
    // The list is kept by hand: a sprite that a template starts to use is checked only once its
    // name is added here.
    for (const char* name : {"dialog_panel",
                             "dialog_pattern",
                             "toast_box",
                             "loading_box",
                             "loading_spinner",
                             "topbar_panel",
                             "counter_box",
                             "name_plate",
                             "menu_button",
                             "btn_ok",
                             "btn_cancel",
                             "btn_close",
                             "coin",
                             "gem",
                             "money",
                             "btn_coin_icon",
                             "btn_gem_icon",
                             "many_coin_sp",
                             "many_gem_sp",
                             "many_money_sp",
                             "Internet Error",
                             "not completed Ad",
                             "Problem to play Ad"}) {
        SCOPED_TRACE(name);
        // A non-fatal check lets the loop go on, so one run reports every missing name, each
        // labelled by its trace.
        EXPECT_NE(engine::render::ImageLibrary::Find(name), nullptr);
    }
    const auto coin = engine::render::ImageLibrary::Find("coin");
    EXPECT_GT(coin->PixelAt(32, 32).a, 200);  // layers drawn, centre opaque
    EXPECT_EQ(coin->PixelAt(1, 1).a, 0);      // corner outside the disc
}

// Needs no engine, since the default font provider is used directly.
TEST(PersianTexts, EveryTextHasGlyphsInTheGameFonts) {
    engine::text::FontProvider& fonts = engine::text::FontProvider::Default();
    // The array decides what is checked; a constant declared in the header but left out of the
    // array is not looked at.
    for (const char* text : menu_test::kAllPersianTexts) {
        SCOPED_TRACE(text);
        // The search for missing glyphs works on the finished layout, not on the raw string, so
        // each text is laid out first, here at size 24 with default options.
        const auto layout = engine::text::LayoutText(text, fonts.At(24), {});
        EXPECT_TRUE(engine::text::MissingGlyphs(layout).empty());
    }
}

}  // namespace
