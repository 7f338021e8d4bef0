// Sprites drawn headless: placement, draw order, tint and alpha, flips, the grey look, cameras
// and the render-pose hook.
#include <gtest/gtest.h>

#include "engine/render/PoseSource.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

using SpriteRenderingTest = RenderFixture;

TEST_F(SpriteRenderingTest, SpriteCoversItsSizeAtItsPositionAndPivot) {
    Square(kRed, 0.5f, 0.0f);  // 40 px square centred at pixel (150, 50)
    EXPECT_TRUE(Same(Frame(150, 50), kRed.ToSdl()));
    EXPECT_TRUE(Same(Frame(135, 50), kRed.ToSdl()));
    EXPECT_TRUE(Same(Frame(125, 50), {0, 0, 0, 255}));
    // The centre of the frame stays empty, so the sprite follows its object's position: it spans x
    // 130 to 169.
    EXPECT_TRUE(Same(Frame(100, 50), {0, 0, 0, 255}));

    auto& corner = Square(kBlue, -1.0f, -0.5f);
    // Built directly to set the pivot, where (0, 0) is the bottom-left. The object sits at pixel
    // (0, 100), so the 20 px image spans x 0 to 19 and y 80 to 99.
    corner.SetSprite(std::make_shared<Sprite>(
        std::make_shared<Image>(RoundedRectangle(20, 20, 0.0f, kBlue)), Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(Same(Frame(5, 95), kBlue.ToSdl())) << "pivot at the bottom-left corner";
    EXPECT_TRUE(Same(Frame(25, 95), {0, 0, 0, 255}));
}

TEST_F(SpriteRenderingTest, DrawOrderFollowsLayerThenOrderThenCreation) {
    SortingLayers::Set("Background", -1);
    SortingLayers::Set("Front", 5);
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Color expected;  // first is red, second blue
    };
    // Default lies between Background at -1 and Front at 5. The layer decides first, so order -10
    // in Front still beats order 100 in Default.
    const Case cases[] = {
        {"ties go to the later one", "Default", 0, "Default", 0, kBlue},
        {"higher order in layer on top", "Default", 3, "Default", 1, kRed},
        {"layer beats order", "Front", -10, "Default", 100, kRed},
        {"lower layer under", "Default", 0, "Background", 9, kRed},
    };
    for (const Case& c : cases) {
        // The squares span x 80 to 119 and 90 to 129, so pixel 105 lies in both and shows
        // whichever is drawn last. The red one must be created first for the tie case to mean
        // anything.
        auto& first = Square(kRed);
        auto& second = Square(kBlue, 0.1f);
        first.SetSortingLayer(c.firstLayer);
        first.SetSortingOrder(c.firstOrder);
        second.SetSortingLayer(c.secondLayer);
        second.SetSortingOrder(c.secondOrder);
        EXPECT_TRUE(Same(Frame(105, 50), c.expected.ToSdl())) << c.name;
        engine().DestroyImmediate(first.gameObject());
        engine().DestroyImmediate(second.gameObject());
    }
    // A layer name has to be registered with SortingLayers::Set before a renderer can use it,
    // Default aside.
    EXPECT_THROW(Square(kRed).SetSortingLayer("Nowhere"), std::invalid_argument);
}

TEST_F(SpriteRenderingTest, TintAlphaOpacityAndFlipsApply) {
    auto& sprite = Square(kWhite);
    sprite.SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    EXPECT_TRUE(Same(Frame(100, 50), {0, 128, 0, 255}));
    sprite.SetOpacity(0.5f);
    // Opacity multiplies the tint's alpha: 0.5 × 0.5 = 0.25, and 255 × 0.25 is about 64.
    EXPECT_TRUE(Same(Frame(100, 50), {0, 64, 0, 255}));

    // Left half red, right half blue.
    Image halves(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) halves.SetPixel(x, y, (x < 20 ? kRed : kBlue).ToSdl());
    sprite.SetSprite(MakeSprite(std::move(halves)));
    // The tint and opacity belong to the renderer and survive a change of sprite, so both are
    // reset before plain colours are compared.
    sprite.SetColor(kWhite);
    sprite.SetOpacity(1.0f);
    EXPECT_TRUE(Same(Frame(90, 50), kRed.ToSdl()));
    sprite.SetFlipX(true);
    EXPECT_TRUE(Same(Frame(90, 50), kBlue.ToSdl()));
}

TEST_F(SpriteRenderingTest, GrayscaleDrawsTheGreyTwin) {
    auto& sprite = Square(kRed);
    sprite.SetGrayscale(true);
    const SDL_Color grey = Frame(100, 50);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Red weighs about 0.3 in the luma, and 0.299 × 255 is about 76.
    EXPECT_NEAR(grey.r, 76, 2);  // the luma of pure red
}

TEST_F(SpriteRenderingTest, CamerasDrawByDepthAndCullByLayer) {
    Square(kRed).gameObject().SetLayer(3);
    auto& overlay = engine().CreateObject("Overlay").AddComponent<Camera>();
    overlay.SetProjection(Projection::Orthographic);
    overlay.SetOrthographicSize(0.5f);
    overlay.SetClear(CameraClear::Nothing);
    overlay.SetDepth(1.0f);
    // Bit 3 matches the square's layer, so only the overlay draws it; the main camera's mask holds
    // layer 0 alone.
    overlay.SetCullingMask(1 << 3);
    camera_->SetCullingMask(1 << 0);
    camera_->SetBackground(kBlue);
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl())) << "the overlay draws the square after";
    EXPECT_TRUE(Same(Frame(10, 10), kBlue.ToSdl()));
    // Lower depths draw first, so the overlay's square is now painted before the main camera fills
    // the frame with blue.
    overlay.SetDepth(-1.0f);
    EXPECT_TRUE(Same(Frame(100, 50), kBlue.ToSdl())) << "the main camera clears over it";
}

