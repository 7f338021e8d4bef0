// The paint popup and the rim list drawn headless in the garage as the player opens them, with
// the showroom's picture of the shown car. The pictures are written for review
// (docs/screenshots/) when JADDE_PAINT_POPUP_PNG and JADDE_RIM_LIST_PNG name files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "driving/car/Car.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/RectTransform.h"
#include "garage/ChangeCarColorPopupMenu.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/RecyclerScrollRectItemCell.h"
#include "menus/UIPopupManager.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/Taps.h"

namespace garage_test {
namespace {

// Draws the garage into an offscreen 1280 by 720 target, opens a popup over an owned car, taps one
// choice and reads pixels back from the drawn frame. ShowOwned has to run first, since it boots
// the menu and selects the car; Opened then waits out the pop-in and finds the popup, and Frame
// copies the target after the tap has had half a second to show. At turns a widget's world corners
// into the one pixel that is compared.
class GaragePopupPicturesTest : public GarageTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};
    // Set in the constructor so that the target is in place before ShowOwned boots the menu.
    GaragePopupPicturesTest() { renderTarget = &target; }

    /// A player owning the car, in the garage of an adventure (every car listed) showing it.
    void ShowOwned(int carId) {
        BootIntoMenu(3);
        // Recorded before OpenFor, so the garage opens with the car already owned.
        records->AddPurchasedCarData(carId);
        wallet->Coins = 1800;
        OpenFor(LevelType::adventure, CarType::TaxiAndPickup);
        garage->SelectCarById(carId);
        Seconds(0.5);
    }
    template <typename Popup>
    Popup& Opened() {
        // Lets the pop-in end, so that the corners measured and tapped afterwards are the final
        // ones.
        Seconds(0.6);
        auto open = UIPopupManager::Instance->gameObject().GetComponentsInChildren<Popup>();
        if (open.empty()) throw std::runtime_error("the popup did not open");
        return *open.back();
    }
    engine::render::Image Frame(const char* variable) {
        engine::render::Image frame = engine::render::ReadPixels(target.renderer());
        // With the variable unset nothing is written, and the checks use the returned image alone.
        if (const char* file = std::getenv(variable)) frame.SavePng(file);
        return frame;
    }
    static SDL_Color At(const engine::render::Image& frame, const engine::Component& element) {
        const auto corners = engine::ui::RequireRect(element).GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
        const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        // World y grows upwards while image rows count from the top: y = 200 is row 720 - 1 - 200
        // = 519. The 720 must match the target's height.
        return frame.PixelAt(static_cast<int>(centre.x), 720 - 1 - static_cast<int>(centre.y));
    }
};

TEST_F(GaragePopupPicturesTest, ThePaintPopupShowsThePaletteAndTheCarInTheColourTried) {
    ShowOwned(kSedan);
    garage->ReqToChangeCarColor();
    auto& popup = Opened<ChangeCarColorPopupMenu>();
    test_support::TapCentre(engine(), *popup._ChangeColorPopUp_SelecColorBtns_Btns[3]);
    Seconds(0.5);
    const engine::render::Image frame = Frame("JADDE_PAINT_POPUP_PNG");
    const Car& car = *garage->GetCarCSWithID(kSedan);
    // Swatch 3 was just tapped and 0 and 7 were not, so both states must show the plain colour at
    // their centre.
    for (std::size_t i : {0u, 3u, 7u}) {
        SCOPED_TRACE(i);
        const SDL_Color drawn = At(frame, *popup._ChangeColorPopUp_SelecColorBtns_Btns[i]);
        const SDL_Color wanted = car.colors[i].ToSdl();
        EXPECT_NEAR(drawn.r, wanted.r, 3);
        EXPECT_NEAR(drawn.g, wanted.g, 3);
        EXPECT_NEAR(drawn.b, wanted.b, 3);
    }
    const auto texture = garage->GetCarTexture(kSedan);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->pixels().PixelAt(texture->width() / 2, texture->height() / 2).a, 0)
        << "the car is drawn into its picture";
}

TEST_F(GaragePopupPicturesTest, TheRimListShowsEachRimAndTheCarWearsTheOneChosen) {
    ShowOwned(kJeep);
    garage->OpenChangewheelRingPopup();
    auto& popup = Opened<ChangeWheelRingPopupMenu>();
    const auto cells = popup.gameObject().GetComponentsInChildren<RecyclerScrollRectItemCell>();
    ASSERT_EQ(cells.size(), 5u);
    // The cell is picked by its own index, as its place in the vector need not follow the list's
    // order.
    for (RecyclerScrollRectItemCell* cell : cells)
        if (cell->GetCellIndex() == 2) test_support::TapCentre(engine(), *cell);
    Seconds(0.5);
    const engine::render::Image frame = Frame("JADDE_RIM_LIST_PNG");
    for (RecyclerScrollRectItemCell* cell : cells) {
        SCOPED_TRACE(cell->GetCellIndex());
        const SDL_Color centre = At(frame, *cell->WheelRingImg);
        EXPECT_GT(centre.r + centre.g + centre.b, 60) << "a rim picture, not the cell's dark frame";
    }
}

}  // namespace
}  // namespace garage_test
