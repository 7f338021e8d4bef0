// The driver popup drawn headless over the main menu, with two drivers bought and one of them
// highlighted. The picture is written for review (docs/screenshots/) when
// JADDE_SELECT_DRIVER_PNG names a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "tests/garage/GarageMenuFixture.h"

namespace {
using namespace garage_test;

class SelectDriverPictureTest : public GarageMenuTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    SelectDriverPictureTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    /// The middle of an element's rect, as drawn (y down).
    SDL_Color Middle(const engine::render::Image& frame, const engine::Component& element) {
        const auto corners = engine::ui::RequireRect(element).GetWorldCorners();
        const engine::Vector2 at = (corners[0] + corners[2]) * 0.5f;
        return frame.PixelAt(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
    }
    static bool Gray(SDL_Color c) { return c.r == c.g && c.g == c.b; }
};

TEST_F(SelectDriverPictureTest, DriversForSaleAreGrayAndTheOwnedOnesInColour) {
    wallet->Gems = 200;
    UIManager::Instance->UpdateResources();
    drivers->SetPurchasedDriver(1);
    drivers->SetPurchasedDriver(3);
    drivers->SetDriverAdventure(3);
    SelectDriverPopup& popup = OpenPopup();
    engine().Advance(0.5);

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_SELECT_DRIVER_PNG")) frame.SavePng(file);
    EXPECT_EQ(popup._activetTextDriverName->text(), "غزل");
    EXPECT_FALSE(Gray(Middle(frame, DriverButton(popup, 3)))) << "owned";
    EXPECT_FALSE(Gray(Middle(frame, DriverButton(popup, 0)))) << "free";
    EXPECT_TRUE(Gray(Middle(frame, DriverButton(popup, 4)))) << "for sale";
}

}  // namespace
