// Upright images drawn as rect copies land on the pixels the triangles covered, tinted and
// mirrored the same; turned ones still go out as triangles.
#include <gtest/gtest.h>

#include "engine/render/QuadBlit.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

// Draws a half red, half blue square through the render module and reads single pixels back, to
// pin where an image lands when it is upright, flipped, mirrored, see-through or rotated. Halves()
// puts the square into the scene, a frame is drawn, and the pixels are compared with red, blue or
// the black background. The camera shows half the fixture's usual pixels per unit, so the image is
// scaled down on its way to the target.
constexpr SDL_Color kBlack{0, 0, 0, 255};

class QuadBlitTest : public RenderFixture {
protected:
    QuadBlitTest() { camera_->SetOrthographicSize(1.0f); }  // 50 px a unit

    /// A 40 px square, left half red and right half blue, drawn 20 px wide at (100, 50).
    SpriteRenderer& Halves() {
        Image halves(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) halves.SetPixel(x, y, (x < 20 ? kRed : kBlue).ToSdl());
        auto& sprite = Square(kWhite);
        sprite.SetSprite(MakeSprite(std::move(halves)));
        return sprite;
    }
};

TEST_F(QuadBlitTest, ScaledUprightSpriteCoversExactlyItsPixels) {
    Halves();
    module_.DrawFrame(engine());
    const Image frame = ReadPixels(target_.renderer());
    for (auto [x, y] : {std::pair{90, 40}, {99, 59}, {90, 59}})
        EXPECT_TRUE(Same(frame.PixelAt(x, y), kRed.ToSdl())) << x << "," << y;
    for (auto [x, y] : {std::pair{100, 40}, {109, 59}})
        EXPECT_TRUE(Same(frame.PixelAt(x, y), kBlue.ToSdl())) << x << "," << y;
    // One pixel beyond each side: 0.4 units at 50 px a unit is 20 px, so the square spans x 90 to
    // 109 and y 40 to 59.
    for (auto [x, y] : {std::pair{89, 50}, {110, 50}, {100, 39}, {100, 60}})
        EXPECT_TRUE(Same(frame.PixelAt(x, y), kBlack)) << x << "," << y;
}

TEST_F(QuadBlitTest, TintFlipsAndMirroringScaleAgreeWithTheTriangles) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        float scaleX;
        SDL_Color left;
    };
    const Case cases[] = {
        {"plain", false, false, 1.0f, kRed.ToSdl()},
        {"flipped", true, false, 1.0f, kBlue.ToSdl()},
        {"mirrored by its scale", false, false, -1.0f, kBlue.ToSdl()},
        {"flipped and mirrored", true, false, -1.0f, kRed.ToSdl()},
        {"upside down keeps its sides", false, true, 1.0f, kRed.ToSdl()},
    };
    for (const Case& c : cases) {
        auto& sprite = Halves();
        sprite.SetFlipX(c.flipX);
        sprite.SetFlipY(c.flipY);
        sprite.transform().SetLocalScale({c.scaleX, 1.0f, 1.0f});
        EXPECT_TRUE(Same(Frame(92, 50), c.left)) << c.name;
        sprite.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        // Alpha 0.5 over black halves the colour: 255 / 2 gives 127, and Same allows a difference
        // of 2 for rounding.
        const SDL_Color half{static_cast<Uint8>(c.left.r / 2), 0, static_cast<Uint8>(c.left.b / 2), 255};
        EXPECT_TRUE(Same(Frame(92, 50), half)) << c.name << ", half see-through";
        // A square left behind would show through the next case's half see-through one.
        engine().DestroyImmediate(sprite.gameObject());
    }
}

TEST_F(QuadBlitTest, TurnedSpritesStillDraw) {
    auto& sprite = Halves();
    sprite.transform().SetRotation(45.0f);
    module_.DrawFrame(engine());
    const Image frame = ReadPixels(target_.renderer());
    // The tips reach 10 × √2, about 14 px, from the centre, so this corner, 9 px off on both axes,
    // is uncovered while (100, 38) is inside.
    EXPECT_TRUE(Same(frame.PixelAt(91, 41), kBlack)) << "a corner of the upright square";
    EXPECT_FALSE(Same(frame.PixelAt(100, 50), kBlack));
    EXPECT_FALSE(Same(frame.PixelAt(100, 38), kBlack)) << "near a tip of the diamond";
    EXPECT_EQ(module_.textures().keptBytes(), 0u) << "triangles draw from the image itself";
}

}  // namespace
}  // namespace engine::render
