// Under a view cover the cameras' picture is drawn once and shown again while game time stands
// and the cameras hold still; it is drawn anew when either changes or the cover goes.
#include <gtest/gtest.h>

#include "engine/render/ViewCover.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::render {
namespace {

using ViewCoverTest = RenderFixture;

TEST_F(ViewCoverTest, ThePictureIsKeptWhileNothingItShowsCanMove) {
    auto& square = Square(kWhite);  // tinted below
    square.SetColor(kRed);
    auto& cover = engine().CreateObject("Dimmer").AddComponent<ViewCover>();
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl()));
    square.SetColor(kBlue);
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl())) << "kept while game time stands";
    engine().AdvanceFrames(1);
    EXPECT_TRUE(Same(Frame(100, 50), kBlue.ToSdl())) << "game time went on";

    engine().clock().timeScale = 0.0f;
    engine().AdvanceFrames(1);
    square.SetColor(kWhite);
    EXPECT_TRUE(Same(Frame(100, 50), kBlue.ToSdl())) << "a frozen frame keeps it";
    camera_->transform().SetPosition({0.01f, 0.0f, 0.0f});
    EXPECT_TRUE(Same(Frame(100, 50), kWhite.ToSdl())) << "the camera moved";

    square.SetColor(kRed);
    cover.SetEnabled(false);
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl())) << "without a cover every frame is drawn";
}

TEST_F(ViewCoverTest, CamerasDrawingIntoTexturesKeepDrawing) {
    auto texture = std::make_shared<RenderTexture>(50, 50);
    auto& photo = engine().CreateObject("Photo").AddComponent<Camera>();
    photo.SetProjection(Projection::Orthographic);
    photo.SetOrthographicSize(0.5f);
    photo.SetTargetTexture(texture);
    auto& square = Square(kWhite);
    square.SetColor(kRed);
    engine().CreateObject("Dimmer").AddComponent<ViewCover>();
    module_.DrawFrame(engine());
    square.SetColor(kBlue);
    EXPECT_TRUE(Same(Frame(100, 50), kRed.ToSdl()));
    EXPECT_TRUE(Same(texture->pixels().PixelAt(25, 25), kBlue.ToSdl()));
}

}  // namespace
}  // namespace engine::render
