// The server's pictures and clip through the whole game on the local test backend: the first
// boot's splash shows the server's sky, the home screen its banner and looping clip, and a later
// sync that drops the sky removes its file. The frames are written for review
// (docs/screenshots/remote-splash.png, remote-home.png) when JADDE_REMOTE_PNG_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "backend/RemoteAssetManager.h"
#include "backend/RemoteAssetVideoPlayer.h"
#include "backend/RemoteAssetVideoPrepareCache.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "engine/render/Image.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "engine/video/VideoPlayer.h"
#include "menus/widgets/RemoteAssetPlacementImage.h"
#include "tests/backend/BackendTestFixture.h"
#include "tests/support/SimulatedAssets.h"

namespace backend_tests {
namespace {

/// Real seconds a step of the whole game may take on a loaded machine.
constexpr double kPatience = 30;

class RemoteAssetFlowTest : public BackendTest {
protected:
    RemoteAssetPlacementImage* Place(const std::string& id) {
        for (auto* place : engine().FindObjectsOfType<RemoteAssetPlacementImage>(true))
            if (place->placementId == id) return place;
        return nullptr;
    }
    bool Shows(const std::string& place, int width) {
        return test_support::RunFramesUntil(engine(), [&] {
            const auto* image = Place(place);
            return image && image->targetImage && image->targetImage->picture() &&
                   image->targetImage->picture()->width() == width;
        }, kPatience);
    }
    /// Draws the next frame and writes it when pictures are asked for.
    void Picture(const char* name) {
        const char* folder = std::getenv("JADDE_REMOTE_PNG_DIR");
        if (!folder) return;
        if (!target_) {
            target_ = std::make_unique<engine::render::OffscreenTarget>(1280, 720);
            auto module = std::make_unique<engine::render::RenderModule>(*target_);
            module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
            engine().AddModule(std::move(module));
        }
        engine().AdvanceFrames(1);
        engine::render::ReadPixels(target_->renderer()).SavePng((std::filesystem::path(folder) / name).string());
    }

    test_support::SimulatedAssets assets_{backend_};
    std::unique_ptr<engine::render::OffscreenTarget> target_;
};

TEST_F(RemoteAssetFlowTest, TheSplashAndHomePlacesShowTheServersAssetsAndADroppedOneLeavesTheCache) {
    assets_.AddStandardSet();
    auto& server = LaunchGame();
    server.onConfigReply = [this](nlohmann::ordered_json& reply) { assets_.AttachTo(reply); };

    ASSERT_TRUE(Shows("splash", 640)) << "the sky arrives while the first boot loads";
    EXPECT_TRUE(SceneLoader::Instance->_canvasLoading->activeInHierarchy());
    Picture("remote-splash.png");
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        return engine().activeScene().name() == "M 1 T";
    }, kPatience));
    const auto skyFile = RemoteAssetManager::Instance().GetCachedPath("sky");
    ASSERT_TRUE(skyFile);

    assets_.Drop("sky");
    GameManager::Instance->GoToHomeMenu(false);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        return engine().activeScene().name() == "MainMenu" &&
               !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
    }, kPatience));
    ASSERT_TRUE(Shows("home_banner", 552));
    auto* video = Place("home_video");
    ASSERT_TRUE(video);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        const auto* player = video->GetComponent<RemoteAssetVideoPlayer>();
        return player && player->playing();
    }, kPatience));
    // The story after the first mission covers the menu; the picture is of the home screen.
    if (StoryHandlerMainMenu::Instance) StoryHandlerMainMenu::Instance->HideDialog();
    engine().AdvanceFrames(61 * 3);  // past the 2 s clip: it loops
    const auto* player = video->GetComponent<RemoteAssetVideoPlayer>();
    const auto clip = RemoteAssetManager::Instance().GetCachedPath("clip");
    ASSERT_TRUE(player->playing() && clip);
    const engine::video::VideoPlayer* decoder =
        player->usingCacheTexture()
            ? RemoteAssetVideoPrepareCache::Instance().Find(clip->string())->Player.Get()
            : video->GetComponent<engine::video::VideoPlayer>();
    EXPECT_TRUE(decoder->isPlaying() && decoder->isLooping);
    Picture("remote-home.png");

    EXPECT_FALSE(std::filesystem::exists(*skyFile)) << "the sync without the sky removed it";
    EXPECT_FALSE(RemoteAssetManager::Instance().FindEntry("sky"));
    EXPECT_EQ(RemoteAssetManager::Instance().DescribePlacementState("splash"), "cleared");
    EXPECT_EQ(assets_.Fetches("home"), 1) << "each asset is fetched once";
    EXPECT_EQ(assets_.Fetches("clip"), 1);
}

}  // namespace
}  // namespace backend_tests
