// The rim popup through the real factory in the main menu: the shown car's rims in the list,
// each previewed as the player taps it, confirm offering what it would do, and the close that
// tells the garage whether to put the fitted rim back. The garage's showroom is a stand-in
// that shows a Jeep built from its file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driving/car/Car.h"
#include "driving/car/CarTemplates.h"
#include "driving/level/DrivingLooks.h"
#include "engine/physics/PhysicsWorld.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/RecyclableScrollerWheelRing.h"
#include "garage/RecyclerScrollRectItemCell.h"
#include "garage/WheelRingsManager.h"
#include "menus/TextAmount.h"
#include "tests/garage/ShowroomStandIn.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;
using garage_test::ShowroomStandIn;

class RimPopupTest : public MainMenuTest {
protected:
    RimPopupTest() {
        engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        DrivingLooks::Load(JADDE_DATA_DIR);
        CarTemplates::RegisterFolder(engine(), std::filesystem::path(JADDE_DATA_DIR) / "cars");
        engine::GameObject& jeep = engine().Instantiate(engine().templates().Find("Jeep"));
        garage = &engine().CreateObject("Garage").AddComponent<ShowroomStandIn>();
        garage->rims = jeep.GetComponent<WheelRingsManager>();
        GarageManager::Instance = garage;
        shell->GoToGarageMenu();
    }
    ~RimPopupTest() override { GarageManager::Instance.Reset(); }

    /// The Jeep's rims are 5, 2, 4, 6, 3: 5 and 2 bought, 2 fitted.
    ChangeWheelRingPopupMenu& Open() {
        popups->showChangeRingPopup(
            2, {5, 2}, 2, 400, std::make_shared<engine::render::RenderTexture>(64, 32),
            [this](int index) {
                confirmed.push_back(index);
                closePopup();  // the garage closes it once the rim is bought or fitted
            },
            [this](bool changed) { resets.push_back(changed); }, nullptr, closePopup);
        const auto open = popups->gameObject().GetComponentsInChildren<ChangeWheelRingPopupMenu>();
        if (open.empty()) throw std::runtime_error("no rim popup");
        engine().Advance(0.4);
        return *open.back();
    }
    RecyclerScrollRectItemCell& Cell(ChangeWheelRingPopupMenu& popup, int index) {
        for (auto* cell : popup.gameObject().GetComponentsInChildren<RecyclerScrollRectItemCell>())
            if (cell->GetCellIndex() == index) return *cell;
        throw std::runtime_error("no cell shows rim " + std::to_string(index));
    }
    void Press(const engine::Component& element) { test_support::TapCentre(engine(), element); }
    static bool Shown(const engine::Component& part) { return part.gameObject().activeSelf(); }

    ShowroomStandIn* garage = nullptr;
    ActionSlot closePopup;
    std::vector<int> confirmed;
    std::vector<bool> resets;
};

TEST_F(RimPopupTest, TheListShowsTheCarsRimsWithLocksAndTheFittedOneTicked) {
    auto& popup = Open();
    ASSERT_TRUE(closePopup.filled());
    EXPECT_EQ(popup._ChangeWheelRingPopUp_Title_Txt->text(), "رینگ اسپرت تارویک");
    EXPECT_EQ(popup.currentSelectedIndex(), 1);
    EXPECT_FALSE(Shown(*popup._ChangeWheelRingPopUp_Confirm_Btn));
    const std::vector<int> ids{5, 2, 4, 6, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        RecyclerScrollRectItemCell& cell = Cell(popup, i);
        EXPECT_EQ(cell.wheelRingInCar().wheelRing->id, ids[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell.WheelRingImg->sprite(), cell.wheelRingInCar().wheelRing->RingSp);
        EXPECT_EQ(cell.lockSign->activeSelf(), i >= 2) << "locked until bought";
        EXPECT_EQ(cell.tickSign->activeSelf(), i == 1) << "the fitted rim";
    }
    EXPECT_FLOAT_EQ(Cell(popup, 1).transform().localScale().x, 1.1f) << "the chosen cell pops";
    EXPECT_FLOAT_EQ(Cell(popup, 0).transform().localScale().x, 1.0f);
    EXPECT_GT(CentreOf(Cell(popup, 0)).x, CentreOf(Cell(popup, 1)).x) << "first on the right";
}

TEST_F(RimPopupTest, ChoosingARimPreviewsItAndConfirmOffersToUseOrBuyIt) {
    auto& popup = Open();
    auto& confirm = *popup._ChangeWheelRingPopUp_Confirm_Btn;
    Press(Cell(popup, 0));
    EXPECT_EQ(garage->previews, std::vector<int>{5});
    EXPECT_TRUE(Shown(confirm));
    EXPECT_EQ(popup._ChangeWheelRingPopUp_ConfirmBtn_Txt->text(), "استفاده");
    EXPECT_FALSE(Shown(*popup._confirmIcon));

    Press(Cell(popup, 2));
    EXPECT_EQ(garage->previews.back(), 4);
    EXPECT_EQ(popup._ChangeWheelRingPopUp_ConfirmBtn_Txt->text(), "1 500")
        << "the sport rim's price on the Jeep";
    EXPECT_TRUE(Shown(*popup._confirmIcon));
    engine().Advance(0.4);
    EXPECT_FLOAT_EQ(Cell(popup, 2).transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(Cell(popup, 1).transform().localScale().x, 1.0f);

    Press(Cell(popup, 1));
    EXPECT_FALSE(Shown(confirm)) << "the fitted rim is not offered again";
}

TEST_F(RimPopupTest, ConfirmHandsTheChosenPositionOnceAndTheCloseIgnoresASecondPress) {
    auto& popup = Open();
    engine::Ref<ChangeWheelRingPopupMenu> alive(&popup);
    Press(Cell(popup, 3));
    Press(*popup._ChangeWheelRingPopUp_Confirm_Btn);
    Press(*popup._ChangeWheelRingPopUp_Confirm_Btn);
    EXPECT_EQ(confirmed, std::vector<int>{3});
    engine().Advance(0.4);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(resets.empty());
    EXPECT_TRUE(shell->showingWindows().empty());
}

TEST_F(RimPopupTest, ClosingTellsTheGarageWhetherAnotherRimWasLeftOnTheCar) {
    struct Case {
        std::vector<int> taps;
        bool changed;
    } cases[] = {{{}, false}, {{2}, true}, {{2, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.size());
        resets.clear();
        auto& popup = Open();
        for (const int i : c.taps) Press(Cell(popup, i));
        Press(*popup.__closeBtn);
        EXPECT_EQ(resets, std::vector<bool>{c.changed});
        engine().Advance(0.4);
        EXPECT_TRUE(shell->showingWindows().empty());
    }
}

}  // namespace
