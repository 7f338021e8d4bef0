// The interface looks: the sprite file, its validation, and glyphs for every Persian text.
#include <gtest/gtest.h>

#include "engine/data/DataFileReader.h"
#include "engine/render/ImageLibrary.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "menus/UiSprites.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"
#include "tests/support/HeadlessEngine.h"

namespace {

/// The game loads its sprites into the running engine.
using UiSprites = test_support::HeadlessEngineTest;

TEST_F(UiSprites, EveryNameTheTemplatesUseIsInTheShippedFile) {
    LoadUiSprites(std::filesystem::path(JADDE_DATA_DIR) / "ui" / "sprites.json");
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
        EXPECT_NE(engine::render::ImageLibrary::Find(name), nullptr);
    }
    const auto coin = engine::render::ImageLibrary::Find("coin");
    EXPECT_GT(coin->PixelAt(32, 32).a, 200);  // layers drawn, centre opaque
    EXPECT_EQ(coin->PixelAt(1, 1).a, 0);      // corner outside the disc
}

TEST_F(UiSprites, DamagedFilesNameTheFieldAndChangeNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[1", "looks.json: /1: not valid JSON at byte 3"},
        {"{}", "looks.json: /sprites: missing"},
        {R"({"sprites": []})", "looks.json: /sprites: expected at least one entry"},
        {R"({"sprites": [{"name": "damaged", "width": 0, "height": 4, "layers": []}]})",
         "looks.json: /sprites/0/width: expected a whole number from 1 to 2048"},
        {R"({"sprites": [{"name": "damaged", "width": 2048, "height": 2048, "layers": []}]})",
         "looks.json: /sprites/0: expected at most 1048576 pixels"},
        {R"({"sprites": [{"name": "damaged", "width": 4, "height": 4,
             "layers": [{"shape": "star", "fill": "ffffff"}]}]})",
         "looks.json: /sprites/0/layers/0/shape: unknown value 'star'"},
        {R"({"sprites": [{"name": "damaged", "width": 4, "height": 4,
             "layers": [{"shape": "circle", "fill": "red"}]}]})",
         "looks.json: /sprites/0/layers/0/fill: expected a colour RRGGBB or RRGGBBAA"},
        {R"({"sprites": [{"name": "damaged", "width": 4, "height": 4,
             "layers": [{"shape": "circle", "fill": "ffffff", "radus": 2}]}]})",
         "looks.json: /sprites/0/layers/0/radus: unknown key"},
        {R"({"sprites": [{"name": "damaged", "width": 4, "height": 4,
             "layers": [{"shape": "polygon", "fill": "ffffff", "points": [[0, 0], [9, 0], [0, 4]]}]}]})",
         "looks.json: /sprites/0/layers/0/points/1: expected a corner inside the layer's 4 × 4 "
         "pixels"},
        {R"({"sprites": [{"name": "damaged", "width": 4, "height": 4, "layers": [{"shape": "circle", "fill": "ffffff"}]},
                         {"name": "damaged", "width": 4, "height": 4, "layers": [{"shape": "circle", "fill": "ffffff"}]}]})",
         "looks.json: /sprites/1/name: the name is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            LoadUiSpritesFromText(c.json, "looks.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::data::DataFileError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(engine::render::ImageLibrary::Find("damaged"), nullptr);
}

TEST(PersianTexts, EveryTextHasGlyphsInTheGameFonts) {
    engine::text::FontProvider& fonts = engine::text::FontProvider::Default();
    for (const char* text : menu_test::kAllPersianTexts) {
        SCOPED_TRACE(text);
        const auto layout = engine::text::LayoutText(text, fonts.At(24), {});
        EXPECT_TRUE(engine::text::MissingGlyphs(layout).empty());
    }
}

}  // namespace
