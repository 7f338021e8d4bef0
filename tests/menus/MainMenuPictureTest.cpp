// The main menu drawn headless: the menu's backdrop under the top bar with the wallet's counters.
// The picture is written for review (docs/screenshots/) when JADDE_MAIN_MENU_PNG names a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/ResourceViewer.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;

class MainMenuPictureTest : public MenuSceneTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    MainMenuPictureTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    /// A pixel at a UI point (y up).
    SDL_Color At(const engine::render::Image& frame, int x, int y) const {
        return frame.PixelAt(x, 720 - 1 - y);
    }
};

TEST_F(MainMenuPictureTest, TheTopBarShowsTheWalletOverTheMenu) {
    wallet->Coins = 12500;
    wallet->Gems = 340;
    wallet->Money = 1250000;
    shell->UpdateResources();
    engine().Advance(0.5);

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_MAIN_MENU_PNG")) frame.SavePng(file);
    EXPECT_EQ(shell->_coinViewerHomeMenu->_resourceViwerTxt->text(), "12 500");
    EXPECT_EQ(shell->_moneyViewerHomeMenu->_resourceViwerTxt->text(), "1 250 000");
    // The sky of the backdrop in the middle, the bar's dark panel along the top.
    const SDL_Color sky = At(frame, 640, 400);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 120);
    const SDL_Color bar = At(frame, 1000, 690);
    EXPECT_LT(bar.b, sky.b);
}

}  // namespace
