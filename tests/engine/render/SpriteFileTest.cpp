// Sprite files: layers are composited with the one blend rule (a see-through layer over an
// empty canvas keeps its colour), a drawn sprite is kept whole in the shape cache, a sprite may
// name a PNG in the data folder, and a damaged entry names the file and the field and registers
// nothing.
#include <gtest/gtest.h>

#include "engine/data/DataFileReader.h"
#include "engine/render/Blend.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteFile.h"
#include "engine/storage/AssetCache.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder inside its own temporary folder, with room for pictures. Tests
// pass JSON text straight to the loader; "looks.json" is only the name that error messages carry
// and is not written to disk.
class SpriteFileTest : public test_support::HeadlessEngineTest {
protected:
    SpriteFileTest() { fs::create_directories(data() / "pictures"); }

    // One level below the temporary folder, so that "../outside.png" points to a place outside the
    // data folder yet still within the test's own folder.
    fs::path data() const { return folder_.path() / "data"; }
    void SavePicture(const char* name, int width, int height) const {
        Image picture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.SetPixel(x, y, {20, 40, 200, 255});
        picture.SavePng(data() / "pictures" / name);
    }
    // Returns the loader's error text, or "accepted" when nothing was thrown, so one string
    // comparison covers both outcomes. Only DataFileError is caught; another exception type
    // escapes and fails the test.
    std::string Refusal(const std::string& json) const {
        try {
            SpriteFile::LoadText(json, "looks.json", data());
        } catch (const engine::data::DataFileError& e) {
            return e.what();
        }
        return "accepted";
    }

    test_support::TempDir folder_;
};

// The first layer gives no size and covers the 8×4 canvas, and the second starts at x 4. Pixel (1,
// 1) therefore shows the white layer alone and (6, 1) shows red over white.
TEST_F(SpriteFileTest, LayersCompositeOverTheCanvasWithTheOneBlendRule) {
    SpriteFile::LoadText(R"({"sprites": [{"name": "glass", "width": 8, "height": 4, "layers": [
        {"shape": "rounded", "radius": 0, "fill": "FFFFFF40"},
        {"shape": "rounded", "radius": 0, "fill": "FF000080", "x": 4}]}]})",
                         "looks.json", data());
    const auto glass = ImageLibrary::Find("glass");
    ASSERT_NE(glass, nullptr);
    const SDL_Color white = glass->PixelAt(1, 1), mixed = glass->PixelAt(6, 1);
    EXPECT_EQ((std::array{white.r, white.g, white.b, white.a}),
              (std::array<Uint8, 4>{255, 255, 255, 64}))
        << "a see-through layer over nothing keeps its colour";
    // The upper layer is the first argument: red with alpha 0x80 = 128 over white with alpha 0x40
    // = 64. The comparison is exact, so the loader has to round just as Over does.
    const SDL_Color over = Over({255, 0, 0, 128}, {255, 255, 255, 64});
    EXPECT_EQ((std::array{mixed.r, mixed.g, mixed.b, mixed.a}),
              (std::array{over.r, over.g, over.b, over.a}));
}

TEST_F(SpriteFileTest, ADrawnSpriteIsKeptWholeAndAChangedLayerIsDrawnAgain) {
    // Loads the same sprite under the same name with only the second layer's colour changed, then
    // fetches it from the library, so a later load must replace the earlier picture.
    const auto load = [this](const char* tint) {
        SpriteFile::LoadText(std::string(R"({"sprites": [{"name": "badge", "width": 6, "height": 6,
            "layers": [{"shape": "circle", "fill": "204080"},
                       {"shape": "rounded", "radius": 0, "x": 2, "y": 2, "width": 2,
                        "height": 2, "fill": ")") + tint + R"("}]}]})",
                             "looks.json", data());
        return ImageLibrary::Find("badge");
    };
    const auto first = load("FFD66B");
    // A copy of the counters, taken once the sprite is in the cache; the calls below read the
    // current ones.
    const AssetCache::Statistics before = ShapeCache().statistics();
    const auto again = load("FFD66B");
    EXPECT_EQ(ShapeCache().statistics().made, before.made) << "nothing drawn again";
    // One hit means a single lookup for the finished sprite. Fetching its two layers separately
    // would count more.
    EXPECT_EQ(ShapeCache().statistics().hits, before.hits + 1) << "the whole sprite, once";
    // The first picture is read here after its name has been loaded again, so what Find returned
    // must still be usable.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const SDL_Color a = first->PixelAt(x, y), b = again->PixelAt(x, y);
            EXPECT_EQ((std::array{a.r, a.g, a.b, a.a}), (std::array{b.r, b.g, b.b, b.a}));
        }
    // The 2×2 layer starts at (2, 2) and has no rounding, so this pixel is fully covered and
    // carries the plain tint. A cache key that ignored the fill would give the earlier FFD66B
    // here.
    const SDL_Color changed = load("E0503A")->PixelAt(2, 2);
    EXPECT_EQ((std::array{changed.r, changed.g, changed.b}),
              (std::array<Uint8, 3>{0xE0, 0x50, 0x3A}));
}

