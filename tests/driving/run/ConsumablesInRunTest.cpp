// The consumables in a run, on the virtual clock from the game's own boot and level loading,
// used with taps on their HUD buttons: nitro's boost and its end, emergency fuel rescuing a dry
// tank, the rope tying freight, the buttons' looks by state, the purchase rows with their in-run
// price, a purchase stored at once, and the run's counters counting up.
#include <gmock/gmock.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarNitroSystem.h"
#include "driving/car/CarRopeSystem.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/hud/BuyConsumablHandlerInGamePlay.h"
#include "driving/hud/ConsumableItemUIGamePlay.h"
#include "driving/hud/ResourceViewerGamePlay.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiPainter.h"
#include "garage/ConsumablesManager.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace {

using namespace std::chrono_literals;
using engine::platform::Services;
using State = ConsumableItemState;

constexpr double kFrame = 1.0 / 61.0;
// 3660 ticks, or 60 seconds of game time. A condition that never comes true then fails its case
// instead of hanging it.
constexpr int kFrameLimit = 60 * 61;
// The same ids key the saved stock, ConsumablesManager::Find and the purchase rows, so they must
// agree with the game's own numbering.
constexpr int kNitro = 0;
constexpr int kFuel = 1;
constexpr int kRope = 2;

/// Units in stock of nitro, emergency fuel and rope bar.
struct Stock {
    int nitro = 0, fuel = 0, rope = 0;
};

