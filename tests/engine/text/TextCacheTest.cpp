// The text cache renders a text once and keeps the most recently used texts.
#include <gtest/gtest.h>

#include "engine/text/TextCache.h"

namespace engine::text {
namespace {

// Checks that equal keys share one rendered image and that a full cache drops the text left unused
// longest. The proof is renderCount(), which grows when Get has to render and stays put on a hit.
// Key() fixes the font set and default layout, so a test varies just text, color or width.
TextKey Key(std::string text, SDL_Color color = {255, 255, 255, 255}) {
    return TextKey{std::move(text), &FontProvider::Default().At(20), color, {}};
}

TEST(TextCacheTest, UnchangedTextIsRenderedOnce) {
    TextCache cache;
    const auto first = cache.Get(Key("خطا در اتصال"));
    const auto again = cache.Get(Key("خطا در اتصال"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(cache.renderCount(), 1u);

    const auto red = cache.Get(Key("خطا در اتصال", {255, 0, 0, 255}));
    EXPECT_NE(red, first);
    TextKey wrapped = Key("خطا در اتصال");
    wrapped.layout.maxWidth = 30;
    // Only the layout differs here, yet it needs its own image: white, red and wrapped make three
    // renders.
    EXPECT_NE(cache.Get(wrapped), first);
    EXPECT_EQ(cache.renderCount(), 3u);
}

TEST(TextCacheTest, LeastRecentlyUsedTextIsDroppedAtCapacity) {
    TextCache cache(2);
    cache.Get(Key("a"));
    cache.Get(Key("b"));
    // This hit makes "b" the oldest entry; without it "c" would push out "a".
    cache.Get(Key("a"));
    cache.Get(Key("c"));  // drops "b"
    EXPECT_EQ(cache.size(), 2u);
    cache.Get(Key("a"));
    EXPECT_EQ(cache.renderCount(), 3u);
    cache.Get(Key("b"));
    EXPECT_EQ(cache.renderCount(), 4u);
}

TEST(TextCacheTest, RenderedTextHasInkInItsColorAndFitsItsLayout) {
    TextCache cache;
    const TextKey key = Key("باشه 12", {10, 200, 30, 255});
    const auto image = cache.Get(key);
    const TextLayout layout = LayoutText(key.text, *key.fonts, key.layout);
    EXPECT_EQ(image->width(), layout.boxWidth);
    EXPECT_EQ(image->height(), layout.height());
    int inked = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (const SDL_Color c = image->PixelAt(x, y); c.a == 255) {
                // Partly transparent glyph edges are left out, so the color check sees solid ink.
                ++inked;
                EXPECT_EQ(c.g, 200);
            }
    EXPECT_GT(inked, 20);
}

TEST(TextCacheTest, MissingFontsAreAnError) {
    TextCache cache;
    EXPECT_THROW(cache.Get(TextKey{"x", nullptr, {}, {}}), std::invalid_argument);
    EXPECT_THROW(TextCache(0), std::invalid_argument);
}

}  // namespace
}  // namespace engine::text
