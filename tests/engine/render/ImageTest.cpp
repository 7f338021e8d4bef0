// Images: the grey twin, resizing, compositing, render-texture read-back and the texture cache's
// upkeep.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "engine/render/Blend.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

// Checks pictures in memory pixel by pixel, then draws them through the render fixture and counts
// what the texture cache holds. The expected colours are exact bytes in most places, so rounding
// is part of what is held fixed. In the cache tests the number of frames drawn before a count
// matters, because unused textures are expected to be gone after further frames.
TEST(ImageTest, GrayscaleTwinKeepsAlphaAndFollowsEdits) {
    Image image(2, 1);
    image.SetPixel(0, 0, {255, 0, 0, 128});
    image.SetPixel(1, 0, {0, 0, 255, 255});
    const Image& twin = image.GrayscaleTwin();
    // The channels are weighted by brightness: red gives 0.299 x 255 = 76, and blue further down
    // gives 0.114 x 255 = 29.
    EXPECT_EQ(twin.PixelAt(0, 0).r, 76);
    EXPECT_EQ(twin.PixelAt(0, 0).b, 76);
    EXPECT_EQ(twin.PixelAt(0, 0).a, 128);
    EXPECT_EQ(twin.PixelAt(1, 0).g, 29);
    EXPECT_EQ(&image.GrayscaleTwin(), &twin) << "made once";
    // The reference taken above is not read again after this edit; the twin is asked for anew.
    image.SetPixel(0, 0, {255, 255, 255, 255});
    EXPECT_EQ(image.GrayscaleTwin().PixelAt(0, 0).r, 255) << "an edited image gets a fresh twin";
}

TEST(ImageTest, ResizedTakesThePixelUnderEachCentreAndMirrors) {
    Image image(3, 2);  // columns 0, 1, 2 in red 0, 100, 200; rows in green 0, 50
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixel(x, y, {static_cast<Uint8>(100 * x), static_cast<Uint8>(50 * y), 0, 255});
    auto reds = [](const Image& i, int y) {
        std::vector<int> row;
        for (int x = 0; x < i.width(); ++x) row.push_back(i.PixelAt(x, y).r);
        return row;
    };
    // Target column 2 has its centre at 2.5 x 3 / 6 = 1.25, which falls in source column 1, so its
    // red is 100. Going down to two columns, the centres are 0.75 and 2.25, and the middle column
    // is skipped.
    EXPECT_EQ(reds(image.Resized(6, 2), 0), (std::vector<int>{0, 0, 100, 100, 200, 200}));
    EXPECT_EQ(reds(image.Resized(2, 2), 0), (std::vector<int>{0, 200}));
    EXPECT_EQ(reds(image.Resized(3, 2, true), 0), (std::vector<int>{200, 100, 0}));
    // Unmirrored, the four rows would show green 0, 0, 50, 50; the vertical mirror turns that
    // round.
    const Image tall = image.Resized(1, 4, false, true);
    EXPECT_EQ(tall.PixelAt(0, 0).g, 50) << "mirrored upside down";
    EXPECT_EQ(tall.PixelAt(0, 3).g, 0);
    EXPECT_THROW(image.Resized(0, 1), std::invalid_argument);
}

TEST(ImageTest, BadSizesAndPixelsAreRefused) {
    EXPECT_THROW(Image(0, 5), std::invalid_argument);
    Image image(3, 3);
    // Columns run from 0 to 2, so 3 is the first one outside. A bad coordinate and a bad size
    // raise different exception types.
    EXPECT_THROW(image.PixelAt(3, 0), std::out_of_range);
    EXPECT_THROW(image.SetPixel(-1, 0, {}), std::out_of_range);
}

TEST(ImageTest, DrawOverCompositesStraightAlphaAndCutsAtTheEdges) {
    Image canvas(2, 2);
    canvas.SetPixel(0, 0, {0, 0, 255, 128});
    canvas.SetPixel(1, 1, {0, 0, 255, 255});
    Image top(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) top.SetPixel(x, y, {255, 0, 0, 128});
    DrawOver(canvas, top, -1, -1);  // only the top's lower-right pixel lands, on (0, 0)
    const SDL_Color mixed = canvas.PixelAt(0, 0);
    // Alpha is 128 + 128 x 127 / 255 = 191.75, rounded to 192. Colours are divided by that alpha
    // again because they are stored straight: red 255 x 128 / 191.75 = 170, blue 255 x 63.75 /
    // 191.75 = 85.
    EXPECT_EQ(mixed.r, 170);
    EXPECT_EQ(mixed.b, 85);
    EXPECT_EQ(mixed.a, 192);
    EXPECT_EQ(canvas.PixelAt(1, 1).b, 255) << "outside the landed part";
    DrawOver(canvas, top, 1, 1);
    EXPECT_EQ(canvas.PixelAt(1, 1).r, 128) << "half red over opaque blue";
    EXPECT_EQ(canvas.PixelAt(1, 1).a, 255);

    Image stamp(2, 1);  // an opaque pixel replaces what is under it, a clear one leaves it
    // The second pixel is never set, so the check on (1, 1) relies on a new image starting out
    // clear.
    stamp.SetPixel(0, 0, {10, 20, 30, 255});
    DrawOver(canvas, stamp, 0, 1);
    EXPECT_EQ(canvas.PixelAt(0, 1).g, 20);
    EXPECT_EQ(canvas.PixelAt(0, 1).a, 255);
    EXPECT_EQ(canvas.PixelAt(1, 1).r, 128) << "under the clear pixel";
}