// A case calls Boot once and can then load several levels on the same engine with Run or
// TestDrive::Start. The helpers look up the current instances on each call, because a load
// replaces the car and the HUD.
class ConsumablesInRunTest : public test_support::HeadlessEngineTest {
protected:
    ConsumablesInRunTest() {
        // The Tehran zone, so the region notice does not hold the boot.
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
    }
    // The services are process-wide, so the fixed time zone must be undone before the next test.
    // The base class is torn down first, while the services this test ran with are still in place.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
    }

    /// A new player's boot as `game --headless` launches it (into the first mission), drawn
    /// into `target` when one is given.
    void Boot(engine::render::RenderTarget* target = nullptr) {
        // Registration and the play modules come before Start, which begins the boot. The wait
        // that follows covers the two instances the other helpers dereference.
        game::RegisterGame(engine());
        game::AddPlayModules(engine(), target, true);
        engine().Start();
        ASSERT_TRUE(FramesUntil([] { return LevelHandler::Instance && ConsumablesManager::Instance; }));
    }

    /// Loads `scene` as a player with `switches` mission switches and `stock` saved, holding the
    /// gas, or with `tapGas` only starting the run with a tap of it, and waits until the run goes
    /// and its HUD shows.
    void Run(const char* scene, int switches, Stock stock, bool tapGas = false) {
        // Switches and stock are written before the level loads, since the buttons take their
        // first state from them. All three kinds are saved, zeros included, so nothing is left
        // from an earlier run in the same case.
        LevelsDataManagers::Instance->missionSwithchs = switches;
        DataSaving::DataManager::Instance->SaveConsumablesItems(
            {{kNitro, stock.nitro}, {kFuel, stock.fuel}, {kRope, stock.rope}});
        TestDrive::Start(engine(), scene, {.right = !tapGas});
        // A scene with a lesson gets its zones switched off, so that the lesson does not step into
        // the drive. Other scenes have no instance and skip this.
        if (TutorialGameplay* lesson = TutorialGameplay::Instance.Get()) lesson->SetZonesActive(false);
        if (tapGas) {
            InputSystemGamePlayManager& pedals = *InputSystemGamePlayManager::Instance;
            // Nobody holds the gas in this branch, so the pedals must accept input before the
            // press. Press and release follow with no frame between them: the run starts, but the
            // car is not driven on.
            ASSERT_TRUE(FramesUntil([&pedals] { return pedals.CanUseInput; }));
            pedals.OnRightPedalBtnDown();
            pedals.OnRightPedalBtnUp();
        }
        ASSERT_TRUE(FramesUntil([] { return LevelHandler::Instance->IsGamePlayRun; }));
        // A going run is not enough for the cases that tap: the HUD must also have faded in
        // completely.
        ASSERT_TRUE(FramesUntil([this] { return HudShown(); }));
    }

    // The condition is tested before each tick, so one that already holds costs no frame, and once
    // more after the last tick. A story dialog met on the way is skipped by tapping its button, or
    // the wait could stall behind it.
    bool FramesUntil(const std::function<bool()>& done, int limit = kFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            StoryHandlerLevel* story = StoryHandlerLevel::Instance.Get();
            if (story && story->isShowing() && story->_skipBtnDialog->gameObject().activeInHierarchy())
                test_support::TapCentre(engine(), *story->_skipBtnDialog);
            engine().Tick(kFrame);
        }
        return done();
    }
    void Seconds(double seconds) {
        // Rounds to the nearest whole frame: 0.6 s is 36.6 frames and runs 37. Unlike FramesUntil
        // it does not skip story dialogs.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine().Tick(kFrame);
    }

    static ConsumableHandlerGameplay& handler() { return *ConsumableHandlerGameplay::Instance; }
    static ConsumableItemUIGamePlay& Button(int id) {
        ConsumableHandlerGameplay& h = handler();
        return *(id == kNitro ? h._nitroUIItem : id == kFuel ? h._emergencyFuelUIItem : h._ropeBarUIItem);
    }
    static const ConsumableInfoGamePlay& Info(int id) { return *Button(id).info(); }
    static ConsumableItem& Item(int id) { return *ConsumablesManager::Instance->Find(id); }
    static Car& car() { return *LevelHandler::Instance->carCS; }
    // Asks about the whole parent chain, so a part under a hidden parent counts as not shown, and
    // so does a null pointer.
    static bool Shown(const engine::GameObject* object) {
        return object && object->activeInHierarchy();
    }
    // The animator can report the HUD as shown while it is still fading, so the canvas group must
    // also have reached full alpha.
    static bool HudShown() {
        const UIManagerLevel* screen = UIManagerLevel::Instance.Get();
        return screen && screen->_GamePlayItemsParent_Animator &&
               screen->_GamePlayItemsParent_Animator->shown() &&
               screen->_GamePlayItemsParent_Animator->GetComponent<engine::ui::CanvasGroup>()->alpha() >=
                   1.0f;
    }
    void Tap(int id) { test_support::TapCentre(engine(), Button(id)); }
    /// The stock as the save layer holds it, by id (-1 without a record).
    static int Stored(int id) {
        // Read from the save layer and not from the manager's Count. The two differ between a use
        // and the next save, which the cases check.
        const auto stored = DataSaving::DataManager::Instance->LoadConsumables();
        if (!stored) return -1;
        for (const ConsumableData& record : *stored)
            if (record.id == id) return record.n;
        return -1;
    }
    // Inactive rows are searched too, because the purchase menu is closed most of the time. A
    // missing row throws, since a reference must be returned, and gtest reports that as a failure.
    static BuyConsumablHandlerInGamePlay& Row(int id) {
        for (BuyConsumablHandlerInGamePlay* row :
             engine::Engine::Current().FindObjectsOfType<BuyConsumablHandlerInGamePlay>(true))
            if (row->ConsumableId == id) return *row;
        throw std::logic_error("no purchase row");
    }
};

// A pack of 10 gems for 4 units makes 2.5 a unit; half as much again is 3.75, rounded up to 4.
// With no pack size the 7 gems count for one unit: 10.5 becomes 11. One and a half times INT_MAX
// would not fit an int, so the price stops at INT_MAX.
TEST(InRunPriceTest, AUnitCostsHalfAsMuchAgainAsItsShareOfThePackRoundedUp) {
    struct Case {
        int pack, units, price;
    };
    for (const Case c : {Case{10, 4, 4},             // 3.75 up
                         Case{0, 4, 3},              // a free pack
                         Case{6, 3, 3},              // exactly 3
                         Case{7, 0, 11},             // no pack size counts as one unit
                         Case{7, -2, 11},
                         Case{-5, 3, 3},             // a negative server price is free, not a gain
                         Case{INT_MAX, 1, INT_MAX},  // no overflow
                         Case{1, 1000, 1}}) {        // never below one gem
        SCOPED_TRACE(testing::Message() << c.pack << " for " << c.units);
        EXPECT_EQ(BuyConsumablHandlerInGamePlay::InRunPrice(c.pack, c.units), c.price);
    }
}