TEST_F(SpriteFileTest, ASpriteNamesAPngInTheDataFolder) {
    SavePicture("flag.png", 12, 6);
    const auto names = SpriteFile::LoadText(R"({"sprites": [
        {"name": "drawn", "width": 4, "height": 4, "layers": [{"shape": "circle", "fill": "FFFFFF"}]},
        {"name": "flag", "file": "pictures/flag.png"}]})",
                                            "looks.json", data());
    // The returned names follow the order of the entries, with drawn and file sprites in one list.
    EXPECT_EQ(names, (std::vector<std::string>{"drawn", "flag"}));
    const auto flag = ImageLibrary::Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->width(), 12);
    // SavePicture fills its pixels with a blue of 200, so this shows that the PNG's content was
    // read and not just its size.
    EXPECT_EQ(flag->PixelAt(3, 3).b, 200);
    EXPECT_TRUE(log_.Of(LogType::Error).empty());
}

TEST_F(SpriteFileTest, APictureFileThatCannotLoadFailsWithTheFileAndThePath) {
    // One pixel wider than the library accepts. The text "4097x1" below is written out by hand and
    // has to change together with kMaxPngSide.
    SavePicture("huge.png", ImageLibrary::kMaxPngSide + 1, 1);
    struct Case {
        const char* file;
        const char* logged;  ///< the image library's own line
    };
    const Case cases[] = {{"pictures/absent.png", "missing or unreadable"},
                          {"pictures/huge.png", "4097x1"},
                          {"../outside.png", "outside the data folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The three causes give the same error for the field; only the logged line tells them
        // apart, which is why both are checked.
        EXPECT_EQ(Refusal(std::string(R"({"sprites": [{"name": "picture", "file": ")") + c.file +
                          "\"}]}"),
                  std::string("looks.json: /sprites/0/file: the picture '") + c.file +
                      "' cannot be loaded");
        EXPECT_TRUE(log_.Contains(LogType::Error, c.logged));
        EXPECT_EQ(ImageLibrary::Find("picture"), nullptr);
    }
}

TEST_F(SpriteFileTest, DamagedEntriesNameTheFieldAndRegisterNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry holds one mistake and the full message expected for it. The text "[1" has two
    // bytes, so byte 3 is where the input ended too early. The 2048 × 2048 sprite keeps within the
    // limit for a side but has 4194304 pixels, over the separate limit of 1048576. The polygon's
    // corner 1 has x 9 in a layer 4 pixels wide.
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
        {R"({"sprites": [{"name": "damaged", "file": "pictures/a.png", "layers": []}]})",
         "looks.json: /sprites/0/layers: a sprite is either a file or drawn, not both"},
        {R"({"sprites": [{"name": "damaged", "file": ""}]})",
         "looks.json: /sprites/0/file: expected a non-empty text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Refusal(c.json), c.message);
    }
    // Checked once after the loop because the named entries share this name. In the duplicate case
    // the first entry is valid by itself, so nothing may be registered until the whole file has
    // passed.
    EXPECT_EQ(ImageLibrary::Find("damaged"), nullptr);
}

}  // namespace
}  // namespace engine::render
