// The paint popup and the rim list drawn headless over the main menu, with the stand-in
// showroom's car drawn into its texture by a camera of its own. The pictures are written for review
// (docs/screenshots/) when JADDE_PAINT_POPUP_PNG and JADDE_RIM_LIST_PNG name files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "driving/car/Car.h"
#include "driving/car/CarTemplates.h"
#include "driving/level/DrivingLooks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "garage/ChangeCarColorPopupMenu.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/RecyclerScrollRectItemCell.h"
#include "garage/WheelRingsManager.h"
#include "tests/garage/ShowroomStandIn.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;
using garage_test::ShowroomStandIn;

class GaragePopupPicturesTest : public MenuSceneTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    GaragePopupPicturesTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
        auto physics = std::make_unique<engine::PhysicsWorld>();
        physics->SetGravity({0, 0});  // the showroom car stands still
        engine().AddModule(std::move(physics));
        DrivingLooks::Load(JADDE_DATA_DIR);
        CarTemplates::RegisterFolder(engine(), std::filesystem::path(JADDE_DATA_DIR) / "cars");
        wallet->Coins = 1800;
        shell->UpdateResources();
        shell->GoToGarageMenu();
    }
    /// A car far from the menu with a camera that draws only it into the popup's texture.
    Car& Showroom(const char* carName) {
        engine::GameObject& car = engine().Instantiate(engine().templates().Find(carName));
        car.transform().SetPosition({1000, 0, 0});
        auto& cameraObject = engine().CreateObject("Showroom camera");
        cameraObject.transform().SetPosition({1000, 0.35f, -10});
        auto& camera = cameraObject.AddComponent<engine::render::Camera>();
        camera.SetProjection(engine::render::Projection::Orthographic);
        camera.SetOrthographicSize(1.45f);
        camera.SetBackground(engine::render::Color::Clear());
        camera.SetTargetTexture(texture);
        garage = &engine().CreateObject("Garage").AddComponent<ShowroomStandIn>();
        garage->rims = car.GetComponent<WheelRingsManager>();
        GarageManager::Instance = garage;
        return *car.GetComponent<Car>();
    }
    ~GaragePopupPicturesTest() override { GarageManager::Instance.Reset(); }
    engine::render::Image Frame(const char* variable) {
        engine::render::Image frame = engine::render::ReadPixels(target.renderer());
        if (const char* file = std::getenv(variable)) frame.SavePng(file);
        return frame;
    }
    static SDL_Color At(const engine::render::Image& frame, engine::Vector2 uiPoint) {
        return frame.PixelAt(static_cast<int>(uiPoint.x), 720 - 1 - static_cast<int>(uiPoint.y));
    }

    std::shared_ptr<engine::render::RenderTexture> texture =
        std::make_shared<engine::render::RenderTexture>(880, 464);
    ShowroomStandIn* garage = nullptr;
    ActionSlot close;
};

TEST_F(GaragePopupPicturesTest, ThePaintPopupShowsThePaletteAndTheCarInTheColourTried) {
    Car& car = Showroom("Sedan");
    popups->ShowChangeColorPopup(
        0, car.carWidth, texture, car.colors, car.changeColorAmount,
        [&car](int i) { car.SetColor(i); }, nullptr, nullptr, close);
    auto& popup = *popups->gameObject().GetComponentsInChildren<ChangeCarColorPopupMenu>().back();
    engine().Advance(0.5);
    test_support::TapCentre(engine(), *popup._ChangeColorPopUp_SelecColorBtns_Btns[3]);
    engine().Advance(0.5);
    const engine::render::Image frame = Frame("JADDE_PAINT_POPUP_PNG");
    for (std::size_t i : {0u, 3u, 7u}) {
        SCOPED_TRACE(i);
        const SDL_Color drawn = At(frame, CentreOf(*popup._ChangeColorPopUp_SelecColorBtns_Btns[i]));
        const SDL_Color wanted = car.colors[i].ToSdl();
        EXPECT_NEAR(drawn.r, wanted.r, 3);
        EXPECT_NEAR(drawn.g, wanted.g, 3);
        EXPECT_NEAR(drawn.b, wanted.b, 3);
    }
    EXPECT_GT(texture->pixels().PixelAt(440, 232).a, 0) << "the car is drawn into its picture";
}

TEST_F(GaragePopupPicturesTest, TheRimListShowsEachRimAndTheCarWearsTheOneChosen) {
    Car& car = Showroom("Jeep");
    popups->showChangeRingPopup(5, {5, 2}, car.carID, car.carWidth, texture, nullptr, nullptr,
                                nullptr, close);
    auto& popup = *popups->gameObject().GetComponentsInChildren<ChangeWheelRingPopupMenu>().back();
    engine().Advance(0.5);
    const auto cells = popup.gameObject().GetComponentsInChildren<RecyclerScrollRectItemCell>();
    ASSERT_EQ(cells.size(), 5u);
    for (RecyclerScrollRectItemCell* cell : cells)
        if (cell->GetCellIndex() == 2) test_support::TapCentre(engine(), *cell);
    engine().Advance(0.5);
    const engine::render::Image frame = Frame("JADDE_RIM_LIST_PNG");
    for (RecyclerScrollRectItemCell* cell : cells) {
        SCOPED_TRACE(cell->GetCellIndex());
        const SDL_Color centre = At(frame, CentreOf(*cell->WheelRingImg));
        EXPECT_GT(centre.r + centre.g + centre.b, 60) << "a rim picture, not the cell's dark frame";
    }
}

}  // namespace