// Over acts as the reference: the expected canvas is built from it one pixel at a time, with the
// bounds checked by hand. The comparison has no tolerance, so a faster path inside DrawOver has to
// round exactly as Over does.
TEST(ImageTest, DrawOverMatchesOverPixelByPixelWhereverThePictureLands) {
    // Clear, opaque and partly clear pixels over a canvas of every kind of alpha.
    const Uint8 alphas[] = {0, 1, 77, 128, 200, 254, 255};
    auto filled = [&](int width, int height, int seed) {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Neither seed is negative, which keeps the index into alphas valid. As x counts
                // in sevens and there are seven alphas, alpha stays the same along a row and
                // changes between rows: with seed 3, row 0 gets 128 and row 1 gets 77.
                const int n = x * 7 + y * 13 + seed;
                image.SetPixel(x, y,
                               {static_cast<Uint8>(n * 37), static_cast<Uint8>(n * 11),
                                static_cast<Uint8>(n * 5), alphas[n % std::size(alphas)]});
            }
        return image;
    };
    const Image picture = filled(9, 6, 3);
    // The first two places fit entirely, the next two are cut at the top left and bottom right. At
    // -9 the nine columns end just before the canvas, so nothing lands, and at 12 a single column
    // does.
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 2}, {-4, -3}, {8, 7}, {-9, 0}, {12, 1}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        Image canvas = filled(13, 11, 0);
        Image expected = filled(13, 11, 0);
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                if (x + px >= 0 && x + px < 13 && y + py >= 0 && y + py < 11)
                    expected.SetPixel(x + px, y + py,
                                      Over(picture.PixelAt(px, py),
                                           expected.PixelAt(x + px, y + py)));
        DrawOver(canvas, picture, x, y);
        for (int cy = 0; cy < 11; ++cy)
            for (int cx = 0; cx < 13; ++cx)
                ASSERT_TRUE(Same(canvas.PixelAt(cx, cy), expected.PixelAt(cx, cy), 0))
                    << "pixel " << cx << ", " << cy;
    }
}

using RenderTextureTest = RenderFixture;

TEST_F(RenderTextureTest, CameraDrawsIntoItsTextureAndPixelsReadBack) {
    auto texture = std::make_shared<RenderTexture>(50, 50);
    camera_->SetTargetTexture(texture);
    camera_->SetBackground(Color::FromBytes(0, 255, 0));
    Square(kRed, 0.0f, 0.0f, 40);  // half the texture's 1-unit height: 20 of its 50 px... and more
    EXPECT_TRUE(Same(Frame(100, 50), {0, 0, 0, 255})) << "the screen is left alone";
    EXPECT_TRUE(Same(texture->pixels().PixelAt(25, 25), kRed.ToSdl()));
    EXPECT_TRUE(Same(texture->pixels().PixelAt(2, 2), {0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, TexturesOfDestroyedImagesAreFreed) {
    auto& sprite = Square(kRed);
    module_.DrawFrame(engine());
    EXPECT_EQ(module_.textures().size(), 1u);
    // The image loses its user here, but the count is read after one more frame; nothing is
    // claimed about the moment in between.
    sprite.SetSprite(nullptr);
    module_.DrawFrame(engine());
    EXPECT_EQ(module_.textures().size(), 0u);
}

TEST_F(RenderTextureTest, ResizedCopiesLiveWhileDrawnAndGoSoonAfter) {
    camera_->SetOrthographicSize(1.0f);  // 50 px a unit: the 40 px square is drawn 20 px wide
    auto& sprite = Square(kRed);
    module_.DrawFrame(engine());
    // What is kept is the copy at its drawn size, 20 x 20 pixels of four bytes, rather than the
    // 40-pixel original.
    EXPECT_EQ(module_.textures().keptBytes(), 20u * 20u * 4u);
    sprite.SetFlipX(true);
    module_.DrawFrame(engine());
    EXPECT_EQ(module_.textures().size(), 2u) << "the mirrored copy is a copy of its own";
    sprite.SetEnabled(false);
    // The sprite still holds its image, so these copies go because they have not been drawn for a
    // while, not because the image was destroyed.
    for (int frame = 0; frame < 100; ++frame) module_.DrawFrame(engine());
    EXPECT_EQ(module_.textures().size(), 0u);
    EXPECT_EQ(module_.textures().keptBytes(), 0u);
}

}  // namespace
}  // namespace engine::render