TEST_F(ConsumablesInRunTest, NitroDrivesTheCarFasterForItsSecondsThenReloads) {
    Boot();
    // The same stretch twice from the same moment of the run, once with nitro.
    float driven[2] = {};
    // The plain run goes first, so that after the loop the loaded level is the one with the boost
    // still burning, which the rest of the case examines. Each Run saves the stock of 3 again.
    for (const bool nitro : {false, true}) {
        Run("A 1", 10, {3, 0, 0});
        ASSERT_EQ(Info(kNitro).state, State::ReadyToUse);
        const float from = car().transform().position().x;
        if (nitro) Tap(kNitro);
        // Shorter than the 3 s boost, so the whole stretch is driven with nitro and the boost is
        // still active at the checks below.
        Seconds(2.5);
        driven[nitro] = car().transform().position().x - from;
    }
    EXPECT_GT(driven[1], driven[0] * 1.15f) << "without " << driven[0] << ", with " << driven[1];

    // Fetched after the loop, because each Run loads a level with a car of its own.
    CarNitroSystem& boost = *car().GetComponent<CarNitroSystem>();
    EXPECT_TRUE(boost.IsNitroActive());
    EXPECT_TRUE(Shown(boost.nitroUseMotorExhausts.front().Get())) << "flames while it drives";
    EXPECT_EQ(Info(kNitro).state, State::OnProgress);
    EXPECT_TRUE(Shown(Button(kNitro)._ProgressBar.Get()));
    EXPECT_EQ(Info(kNitro).AllCounts, 2);
    EXPECT_EQ(Item(kNitro).Count, 2) << "taken from the stock at the use";
    Tap(kNitro);
    EXPECT_EQ(Item(kNitro).Count, 2) << "a busy button does nothing";

    // 2.5 s and 1.0 s make 3.5 s since the tap, so about half a second of the reload has already
    // passed when the next wait begins.
    Seconds(1.0);  // past its 3 s
    EXPECT_FALSE(boost.IsNitroActive());
    EXPECT_FALSE(Shown(boost.nitroUseMotorExhausts.front().Get()));
    EXPECT_FALSE(Shown(boost.nitroEnableExhaust.Get()));
    EXPECT_EQ(Info(kNitro).state, State::OnLoading);
    EXPECT_TRUE(Shown(Button(kNitro)._loadingBar.Get()));
    Seconds(5.1);  // its reload
    EXPECT_EQ(Info(kNitro).state, State::ReadyToUse);
    EXPECT_FALSE(Shown(Button(kNitro)._loadingBar.Get()));

    // Leaving the level keeps the stock taken.
    EXPECT_EQ(Stored(kNitro), 3);
    // Loading another level is what writes the use to the save: the stored stock is still 3 just
    // before and 2 after. A purchase, by contrast, is stored at once.
    TestDrive::Start(engine(), "A 2", {.right = true});
    EXPECT_EQ(Stored(kNitro), 2);
}

TEST_F(ConsumablesInRunTest, EmergencyFuelRescuesADryTankBehindTheGreyCover) {
    Boot();
    Run("A 1", 10, {0, 2, 0});
    // Nearly empty rather than zero, so the car burns the last of it and runs dry by its own fuel
    // handling, without a long drive.
    car().bakSpace_Value = 0.05f;
    ASSERT_TRUE(FramesUntil([] { return car().bakSpace_Value <= 0.0f && !car().isUseMotor(); }));
    EXPECT_TRUE(Shown(Button(kFuel)._unClickableBg.Get())) << "greyed out while the tank is dry";
    // The grey cover is only a look: the tap must still reach the button and refill the tank to
    // the car's emergency value.
    Tap(kFuel);
    EXPECT_NEAR(car().bakSpace_Value, car().bakEmergencyValue, 0.1f);
    // Leaves time for a pending out-of-fuel loss to end the run, if the refill had not called it
    // off.
    Seconds(1.0);
    EXPECT_FALSE(LevelHandler::Instance->IsGamePlayEnded);
    EXPECT_TRUE(car().isUseMotor()) << "the held gas drives again";
    EXPECT_EQ(Item(kFuel).Count, 1);
    EXPECT_EQ(Info(kFuel).state, State::ReadyToUse) << "its reload of 0 s is over";
}

