// The UI drawn onto a headless target: colours, sprites, clipping and Persian text.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/ImageLibrary.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShapedTextMeasurer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
using engine::render::Color;
using engine::Vector2;
using ui_test::Placement;

// Renders UI objects through the real render module into an offscreen target and checks single
// pixels. A test builds its objects, advances a frame to draw them, calls Capture() to read the
// picture back, and only then looks at pixels. Target and screen are both 1280×720, so one canvas
// unit is one pixel; image rows run downwards, so y is flipped on lookup.
class UiPainterTest : public ui_test::UiTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    UiPainterTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        // The painter is added before the module is handed to the engine, because the local
        // pointer is empty after the move.
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }

    /// The pixel at a UI point (y up) of the frame read back by Capture().
    SDL_Color At(int x, int y) const { return frame->PixelAt(x, 720 - 1 - y); }
    void Capture() { frame = engine::render::ReadPixels(target.renderer()); }
    // Empty until Capture() runs, and At() reads it without checking. It is a snapshot, so a later
    // frame needs a new capture.
    std::optional<engine::render::Image> frame;
    // Anchors at the canvas's bottom-left make `centre` a plain UI point.
    engine::ui::Image& Box(engine::ui::RectTransform& parent, Vector2 centre, Vector2 size, Color c) {
        auto& rect = MakeRect("box", parent, Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size});
        auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
        image.SetColor(c);
        return image;
    }
};

TEST_F(UiPainterTest, LaterSiblingsDrawOverEarlierOnesAndMasksClip) {
    auto& canvas = MakeCanvas();
    Box(canvas, {200, 200}, {200, 200}, Color{1, 0, 0, 1});
    Box(canvas, {250, 200}, {100, 100}, Color{0, 0, 1, 1});
    auto& masked = MakeRect("mask", canvas, Placement{{0, 0}, {0, 0}, {0, 0}, {600, 100}, {100, 100}});
    masked.gameObject().AddComponent<engine::ui::RectMask2D>();
    // The image reaches x 1000 while the mask ends at 700, so at (750, 150) only clipping can keep
    // the green out.
    auto& inner = MakeRect("wide", masked, Placement{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}});
    inner.gameObject().AddComponent<engine::ui::Image>().SetColor(Color{0, 1, 0, 1});
    engine().AdvanceFrames(1);
    Capture();
    EXPECT_EQ(At(120, 200).r, 255);  // red alone
    // The boxes overlap from x 200 to 300, and blue was created second.
    EXPECT_EQ(At(260, 200).b, 255);  // blue on top of red
    EXPECT_EQ(At(650, 150).g, 255);  // inside the mask
    EXPECT_EQ(At(750, 150).g, 0);    // cut off by it
}

TEST_F(UiPainterTest, NamedSpritesAndPersianTextAreDrawn) {
    engine::render::ImageLibrary::Register(
        "Coin", std::make_shared<engine::render::Image>(
                    engine::render::Circle(64, engine::render::Fill{Color{1, 0.8f, 0, 1}})));
    // The fixture clears the measurer before each test, so a test that needs shaped text must set
    // its own.
    engine::ui::TextMeasurer::SetCurrent(std::make_shared<engine::ui::ShapedTextMeasurer>());
    auto& canvas = MakeCanvas();
    Box(canvas, {100, 600}, {64, 64}, Color::White()).SetSprite("Coin");
    auto& label = MakeRect("label", canvas, Placement{{0, 0}, {0, 0}, {0.5f, 0.5f}, {640, 360}, {600, 80}});
    auto& text = label.gameObject().AddComponent<engine::ui::Text>();
    text.SetText("لطفا کمی صبر پیشه نمایید...");
    text.SetFontSize(36);
    text.SetAlignment(engine::ui::Alignment::MiddleCenter);
    engine().AdvanceFrames(1);
    Capture();
    // The sprite's colour is about (255, 204, 0); the bounds leave room for small differences in
    // drawing.
    EXPECT_GT(At(100, 600).r, 200);
    EXPECT_GT(At(100, 600).g, 150);
    // Samples every second pixel in both directions, 9000 in all, across the label's width.
    // Counting bright ones shows that text was drawn without tying the test to exact glyph shapes.
    int lit = 0;
    for (int x = 340; x < 940; x += 2)
        for (int y = 330; y < 390; y += 2) lit += At(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 100);  // white glyphs on the black background
}

}  // namespace

// The dim rect covers columns 100 to 299 and rows 100 to 199. Its four corner pixels must be
// blended, black at half opacity turning 255 into 127, and the pixel just beyond each edge must
// stay pure red, so a shift or a soft edge of one pixel fails.
TEST_F(UiPainterTest, ATranslucentRectOnWholePixelsBlendsOverExactlyItsPixels) {
    auto& canvas = MakeCanvas();
    Box(canvas, {200, 200}, {400, 400}, Color{1, 0, 0, 1});
    auto& dim = MakeRect("dim", canvas, Placement{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    dim.gameObject().AddComponent<engine::ui::Image>().SetColor(Color{0, 0, 0, 0.5f});
    engine().AdvanceFrames(1);
    Capture();
    for (auto [x, y] : {std::pair{100, 100}, {299, 100}, {100, 199}, {299, 199}})
        EXPECT_EQ(At(x, y).r, 127) << x << "," << y;
    for (auto [x, y] : {std::pair{99, 150}, {300, 150}, {200, 99}, {200, 200}})
        EXPECT_EQ(At(x, y).r, 255) << x << "," << y;
}
