// The garage screen as the player meets it after the level menu's play button: the car list's
// cells per mode, a tap on a cell bringing its car to the panel, the upgrade cards drawn by their
// price codes and pressed, the motor hint, and a locked pickup's cell.
#include <gmock/gmock.h>

#include <algorithm>

#include "core/Texts.h"
#include "driving/car/CarTemplates.h"
#include "garage/CarPopupMenu.h"
#include "garage/screen/CarItemRecycler.h"
#include "garage/screen/HintMotorUpgrade.h"
#include "garage/screen/UIGarageMenu.h"
#include "garage/screen/UpgradeItemCard.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/Taps.h"

namespace garage_test {
namespace {

using testing::ElementsAreArray;

// Each test boots with a switch count, opens the garage for a mode, then acts through real taps
// and reads the live cells, cards and panel. The helpers look objects up on each call instead of
// keeping them, so a test that calls Restart and boots again simply calls them again; references
// taken before the restart must not be used after it.
class GarageScreenTest : public GarageTest {
protected:
    /// Opens the garage for a mission and waits out the screen transition, which takes the taps
    /// while it covers the screen.
    void OpenForMission(CarType kind) {
        OpenFor(LevelType::mission, kind);
        // Without this wait the first tap of a test would land on the transition instead of on the
        // screen.
        Seconds(UIManager::kChangeSpaceSeconds);
    }
    UIGarageMenu& Screen() {
        return *UIManager::Instance->_garagMenu->GetComponent<UIGarageMenu>();
    }
    /// The list's cells that show an item, by item.
    std::vector<CarItemRecycler*> Cells() {
        std::vector<CarItemRecycler*> cells;
        for (const auto& cell : Screen()._carList->cells())
            cells.push_back(static_cast<CarItemRecycler*>(cell.Get()));
        // Sorted by item index, so the result can be compared with an expected sequence whatever
        // order the list holds its cells in.
        std::ranges::sort(cells, {}, [](const CarItemRecycler* c) { return c->index(); });
        return cells;
    }
    // The reference is to the live cell, so a test that keeps it sees the cell change after taps
    // and purchases.
    CarItemRecycler& CellOf(int carId) {
        for (CarItemRecycler* cell : Cells())
            if (cell->carID() == carId) return *cell;
        // There is no cell to return a reference to, and ASSERT macros need a void function, so a
        // missing car ends the test with an exception that names its id.
        throw std::runtime_error("no cell shows car " + std::to_string(carId));
    }
    /// Taps a cell and waits for the list to glide it to the centre.
    void TapCell(int carId) {
        test_support::TapCentre(engine(), CellOf(carId));
        Seconds(1.0);
    }
    // Slots run motor 0, tire 1, spring 2, grip 3.
    UpgradeItemCard& Card(int slot) { return *Screen()._upgradeItemCards[static_cast<std::size_t>(slot)]; }
    // A part counts as shown only when its parents are active too, so a child of a hidden panel
    // reads as hidden.
    static bool Shown(const engine::Component& part) { return part.gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject& part) { return part.activeInHierarchy(); }
};

// With three switches each mode lists its own cars plus the double cab, and only the first car of
// each list is unlocked.
TEST_F(GarageScreenTest, EachModesCarsFillTheCellsInListOrderAtTheirWidths) {
    BootIntoMenu(3);
    // The two vectors run in parallel: locked[i] belongs to the car listed[i], and a cell finds
    // its entry by its item index.
    struct Case {
        CarType kind;
        std::vector<int> listed;
        std::vector<bool> locked;
    };
    const Case cases[] = {
        {CarType::Taxi, {kTaxi, kSedan, kDoubleCab}, {false, true, true}},
        {CarType::Pickup, {kPickup, kTruck, kDoubleCab}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CarTypeName(c.kind));
        // The second mode opens in the same boot, so the list has to refill its cells from the
        // previous mode's cars.
        OpenForMission(c.kind);
        std::vector<int> shown;
        for (CarItemRecycler* cell : Cells()) {
            shown.push_back(cell->carID());
            const auto i = static_cast<std::size_t>(cell->index());
            EXPECT_EQ(Shown(*cell->_lockedPanel), c.locked[i]) << cell->carID();
            EXPECT_EQ(Shown(*cell->_openedTitleAnlCompanyLogoPanel), !c.locked[i]);
            EXPECT_EQ(cell->GetComponent<engine::ui::RectTransform>()->sizeDelta().x,
                      garage->GetCarCSWithID(cell->carID())->carWidth);
            // Without the shop no cell names its car.
            EXPECT_FALSE(Shown(*cell->_OpenedTitleTxt));
            EXPECT_FALSE(Shown(*cell->_lockedTitleCarTxt));
        }
        // Compared after the loop as a whole sequence, so a missing, extra or misplaced car fails
        // here.
        EXPECT_THAT(shown, ElementsAreArray(c.listed));
        // Entry 1 is a locked car in both cases, so its cell has to carry the switch count that
        // opens it.
        const CarItemRecycler& locked = CellOf(c.listed[1]);
        EXPECT_EQ(locked._needSwitchTxt->text(),
                  std::to_string(garage->GetCarCSWithID(c.listed[1])->switchToOpenCar));
    }
}

TEST_F(GarageScreenTest, ATappedCellsCarFillsThePanelByWhatThePlayerHasOfIt) {
    struct Case {
        int switches;
        bool buyable;
    };
    // The sedan is not owned in either pass; three switches leave its buy button hidden and six
    // bring it out.
    for (const Case c : {Case{3, false}, Case{6, true}}) {
        SCOPED_TRACE(c.switches);
        BootIntoMenu(c.switches);
        OpenForMission(CarType::Taxi);
        // The owned taxi: its cards and the start, no story.
        EXPECT_TRUE(Shown(*Screen()._upgradePanel));
        EXPECT_TRUE(Shown(*Screen()._startBtn));
        EXPECT_FALSE(Shown(*Screen()._historyPanelWhenNotPurchased));
        EXPECT_EQ(Screen()._powerSideTextTxt->text(), Texts::Get("garage_axle_front"));
        EXPECT_EQ(Screen()._spaceTextTxt->text(), "2");

        TapCell(kSedan);
        // The tap must have changed the selection before the panel is read, or the checks below
        // would describe the taxi.
        ASSERT_EQ(garage->getSelectedCarID(), kSedan);
        const Car& sedan = *garage->GetCarCSWithID(kSedan);
        EXPECT_FALSE(Shown(*Screen()._upgradePanel));
        EXPECT_FALSE(Shown(*Screen()._startBtn));
        EXPECT_TRUE(Shown(*Screen()._historyPanelWhenNotPurchased));
        EXPECT_EQ(Screen()._historyPanelTextWhenNotPurchased->text(), sedan.carStory);
        EXPECT_EQ(Shown(*Screen()._BuyCarBtn), c.buyable);
        if (c.buyable) {
            // The price is written with a space between the thousands, so 2600 reads "2 600".
            EXPECT_EQ(Screen()._BuyCarTxt->text(), "2 600");
        }

        // Going back to the owned car has to bring the cards back, which shows that the story
        // panel does not stick.
        TapCell(kTaxi);
        EXPECT_EQ(garage->getSelectedCarID(), kTaxi);
        EXPECT_TRUE(Shown(*Screen()._upgradePanel));
        // Ends this boot so that the next pass can start with its own switch count.
        Restart();
    }
}

// The saved levels put the four cards in four states: a step that costs, a free step, the top
// level and an untouched part. Levels are stored from zero and shown from one, so a stored 3 reads
// "4 / 10".
TEST_F(GarageScreenTest, TheCardsShowEachSlotsCodeAndItsButtonsStepTheSlot) {
    BootIntoMenu(0, [] {
        CarData taxi = CarData::Purchased(kTaxi);
        taxi.MCSLO = taxi.CSLS = 3;               // the next motor level costs
        taxi.MCTFLO = 5, taxi.CTFLO = 3;          // tire levels bought above the one in use
        taxi.MCSPLO = taxi.CSPLS = 9;             // the spring at its top
        DataSaving::DataManager::Instance->SaveCarDatas({taxi});
    });
    // 200 coins lie between the motor's price of 300 and the grip's 100, so one card is too dear
    // and one is affordable.
    wallet->Coins = 200;
    OpenForMission(CarType::Taxi);
    const std::string top = Texts::Get("garage_upgrade_top");
    struct Expected {
        std::string level;
        bool levelShown, freeStep, coin, topMark, canDowngrade;
        std::string button;
    };
    // Rows follow the slots. The tire row has no button text because a level already bought costs
    // nothing, and the grip row cannot go down because it stands at level zero.
    const Expected expected[] = {
        {"4 / 10", true, false, true, false, true, "300"},
        {"4 / 10", true, true, false, false, true, ""},
        {"10 / 10", false, false, false, true, true, top},
        {"1 / 10", true, false, true, false, false, "100"},
    };
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const UpgradeItemCard& card = Card(slot);
        const Expected& e = expected[slot];
        // At the top the level label is hidden, which is why its text is compared only where it is
        // expected to show.
        EXPECT_EQ(Shown(*card._LevelTxt), e.levelShown);
        if (e.levelShown) {
            EXPECT_EQ(card._LevelTxt->text(), e.level);
        }
        // The top level swaps the button's background for the done mark, so exactly one of the two
        // is visible.
        EXPECT_EQ(Shown(*card._upgradeBtnBackgroundImg), !e.topMark);
        EXPECT_EQ(Shown(*card._upgradeBtnUpIcon), e.freeStep);
        EXPECT_EQ(Shown(*card._upgradeBtnIconImg), e.coin);
        EXPECT_EQ(Shown(*card._UpgradeItemDoneBGImg), e.topMark);
        EXPECT_EQ(card._downgradeBtn->interactable(), e.canDowngrade);
        EXPECT_EQ(Shown(*card._upgradeBtnTxt), !e.button.empty());
        if (!e.button.empty()) {
            EXPECT_EQ(card._upgradeBtnTxt->text(), e.button);
        }
    }
    EXPECT_EQ(Card(3)._titleTxt->text(), Texts::Get("garage_upgrade_grip"));
    // A price above the coins shows red, one within them white.
    EXPECT_EQ(Card(0)._upgradeBtnTxt->GetComponent<engine::ui::Text>()->color(),
              TextAmount::kShortColor);
    EXPECT_EQ(Card(3)._upgradeBtnTxt->GetComponent<engine::ui::Text>()->color(),
              engine::render::Color::White());

