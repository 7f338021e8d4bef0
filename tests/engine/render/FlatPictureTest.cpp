// Opaque polygons drawn from kept tiles cover the pixels the triangles cover, also while a zoom
// stretches the tiles and after it settles; tiles of a long track stay few as the view scrolls;
// a second camera at another zoom keeps tiles of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

constexpr Color kFill = Color::FromBytes(90, 160, 70);
constexpr Color kEdge = Color::FromBytes(40, 90, 30);

class FlatPictureTest : public RenderFixture {
protected:
    /// Hills from x = -60 to 60, a point every 0.1 units, filled down to -2 with an edge.
    PolygonRenderer& Hills() {
        std::vector<Vector2> chain;
        for (float x = -60.0f; x <= 60.0f; x += 0.1f) chain.push_back({x, 0.2f * std::sin(x * 3.0f)});
        auto& ground = engine().CreateObject("Ground").AddComponent<PolygonRenderer>();
        ground.SetGround(chain, -2.0f);
        ground.SetFillColor(kFill);
        ground.SetEdgeColor(kEdge);
        ground.SetEdgeWidth(0.04f);
        return ground;
    }
    /// For each column, the first row from the top that is not background.
    std::vector<int> Skyline() {
        module_.DrawFrame(engine());
        const Image frame = ReadPixels(target_.renderer());
        std::vector<int> rows;
        for (int x = 0; x < frame.width(); ++x) {
            int y = 0;
            while (y < frame.height() && Same(frame.PixelAt(x, y), {0, 0, 0, 255}, 0)) ++y;
            rows.push_back(y);
        }
        return rows;
    }
    /// The same view drawn as triangles: the polygon nearly opaque, so it is not kept.
    std::vector<int> TriangleSkyline(PolygonRenderer& ground) {
        ground.SetOpacity(0.99f);
        std::vector<int> rows = Skyline();
        ground.SetOpacity(1.0f);
        return rows;
    }
};

/// The tiles sit on a whole pixel, up to half a pixel from where the triangles fall; on the
/// slopes and the mitred edge that can move the top by two rows.
void ExpectAlike(const std::vector<int>& kept, const std::vector<int>& triangles,
                        const char* what) {
    ASSERT_EQ(kept.size(), triangles.size());
    for (std::size_t x = 0; x < kept.size(); ++x)
        ASSERT_NEAR(kept[x], triangles[x], 2) << what << ", column " << x;
}

TEST_F(FlatPictureTest, TilesCoverWhatTheTrianglesCoverAtEveryZoomStep) {
    auto& ground = Hills();
    camera_->transform().SetPosition({0.373f, 0.1f, 0.0f});
    ExpectAlike(Skyline(), TriangleSkyline(ground), "drawn at the view's scale");
    const std::size_t bytes = module_.textures().keptBytes();
    EXPECT_GT(bytes, 0u);
    camera_->SetOrthographicSize(0.52f);  // 4 % out: the tiles are stretched
    ExpectAlike(Skyline(), TriangleSkyline(ground), "stretched");
    ExpectAlike(Skyline(), TriangleSkyline(ground), "drawn anew once settled");
    camera_->SetOrthographicSize(0.8f);  // far out of reach: drawn anew at once
    ExpectAlike(Skyline(), TriangleSkyline(ground), "strayed");
}

TEST_F(FlatPictureTest, ScrollingALongTrackKeepsOnlyRecentTiles) {
    Hills();
    for (int frame = 0; frame < 600; ++frame) {
        camera_->transform().SetPosition({-50.0f + frame * 0.15f, 0.0f, 0.0f});
        module_.DrawFrame(engine());
    }
    // Ten frames of scrolling at 15 px a frame touch a handful of 256-pixel tiles.
    EXPECT_LT(module_.textures().keptBytes(), std::size_t{16} * 256 * 256 * 4);
}

TEST_F(FlatPictureTest, ACameraAtAnotherZoomKeepsItsOwnTiles) {
    auto& ground = Hills();
    camera_->transform().SetPosition({0.373f, 0.1f, 0.0f});
    const std::vector<int> alone = Skyline();
    // A photo of the same ground at three times the view, as a run's end takes one.
    auto& photo = engine().CreateObject("Photo camera").AddComponent<Camera>();
    photo.SetProjection(Projection::Orthographic);
    photo.SetOrthographicSize(1.5f);
    photo.SetTargetTexture(std::make_shared<RenderTexture>(120, 120));
    module_.DrawFrame(engine());
    const std::size_t textures = module_.textures().size();
    for (int frame = 0; frame < 5; ++frame) module_.DrawFrame(engine());
    EXPECT_EQ(module_.textures().size(), textures) << "no camera's tiles were drawn anew";
    ExpectAlike(Skyline(), alone, "the screen beside the photo");
    ExpectAlike(Skyline(), TriangleSkyline(ground), "the screen as triangles");
}

}  // namespace
}  // namespace engine::render
