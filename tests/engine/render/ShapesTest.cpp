// Shape pictures: sampling only the edge pixels gives the fully sampled picture, and a recipe is
// rasterised once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

// Opaque, so a pixel's alpha in the reference tells how much of it the shape covers.
const Fill kShade{Color::FromBytes(250, 200, 40), Color::FromBytes(120, 60, 20),
                  GradientAxis::Vertical};

// One shape recipe with the sampling mode left open, so the fast picture and the reference come
// from the same arguments.
struct ShapeCase {
    const char* name;
    std::function<Image(Supersampling)> make;
};

// Draws each shape in both sampling modes and compares them pixel by pixel. Pixels fully inside or
// outside the shape must match exactly; partly covered ones may differ by up to 3 in a channel.
TEST(ShapesTest, EdgePixelSamplingMatchesSamplingEveryPixel) {
    const std::vector<Vector2> star{{50, 2},  {61, 38}, {98, 38}, {68, 60}, {79, 97},
                                    {50, 74}, {21, 97}, {32, 60}, {2, 38},  {39, 38}};
    // A triangle about 5 px high and 90 px long, so its edges cross pixel rows at a very shallow
    // angle.
    const std::vector<Vector2> sliver{{0, 0}, {90, 3.3f}, {10, 5.1f}};
    const Fill across{Color::FromBytes(30, 90, 200), Color::FromBytes(200, 240, 255),
                      GradientAxis::Horizontal};
    // The pill asks for a radius of 40 although half its height is only 15, which covers a radius
    // larger than the shape can hold.
    const ShapeCase cases[] = {
        {"disc", [](Supersampling s) { return Circle(57, kShade, s); }},
        {"tiny disc", [](Supersampling s) { return Circle(3, kShade, s); }},
        {"rounded", [&](Supersampling s) { return RoundedRectangle(120, 44, 13.5f, across, s); }},
        {"pill", [](Supersampling s) { return RoundedRectangle(80, 30, 40.0f, kShade, s); }},
        {"small corners",
         [](Supersampling s) { return RoundedRectangle(31, 17, 1.5f, kShade, s); }},
        {"star", [&](Supersampling s) { return Polygon(star, 100, 100, kShade, s); }},
        {"sliver", [&](Supersampling s) { return Polygon(sliver, 91, 7, across, s); }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Image fast = c.make(Supersampling::EdgePixels);
        const Image reference = c.make(Supersampling::EveryPixel);
        // The sizes are asserted, not just expected, because the loops below use the fast
        // picture's bounds to read the reference too.
        ASSERT_EQ(fast.width(), reference.width());
        ASSERT_EQ(fast.height(), reference.height());
        int worst = 0, partial = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x) {
                const SDL_Color a = fast.PixelAt(x, y), b = reference.PixelAt(x, y);
                const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                                 std::abs(a.b - b.b), std::abs(a.a - b.a)});
                worst = std::max(worst, difference);
                // The fills are opaque, so an alpha strictly between 0 and 255 can only come from
                // partial coverage.
                const bool edge = b.a != 0 && b.a != 255;
                EXPECT_TRUE(difference == 0 || edge) << "at " << x << "," << y;
                partial += edge;
            }
        EXPECT_LE(worst, 3);
        EXPECT_GT(partial, 0) << "the shape has anti-aliased edges at all";
    }
}

TEST(ShapesTest, TheSameRecipeIsRasterisedOncePerProcess) {
    // A reference to the live counters, so later calls show up in it; the numbers to compare with
    // are copied out below.
    const auto& statistics = ShapeCache().statistics();
    const Fill fill = Color::FromBytes(11, 22, 33);
    const Image first = Circle(41, fill);
    // Copied after the first call, because that call may count as made or as a hit, depending on
    // what ran earlier in the process.
    const int made = statistics.made, hits = statistics.hits;
    const Image again = Circle(41, fill);
    EXPECT_EQ(statistics.made, made);
    EXPECT_EQ(statistics.hits, hits + 1);
    EXPECT_NE(first.id(), again.id()) << "each call still gets a picture of its own";
    // Pixel 20 is the middle of 0 to 40, and 33 is the fill's blue, so the repeated picture holds
    // real content.
    EXPECT_EQ(again.PixelAt(20, 20).b, 33);
}

TEST(ShapesTest, EveryValueOfARecipeTellsItsPictureApart) {
    const Color blue = Color::FromBytes(0, 0, 255);
    const Fill down{Color::FromBytes(255, 0, 0), blue, GradientAxis::Vertical};
    const Fill across{Color::FromBytes(255, 0, 0), blue, GradientAxis::Horizontal};
    const std::vector<Vector2> triangle{{0, 0}, {30, 0}, {0, 30}}, other{{0, 0}, {30, 0}, {30, 30}};
    struct Pair {
        const char* differs;
        std::function<Image()> one, other;
    };
    // The two recipes of a pair differ in one value only. If the cache key left that value out,
    // the second call would get the first one's picture and the two would be equal.
    const Pair pairs[] = {
        {"colour", [&] { return Circle(30, blue); },
         [&] { return Circle(30, Color::FromBytes(0, 0, 254)); }},
        {"gradient axis", [&] { return Gradient(30, 30, down); },
         [&] { return Gradient(30, 30, across); }},
        {"radius", [&] { return RoundedRectangle(30, 30, 4, blue); },
         [&] { return RoundedRectangle(30, 30, 5, blue); }},
        {"corners", [&] { return Polygon(triangle, 30, 30, blue); },
         [&] { return Polygon(other, 30, 30, blue); }},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.differs);
        const Image a = pair.one(), b = pair.other();
        // Collected over the whole picture, since a radius of 4 against 5 changes only a few
        // corner pixels. The comparison has no tolerance because the colour pair differs by just 1
        // in blue.
        bool differ = false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const SDL_Color pa = a.PixelAt(x, y), pb = b.PixelAt(x, y);
                differ |= pa.r != pb.r || pa.g != pb.g || pa.b != pb.b || pa.a != pb.a;
            }
        EXPECT_TRUE(differ);
    }
}

}  // namespace
}  // namespace engine::render
