// A tutorial step drawn headless: the screen darkened around its highlighted control, with the
// text box and the hand. The picture is written for review (docs/screenshots/) when
// JADDE_TUTORIAL_MASK_PNG names a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/tutorial/TutorialSystem.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;

class TutorialMaskPictureTest : public MenuSceneTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    // A new player's menu, where the first-upgrade tutorial shows.
    TutorialMaskPictureTest() : MenuSceneTest(false) {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    /// A pixel at a screen point (y up).
    SDL_Color At(const engine::render::Image& frame, engine::Vector2 at) const {
        return frame.PixelAt(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
    }
    static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
};

TEST_F(TutorialMaskPictureTest, TheFirstUpgradeStepDarkensAllButTheGarageButton) {
    TutorialSystem& system = *TutorialSystem::Instance;
    engine().Advance(0.1);  // drawn once before the step shows
    const engine::render::Image before = engine::render::ReadPixels(target.renderer());
    engine().Advance(1.5);
    ASSERT_TRUE(system.maskHighlight->gameObject().activeInHierarchy());

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_TUTORIAL_MASK_PNG")) frame.SavePng(file);
    // The garage button in the hole is drawn as it was; the screen beside it is darkened.
    const auto hole = system.maskHighlight->GetWorldCorners();
    const engine::Vector2 inside{(hole[0].x + hole[2].x) / 2, (hole[0].y + hole[2].y) / 2};
    const engine::Vector2 outside{100, 400};
    EXPECT_NEAR(Brightness(At(frame, inside)), Brightness(At(before, inside)), 30);
    EXPECT_LT(Brightness(At(frame, outside)), Brightness(At(before, outside)) / 2);
}

}  // namespace
