// A small scene of every renderer kind: shapes, a line, a ground polygon and Persian text. Pixel
// checks cover the line and the ground; the frame is also written to the build folder as
// render-test.png for people to look at.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

// Builds one 1280×720 picture from sprites, a ground polygon, a line and two text labels, draws it
// once and checks four pixels. The helpers At, Sprite and Text each create an object at a world
// position. A world point (x, y) lands at pixel (640 + 100x, 360 - 100y), which is how the checked
// pixels are derived from the points given to the renderers. The backdrop has to be created first,
// because it fills the frame and the rest must show over it.
constexpr Color kGround = Color::FromBytes(90, 160, 70);
constexpr Color kGroundEdge = Color::FromBytes(40, 90, 30);
// The three checked colours have a blue of 70 or less while the backdrop's gradient runs from 130
// to 230, so a renderer that draws nothing cannot pass by showing the backdrop.
constexpr Color kLine = Color::FromBytes(250, 200, 40);

class SceneRenderingTest : public test_support::HeadlessEngineTest {
protected:
    SceneRenderingTest() {
        auto& cam = engine().CreateObject("Camera").AddComponent<Camera>();
        cam.SetProjection(Projection::Orthographic);
        cam.SetOrthographicSize(3.6f);  // 100 pixels a unit on 1280×720
    }

    GameObject& At(const char* name, float x, float y) {
        auto& object = engine().CreateObject(name);
        object.transform().SetPosition({x, y, 0.0f});
        return object;
    }
    void Sprite(float x, float y, Image image) {
        At("Shape", x, y).AddComponent<SpriteRenderer>().SetSprite(MakeSprite(std::move(image)));
    }
    void Text(float y, const char* text) {
        auto& label = At("Text", 0.0f, y).AddComponent<TextRenderer>();
        label.SetText(text);
        label.SetFontSize(44);
    }

    OffscreenTarget target_;
    // Declared after target_ because members are built in declaration order and this one is
    // constructed from the target.
    RenderModule module_{target_};
};

TEST_F(SceneRenderingTest, EveryRendererDrawsIntoOneFrame) {
    Sprite(0.0f, 0.0f,
           Gradient(1280, 720,
                    {Color::FromBytes(40, 70, 130), Color::FromBytes(150, 190, 230),
                     GradientAxis::Vertical}));
    Sprite(-4.5f, 1.5f,
           RoundedRectangle(200, 110, 28.0f,
                            {Color::FromBytes(240, 120, 60), Color::FromBytes(200, 60, 40),
                             GradientAxis::Vertical}));
    Sprite(4.6f, 2.2f, Circle(120, Color::FromBytes(255, 230, 120)));
    const std::vector<Vector2> star{{60, 0},  {75, 45},  {120, 45}, {83, 72}, {97, 120},
                                    {60, 90}, {23, 120}, {37, 72},  {0, 45},  {45, 45}};
    Sprite(-2.0f, 2.3f, Polygon(star, 120, 120, Color::FromBytes(250, 250, 250)));

    auto& ground = At("Ground", 0.0f, 0.0f).AddComponent<PolygonRenderer>();
    // The surface runs from x -6.4 to 6.4, the full width of the view, and -3.6 is the view's
    // lower edge, so the fill reaches the bottom of the frame.
    ground.SetGround({{-6.4f, -2.0f},
                      {-3.0f, -1.2f},
                      {-1.0f, -2.4f},
                      {1.5f, -1.0f},
                      {3.5f, -2.2f},
                      {6.4f, -1.5f}},
                     -3.6f);
    ground.SetFillColor(kGround);
    ground.SetEdgeColor(kGroundEdge);
    ground.SetEdgeWidth(0.12f);
    auto& line = At("Line", 0.0f, 0.0f).AddComponent<LineRenderer>();
    line.SetPoints({{1.5f, 0.2f}, {3.0f, 0.9f}, {4.5f, 0.3f}, {6.0f, 1.0f}});
    line.SetWidth(0.08f);
    line.SetColor(kLine);

    Text(0.9f, "سرعت شما 120 کیلومتر در ساعت است");
    Text(0.0f, "نسخه 1.2.3 - شناسه : 4567");

    module_.DrawFrame(engine());
    const Image frame = ReadPixels(target_.renderer());
    // The macro must be a string literal, since it is joined to the file name at compile time.
    frame.SavePng(JADDE_TEST_BINARY_DIR "/render-test.png");

    // Pixel (640, 650) is world (0, -2.9); the surface there is at about -1.84, so the point is
    // well below the 12 px edge.
    EXPECT_TRUE(Same(frame.PixelAt(640, 650), kGround.ToSdl())) << "inside the ground";
    EXPECT_TRUE(Same(frame.PixelAt(640 - 300, 360 + 120), kGroundEdge.ToSdl()))
        << "its edge at (-3, -1.2)";
    EXPECT_TRUE(Same(frame.PixelAt(640 + 300, 360 - 90), kLine.ToSdl()))
        << "the line's corner at (3, 0.9)";
    EXPECT_FALSE(Same(frame.PixelAt(640 - 300, 360 + 100), kGround.ToSdl())) << "above the ground";
}

}  // namespace
}  // namespace engine::render