TEST_F(ConsumablesInRunTest, TheRopeTiesTheFreightForItsSecondsOnlyInFreightLevels) {
    Boot();
    // The purchase rows are set up when the menu first opens.
    const auto openRows = [this] {
        UIManagerLevel::Instance->ShowAllConsumablePopup();
        engine().AdvanceFrames(1);
        UIManagerLevel::Instance->HideBuyAllConsumableMenu();
        Seconds(0.5);
    };
    // The rope is in stock and the switches are the same as in the freight level below, so only
    // the kind of level can be what hides it.
    Run("A 1", 10, {1, 1, 1});
    EXPECT_EQ(Info(kRope).state, State::Hide);
    EXPECT_FALSE(Shown(Button(kRope)._conumableItem.Get()));
    openRows();
    EXPECT_FALSE(Row(kRope)._ConsumableItemObject->activeSelf()) << "the row too";

    Run("M 2 B", 10, {1, 1, 1}, true);
    carRopeSystem& rope = *car().GetComponent<carRopeSystem>();
    // The rope is used only once its system has recorded the poses, so the tap waits for that.
    ASSERT_TRUE(FramesUntil([&rope] { return rope.ArePosesRecorded(); }));
    openRows();
    EXPECT_TRUE(Row(kRope)._ConsumableItemObject->activeSelf());
    Tap(kRope);
    EXPECT_TRUE(rope.IsRopeBarActive());
    EXPECT_EQ(Info(kRope).state, State::OnProgress);
    EXPECT_EQ(Item(kRope).Count, 0);
    Seconds(6.2);
    // The states below mean something only while the run goes on. If it has ended, the case stops
    // here and prints the outcome.
    ASSERT_FALSE(LevelHandler::Instance->IsGamePlayEnded) << TestDrive::Outcome();
    EXPECT_FALSE(rope.IsRopeBarActive());
    EXPECT_EQ(Info(kRope).state, State::OnLoading);
    Seconds(8.1);
    ASSERT_FALSE(LevelHandler::Instance->IsGamePlayEnded) << TestDrive::Outcome();
    // The single rope was used up, so the button goes from its reload to the empty state instead
    // of becoming ready again.
    EXPECT_EQ(Info(kRope).state, State::ZeroCount) << "none left to use in the level";
}

TEST_F(ConsumablesInRunTest, ButtonsStartFromTheStockAndTheSwitchesAndWakeAtTheFirstGas) {
    Boot();
    // Nitro unlocked with stock, emergency fuel shown locked (2 of 4 switches), rope hidden.
    LevelsDataManagers::Instance->missionSwithchs = 2;
    DataSaving::DataManager::Instance->SaveConsumablesItems({{kNitro, 2}});
    // Run is not used here because it waits until the run is going, and these checks are about the
    // buttons before the first gas.
    TestDrive::Start(engine(), "M 2 B", {});
    engine().AdvanceFrames(2);
    EXPECT_EQ(Info(kNitro).state, State::WaitToStart);
    EXPECT_EQ(Info(kFuel).state, State::OnlyCanShow);
    EXPECT_EQ(Info(kRope).state, State::Hide);
    EXPECT_TRUE(Shown(Button(kFuel)._lockedImg.Get()));
    // Calls the handler directly, past the button, to show that the handler itself refuses a use
    // before the run starts.
    handler().ApplyConsumableItem(handler().nitroInfo);
    EXPECT_EQ(Item(kNitro).Count, 2) << "nothing before the run";
    // Opens the pedals without waiting for the level to do it. The next checks follow the press
    // with no tick between, so the buttons must change within the press itself.
    InputSystemGamePlayManager::Instance->SetCanUseInput(true, 0.0f);
    InputSystemGamePlayManager::Instance->OnRightPedalBtnDown();
    EXPECT_EQ(Info(kNitro).state, State::ReadyToUse);
    EXPECT_EQ(Info(kFuel).state, State::OnlyCanShow) << "a locked kind stays locked";

    // A kind unlocked without stock.
    LevelsDataManagers::Instance->missionSwithchs = 10;
    DataSaving::DataManager::Instance->SaveConsumablesItems({{kNitro, 0}});
    TestDrive::Start(engine(), "A 1", {});
    engine().AdvanceFrames(2);
    // An unlocked kind without stock shows as empty already before the run, not as waiting for it.
    EXPECT_EQ(Info(kNitro).state, State::ZeroCount);
}