TEST_F(SpriteRenderingTest, PerspectiveCameraShowsTheZeroPlaneAtItsZoom) {
    camera_->SetProjection(Projection::Perspective);
    // Ten units from the zero plane, a 60° view is 2 × 10 × tan 30° ≈ 11.55 units high.
    camera_->transform().SetPosition({0.0f, 0.0f, -10.0f});
    Square(kRed, 0.0f, 0.0f, 100);  // 1 unit; about 8.7 pixels at 100 / 11.55 px per unit
    // The square reaches about 4.3 px either side of x 100, so 103 is inside and 106 outside.
    // Drawn orthographically it would be 100 px wide and cover both.
    EXPECT_TRUE(Same(Frame(103, 50), kRed.ToSdl()));
    EXPECT_TRUE(Same(Frame(106, 50), {0, 0, 0, 255}));
}

// A component that reports a constant pose, half a unit to the right and unturned, whatever its
// object's transform says.
class FixedPose : public Component, public PoseSource {
public:
    Pose2D RenderPose() const override { return {{0.5f, 0.0f}, 0.0f}; }
};

TEST_F(SpriteRenderingTest, PoseSourceOverridesWhereTheObjectAndItsChildrenDraw) {
    auto& body = Square(kRed, -0.5f);
    body.gameObject().AddComponent<FixedPose>();
    auto& child = Square(kBlue, 0.0f, 0.0f, 10);
    child.transform().SetParent(&body.transform(), false);
    child.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    child.SetSortingOrder(1);
    EXPECT_TRUE(Same(Frame(150, 50), kRed.ToSdl()));
    EXPECT_TRUE(Same(Frame(50, 50), {0, 0, 0, 255}));
    // The child is drawn 0.3 units above the overridden pose, at pixel (150, 20). Following the
    // body's transform instead would put it at (50, 20).
    EXPECT_TRUE(Same(Frame(150, 20), kBlue.ToSdl()));
}

}  // namespace
}  // namespace engine::render