    // Two free steps take the tire to the highest level bought, whose next level costs 550.
    for (const char* level : {"5 / 10", "6 / 10"}) {
        // The label is read right after the tap, with no wait, so the card must redraw as part of
        // the press.
        test_support::TapCentre(engine(), *Card(1)._upgradeBtn);
        EXPECT_EQ(Card(1)._LevelTxt->text(), level);
    }
    // The stored level in use is now 5, equal to the highest bought, so the free arrow gives way
    // to a price.
    EXPECT_FALSE(Shown(*Card(1)._upgradeBtnUpIcon));
    EXPECT_EQ(Card(1)._upgradeBtnTxt->text(), "550");
    test_support::TapCentre(engine(), *Card(1)._downgradeBtn);
    EXPECT_EQ(Card(1)._LevelTxt->text(), "5 / 10");
    EXPECT_TRUE(Shown(*Card(1)._upgradeBtnUpIcon));
    // Stepping down lowers only the level in use, from 5 to 4; the highest level bought stays 5,
    // so the way back up remains free.
    EXPECT_EQ(records->GetCarData(kTaxi).CTFLO, 4);
    EXPECT_EQ(records->GetCarData(kTaxi).MCTFLO, 5);
}

// The hint depends on both the shown car and its motor level, so the test changes the car first
// and then boots again with a better motor.
TEST_F(GarageScreenTest, TheMotorHintPulsesOverTheFirstTaxiUntilItsMotorReachesLevelFour) {
    BootIntoMenu(0);
    OpenForMission(CarType::Taxi);
    HintMotorUpgrade& hint = *Card(0).GetComponent<HintMotorUpgrade>();
    ASSERT_TRUE(hint.isShowing());
    EXPECT_TRUE(UIManager::Instance->showingWindows().empty()) << "the hint gives its turn back";
    // The scale is sampled twice, 0.3 seconds apart; any difference proves the animation runs,
    // without tying the test to its curve.
    const float scale = hint.circleHint->transform().localScale().x;
    Seconds(0.3);
    EXPECT_NE(hint.circleHint->transform().localScale().x, scale) << "it pulses";

    TapCell(kSedan);  // not car 0
    EXPECT_FALSE(hint.isShowing());
    TapCell(kTaxi);
    Seconds(0.5);
    EXPECT_TRUE(hint.isShowing());

    Restart();
    BootIntoMenu(0, [] {
        CarData taxi = CarData::Purchased(kTaxi);
        // Bought and used levels are both set to the hint's own limit, the first level at which it
        // must stay away.
        taxi.MCSLO = taxi.CSLS = HintMotorUpgrade::kMotorLevel;
        DataSaving::DataManager::Instance->SaveCarDatas({taxi});
    });
    OpenForMission(CarType::Taxi);
    EXPECT_FALSE(Card(0).GetComponent<HintMotorUpgrade>()->isShowing());
}

// Eleven and twelve are the two sides of the border: up to eleven the cell shows the freight text,
// from twelve the gem offer, never both.
TEST_F(GarageScreenTest, ALockedPickupAsksForFreightMissionsUpToElevenSwitches) {
    // A freight car still locked at twelve switches.
    onRegistered = [this] {
        // Twenty is above both counts, so the truck stays locked in each pass and only the reason
        // shown changes. The hook is set before the boot that registers the cars.
        for (const auto& car : CarTemplates::Registered(engine()))
            if (car->carID == kTruck) car->switchToOpenCar = 20;
    };
    for (const int switches : {11, 12}) {
        SCOPED_TRACE(switches);
        BootIntoMenu(switches);
        OpenForMission(CarType::Pickup);
        const CarItemRecycler& truck = CellOf(kTruck);
        ASSERT_TRUE(Shown(*truck._lockedPanel));
        EXPECT_EQ(Shown(*truck._pickup_car_locked_txt), switches <= 11);
        EXPECT_EQ(Shown(*truck._opened_with_gemPanel), switches > 11);
        EXPECT_EQ(truck._needSwitchTxt->text(), "20");
        EXPECT_EQ(truck._OpenWithGemButtonText_txt->text(),
                  "60  " + Texts::Get("garage_buy_with_gems"));
        Restart();
    }
}

// The purchase runs from the cell's button through the confirm popup to the car record, the wallet
// and the redrawn cell.
TEST_F(GarageScreenTest, TheGemButtonBreaksTheLockOfItsOwnCellsCar) {
    // Freight open, the truck still locked.
    onRegistered = [this] {
        for (const auto& car : CarTemplates::Registered(engine()))
            if (car->carID == kTruck) car->switchToOpenCar = 20;
    };
    BootIntoMenu(12);
    // Enough for the truck's price of 60, leaving 40 after the purchase.
    wallet->Gems = 100;
    OpenForMission(CarType::Pickup);
    CarItemRecycler& truck = CellOf(kTruck);
    EXPECT_FALSE(Shown(*truck._OpenWithGemButton)) << "only the centred cell offers its lock";
    // Gliding the truck to the centre is what makes its gem button appear, so this must come
    // before the button is tapped.
    TapCell(kTruck);
    ASSERT_TRUE(Shown(*truck._OpenWithGemButton));
    EXPECT_FALSE(Shown(*CellOf(kDoubleCab)._OpenWithGemButton));

    test_support::TapCentre(engine(), *truck._OpenWithGemButton);
    Seconds(0.5);
    const auto popups =
        UIPopupManager::Instance->gameObject().GetComponentsInChildren<CarPopupMenu>();
    // Exactly one popup must be open before front() is read, since front() on an empty vector is
    // undefined.
    ASSERT_EQ(popups.size(), 1u);
    CarPopupMenu& popup = *popups.front();
    EXPECT_EQ(popup._CarPopup_ConfirmBtn_Txt->text(), "60");
    test_support::TapCentre(engine(), *popup._CarPopup_Confirm_Btn);
    Seconds(0.1);
    EXPECT_EQ(records->GetCarData(kTruck).CST, CarStatus::Purchased);
    EXPECT_EQ(wallet->Gems, 40);
    // The cell is drawn again as the player's car, with the glass breaking over it.
    EXPECT_FALSE(Shown(*truck._lockedPanel));
    EXPECT_TRUE(Shown(*truck._openedTitleAnlCompanyLogoPanel));
    EXPECT_TRUE(Shown(*truck._brackParticleSystem));
    // The truck is still the selected car, so owning it turns the panel over to its upgrade cards.
    EXPECT_TRUE(Shown(*Screen()._upgradePanel));
}

}  // namespace
}  // namespace garage_test