TEST_F(ConsumablesInRunTest, EachStateShowsItsOwnPartsOfTheButton) {
    Boot();
    Run("A 1", 10, {1, 1, 0});
    ConsumableItemUIGamePlay& button = Button(kFuel);
    // Parts: item, background, locked, pressed, released, released down, zero count, count.
    struct Case {
        State state;
        bool item, pressed, released, releasedDown, locked, zero, count;
    };
    // Each row follows the field order of Case. ReadyToUse, for instance, expects the item, the
    // released look and the count, and none of the other parts.
    const Case cases[] = {
        {State::Hide, false, false, false, false, false, false, false},
        {State::OnlyCanShow, true, false, true, false, true, false, true},
        {State::WaitToStart, true, false, false, true, false, false, true},
        {State::ReadyToUse, true, false, true, false, false, false, true},
        {State::Disable, true, true, false, false, false, false, true},
        {State::Unclickable, true, false, true, false, false, false, false},
        {State::ZeroCount, true, false, false, false, false, true, true},
    };
    // A copy, so changing its state leaves the handler's own record alone. No frame runs between
    // the cases, so nothing else redraws the button before it is checked.
    ConsumableInfoGamePlay info = Info(kFuel);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        info.state = c.state;
        button.UpdateItemUI(info);
        EXPECT_EQ(Shown(button._conumableItem.Get()), c.item);
        EXPECT_EQ(Shown(button._peresedBtn.Get()), c.pressed);
        EXPECT_EQ(Shown(button._unPresedBtn.Get()), c.released);
        EXPECT_EQ(Shown(button._unPresedDownBtn.Get()), c.releasedDown);
        EXPECT_EQ(Shown(button._lockedImg.Get()), c.locked);
        EXPECT_EQ(Shown(button._ZeroCountBg.Get()), c.zero);
        EXPECT_EQ(Shown(&button._allCounts->gameObject()), c.count);
    }
    // Only the count is redrawn: the empty-stock look stays.
    info.state = State::OnlyCount;
    // The last row of the table left the button in its empty-stock look, and this check builds on
    // that: OnlyCount must change the text to 7 and keep the look. ZeroCount therefore has to stay
    // last.
    info.AllCounts = 7;
    button.UpdateItemUI(info);
    EXPECT_TRUE(Shown(button._ZeroCountBg.Get()));
    EXPECT_EQ(button._allCounts->text(), "7");
}

TEST_F(ConsumablesInRunTest, AnEmptyButtonOpensThePurchaseRowsWhoseUnitIsPaidAndSavedAtOnce) {
    Boot();
    Run("A 1", 10, {0, 0, 0});
    GameManager& wallet = *GameManager::Instance;
    wallet.Gems = 100;
    ASSERT_EQ(Info(kNitro).state, State::ZeroCount);
    Tap(kNitro);
    ASSERT_TRUE(UIManagerLevel::Instance->IsBuyAllConsumableMenuOpen());
    Seconds(0.5);  // the menu fades in on real time

    BuyConsumablHandlerInGamePlay& row = Row(kNitro);
    // The expected price is worked out from the game's own pack price and pack size, so the case
    // still holds when those change. The 100 gems must cover one unit.
    const int price = BuyConsumablHandlerInGamePlay::InRunPrice(
        ConsumablesManager::Instance->GetPriceGemForBuyInPopup(kNitro, Item(kNitro).CountOfBuyInPopup),
        Item(kNitro).CountOfBuyInPopup);
    EXPECT_EQ(row.price(), price);
    test_support::TapCentre(engine(), *row._confirmBuyBtn);
    EXPECT_EQ(wallet.Gems, 100 - price);
    // The price is for a single unit, so the stock grows by one and not by the pack size.
    EXPECT_EQ(Item(kNitro).Count, 1);
    EXPECT_EQ(Info(kNitro).state, State::ReadyToUse) << "bought while the run goes";
    // Stored at once, wallet and stock, before anything else could end the process.
    EXPECT_EQ(Stored(kNitro), 1);
    EXPECT_EQ(DataSaving::DataManager::Instance->ReadHelp1(), 100 - price);

    // Too few gems: nothing but the toast.
    wallet.Gems = price - 1;
    test_support::TapCentre(engine(), *row._confirmBuyBtn);
    EXPECT_EQ(Item(kNitro).Count, 1);
    EXPECT_EQ(wallet.Gems, price - 1);
    // An unknown kind buys nothing.
    handler().ConfirmToBuyInPopup(7, 1, [] { FAIL() << "nothing was bought"; });
    EXPECT_EQ(wallet.Gems, price - 1);
}

