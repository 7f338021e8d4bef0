// The rim button of the real garage: the popup lists the shown car's rims with locks and the
// fitted one ticked, previews each rim the player taps on the showroom car, fits a bought rim for
// nothing and buys a closed one for coins once, and a close puts the fitted rim back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ImageLibrary.h"
#include "engine/ui/RectTransform.h"
#include "garage/ChangeWheelRingPopupMenu.h"
#include "garage/RecyclableScrollerWheelRing.h"
#include "garage/RecyclerScrollRectItemCell.h"
#include "garage/WheelRingsManager.h"
#include "menus/TextAmount.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace garage_test;

// Drives the rim popup with simulated taps and compares the popup's widgets, the rim drawn on the
// showroom car, and the player's coins and rim records. SetUp fixes the starting state, Open
// brings the popup up, Cell finds a list entry and Press taps it. List positions and rim ids are
// different numbers: position 2 holds rim 4. A preview changes the car's picture, while the
// records change on confirm.
class RimPopupTest : public GarageTest {
protected:
    /// A player owning the Jeep, whose rims are 5, 2, 4, 6, 3: 5 and 2 bought, 2 fitted.
    void SetUp() override {
        BootIntoMenu(3);
        records->AddPurchasedCarData(kJeep);
        records->SetOpenedRingsIDs(kJeep, {5, 2});
        records->SetSelectedRingID(kJeep, 2);
        // Enough for the 1500-coin rim 4 with 500 left over, which the purchase test counts on.
        wallet->Coins = 2000;
        OpenFor(LevelType::adventure, CarType::TaxiAndPickup);
        garage->SelectCarById(kJeep);
        garage->RefreshShowroomCar();
    }
    // Goes through the garage's own entry point, gives the popup half a second to appear and
    // returns the last one found. Throwing on an empty result fails the test with a message
    // instead of dereferencing nothing.
    ChangeWheelRingPopupMenu& Open() {
        garage->OpenChangewheelRingPopup();
        Seconds(0.5);
        const auto open = UIPopupManager::Instance->gameObject()
                              .GetComponentsInChildren<ChangeWheelRingPopupMenu>();
        if (open.empty()) throw std::runtime_error("no rim popup");
        return *open.back();
    }
    // Matches on the index the cell reports, so the order in which the components are found does
    // not matter.
    RecyclerScrollRectItemCell& Cell(ChangeWheelRingPopupMenu& popup, int index) {
        for (auto* cell : popup.gameObject().GetComponentsInChildren<RecyclerScrollRectItemCell>())
            if (cell->GetCellIndex() == index) return *cell;
        throw std::runtime_error("no cell shows rim " + std::to_string(index));
    }
    void Press(const engine::Component& element) {
        test_support::TapCentre(engine(), element);
        Seconds(0.1);
    }
    static bool Shown(const engine::Component& part) { return part.gameObject().activeSelf(); }
    /// The id of the rim the showroom car wears, by the picture on its front wheel.
    int RimOnShownCar() const {
        const WheelRingsManager& rims = *garage->GetWheelRingsManager();
        // Compares image addresses, not names: the library's image for the rim has to be the very
        // object the front wheel's sprite uses. This tells rims apart as long as no two on the car
        // share a picture; -1 means none matched.
        for (const WheelRingInCar& rim : rims.wheelRingInCars)
            if (engine::render::ImageLibrary::Find(rim.wheelRing->RingSp).get() ==
                &rims.rightWheelRingSpr->sprite()->image())
                return rim.wheelRing->id;
        return -1;
    }
    static engine::Vector2 CentreOf(const engine::Component& element) {
        const auto corners = engine::ui::RequireRect(element).GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their average is the centre.
        return (corners[0] + corners[2]) * 0.5f;
    }
    bool PopupGone() { return UIManager::Instance->showingWindows().empty(); }
};

