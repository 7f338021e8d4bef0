// The garage drawn headless as the player sees it: the car list with the showroom pictures, the
// shown car's upgrade cards under it. The picture is written for review (docs/screenshots/) when
// JADDE_GARAGE_PNG names a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/RenderTarget.h"
#include "garage/screen/CarItemRecycler.h"
#include "garage/screen/UIGarageMenu.h"
#include "menus/UIManager.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"
#include "tests/garage/GarageFixture.h"

namespace garage_test {
namespace {

class GarageScreenPictureTest : public GarageTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};
    GarageScreenPictureTest() { renderTarget = &target; }
};

TEST_F(GarageScreenPictureTest, TheCarListShowsEachCarsShowroomPictureOverTheCards) {
    BootIntoMenu(6, [] {
        CarData taxi = CarData::Purchased(kTaxi);
        taxi.MCSLO = taxi.CSLS = 3;
        taxi.MCTFLO = 5, taxi.CTFLO = 3;
        taxi.MCSPLO = taxi.CSPLS = 9;
        DataSaving::DataManager::Instance->SaveCarDatas({taxi});
    });
    wallet->Coins = 12500;
    wallet->Gems = 340;
    OpenFor(LevelType::mission, CarType::Taxi);
    Seconds(2.0);
    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_GARAGE_PNG")) frame.SavePng(file);

    // The yellow taxi is drawn inside the centred cell's picture.
    const auto& cells = UIManager::Instance->_garagMenu->GetComponent<UIGarageMenu>()
                            ->_carList->cells();
    const auto centred = std::ranges::find_if(cells, [](const auto& cell) {
        return static_cast<const CarItemRecycler*>(cell.Get())->carID() == kTaxi;
    });
    ASSERT_NE(centred, cells.end());
    const auto corners = engine::ui::RequireRect(
                             *static_cast<const CarItemRecycler*>(centred->Get())->_banarImg)
                             .GetWorldCorners();
    int yellow = 0;
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
            const SDL_Color c = frame.PixelAt(x, 720 - 1 - y);
            if (c.r > 200 && c.g > 150 && c.b < 90) ++yellow;
        }
    EXPECT_GT(yellow, 500);
}

}  // namespace
}  // namespace garage_test