TEST_F(ConsumablesInRunTest, BuyingDuringABoostAddsToTheCountWithoutStoppingIt) {
    Boot();
    Run("A 1", 10, {1, 0, 0});
    Tap(kNitro);
    ASSERT_EQ(Info(kNitro).state, State::OnProgress);
    // The stock was 1, the tap took it to 0 and this purchase brings it back to 1. The state
    // becomes OnlyCount, so only the number is redrawn while the boost burns on.
    handler().ConfirmToBuyInPopup(kNitro, 1, nullptr);
    EXPECT_EQ(Info(kNitro).state, State::OnlyCount);
    EXPECT_EQ(Button(kNitro)._allCounts->text(), "1");
    EXPECT_TRUE(car().GetComponent<CarNitroSystem>()->IsNitroActive());
    // Covers the boost of 3 s and the reload after it. The button ends ready, not empty, because
    // the bought unit is still there.
    Seconds(3.2 + 5.1);
    EXPECT_EQ(Info(kNitro).state, State::ReadyToUse);
}

TEST_F(ConsumablesInRunTest, TheRunCountersHalveTheGapEachFrame) {
    Boot();
    Run("A 1", 10, {});
    ResourceViewerGamePlay& coins = *UIManagerLevel::Instance->_coinResourceViewerGamePlay;
    // The values are checked relative to what the counter shows at the start, so the case does not
    // depend on the saved coins.
    const int from = coins.shownValue();
    coins.UpdateResource(from + 10);
    std::vector<int> shown;
    for (int frame = 0; frame < 5; ++frame) {
        engine().Tick(kFrame);
        shown.push_back(coins.shownValue() - from);
    }
    // The gap of 10 gives 5, then half of 5 rounded down gives 7, and half of 3 gives 8. The last
    // gap of 2 is closed in one step, and the counter then rests at 10.
    EXPECT_THAT(shown, testing::ElementsAre(5, 7, 8, 10, 10));
    // The counter stands at 10 above the start here, so the drop is 50 and still takes a single
    // frame: only rising values are counted up.
    coins.UpdateResource(from - 40);
    engine().Tick(kFrame);
    EXPECT_EQ(coins.shownValue(), from - 40) << "down in one frame";
}

// Written for review (docs/screenshots/) when JADDE_RUN_CONSUMABLES_PNG names a file.
TEST_F(ConsumablesInRunTest, TheRunShowsItsButtonsAndTheNitroFlame) {
    engine::render::OffscreenTarget target{1280, 720};
    Boot(&target);
    Run("A 1", 10, {2, 1, 0});
    Tap(kNitro);
    // Well inside the 3 s boost, so the flame is still burning in the picture.
    Seconds(0.6);
    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_RUN_CONSUMABLES_PNG")) frame.SavePng(file);
    // The ready emergency-fuel button's gold rim at its top.
    const auto corners = engine::ui::RequireRect(Button(kFuel)).GetWorldCorners();
    // Corners 0 and 2 are opposite, so the mean of their x is the middle of the button. UI heights
    // count upwards and image rows downwards, hence 720 minus the top edge; the 2 steps down into
    // the rim. A top at y 200 reads row 522.
    const SDL_Color rim = frame.PixelAt(static_cast<int>((corners[0].x + corners[2].x) / 2),
                                        720 - static_cast<int>(corners[1].y) + 2);
    // Strong red with somewhat less green is enough to tell the gold rim; blue is left unchecked.
    EXPECT_GT(rim.r, 200);
    EXPECT_GT(rim.g, 150);
}

}  // namespace