TEST_F(RimPopupTest, TheListShowsTheCarsRimsWithLocksAndTheFittedOneTicked) {
    auto& popup = Open();
    EXPECT_EQ(popup._ChangeWheelRingPopUp_Title_Txt->text(), "رینگ اسپرت تارویک");
    EXPECT_EQ(popup.currentSelectedIndex(), 1);
    EXPECT_FALSE(Shown(*popup._ChangeWheelRingPopUp_Confirm_Btn));
    const std::vector<int> ids{5, 2, 4, 6, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        RecyclerScrollRectItemCell& cell = Cell(popup, i);
        EXPECT_EQ(cell.wheelRingInCar().wheelRing->id, ids[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell.WheelRingImg->sprite(), cell.wheelRingInCar().wheelRing->RingSp);
        // The car's list starts with the two bought rims, 5 and 2, so positions 2 to 4 are the
        // locked ones.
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
    EXPECT_EQ(RimOnShownCar(), 5);
    EXPECT_TRUE(Shown(confirm));
    EXPECT_EQ(popup._ChangeWheelRingPopUp_ConfirmBtn_Txt->text(), "استفاده");
    EXPECT_FALSE(Shown(*popup._confirmIcon));

    // Position 2 is rim 4, which is not bought, so the button shows a price with its thousands set
    // off by a space, and the icon beside it.
    Press(Cell(popup, 2));
    EXPECT_EQ(RimOnShownCar(), 4);
    EXPECT_EQ(popup._ChangeWheelRingPopUp_ConfirmBtn_Txt->text(), "1 500")
        << "the sport rim's price on the Jeep";
    EXPECT_TRUE(Shown(*popup._confirmIcon));
    // The cell's size is read after a further wait, so that a gradual change of scale has time to
    // end.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Cell(popup, 2).transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(Cell(popup, 1).transform().localScale().x, 1.0f);

    Press(Cell(popup, 1));
    EXPECT_FALSE(Shown(confirm)) << "the fitted rim is not offered again";
}

TEST_F(RimPopupTest, AClosedRimIsBoughtOnceForItsPriceAndFitted) {
    auto& popup = Open();
    // The reference turns false once the popup is destroyed, which makes it possible to ask about
    // the popup after it may have gone.
    engine::Ref<ChangeWheelRingPopupMenu> alive(&popup);
    Press(Cell(popup, 2));
    Press(*popup._ChangeWheelRingPopUp_Confirm_Btn);
    // A second tap is sent if the popup outlives the first. The balance must still show a single
    // charge: 2000 - 1500 = 500.
    if (alive) Press(*popup._ChangeWheelRingPopUp_Confirm_Btn);
    Seconds(0.5);
    EXPECT_EQ(wallet->Coins, 500) << "charged once";
    // The new rim goes to the end of the bought list, and the order of the earlier ones stays.
    EXPECT_EQ(records->GetCarOpenedRingIds(kJeep), (std::vector<int>{5, 2, 4}));
    EXPECT_EQ(records->GetCarSelectedRingId(kJeep), 4);
    EXPECT_EQ(RimOnShownCar(), 4);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(PopupGone());
}

TEST_F(RimPopupTest, ABoughtRimIsFittedForNothing) {
    auto& popup = Open();
    Press(Cell(popup, 0));
    Press(*popup._ChangeWheelRingPopUp_Confirm_Btn);
    Seconds(0.5);
    EXPECT_EQ(wallet->Coins, 2000);
    EXPECT_EQ(records->GetCarSelectedRingId(kJeep), 5);
    EXPECT_EQ(records->GetCarOpenedRingIds(kJeep), (std::vector<int>{5, 2}));
    EXPECT_TRUE(PopupGone());
}

TEST_F(RimPopupTest, ClosingPutsTheFittedRimBackOnTheCar) {
    // The taps are list positions: closing at once, after previewing locked rim 4, and after
    // previewing rim 4 and then bought rim 5.
    struct Case {
        std::vector<int> taps;
    } cases[] = {{{}}, {{2}}, {{2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.size());
        // The popup is opened afresh for each case, which works because closing leaves the records
        // as SetUp made them.
        auto& popup = Open();
        for (const int i : c.taps) Press(Cell(popup, i));
        Press(*popup.__closeBtn);
        Seconds(0.5);
        EXPECT_EQ(RimOnShownCar(), 2);
        EXPECT_EQ(records->GetCarSelectedRingId(kJeep), 2);
        EXPECT_EQ(wallet->Coins, 2000);
        EXPECT_TRUE(PopupGone());
    }
}

}  // namespace
