// The in-level overlay on a driven level: the stop panel's lines and its timing, the pause and
// purchase menus, the banners and the counters, and the mission and adventure panels.
#include <gmock/gmock.h>

#include "core/SceneLoader.h"
#include "driving/hud/LevelMenus.h"
#include "driving/hud/MiniMapAdventure.h"
#include "driving/hud/UIManagerLevelAdventure.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "tests/driving/DrivingFixture.h"

namespace driving_test {
namespace {

// The parentheses are part of the compared text: this head ends in the closing one, and the test
// adds the opening one after the cause.
constexpr const char* kLossHead = "ماموریت انجام نشد )";

// Run() starts the drive and returns its overlay. The static helpers then read what is visible or
// asked for, so a test works through buttons and clock and needs no scene change.
class LevelMenusTest : public DrivingTest {
protected:
    /// A running test drive on the flat track with the scene's own menus.
    UIManagerLevel& Run() {
        // Each call sets up a new drive, so a test that calls Run() in a loop gets an overlay
        // nobody has filled yet.
        Drive(FlatTrack());
        engine().AdvanceFrames(1);
        // The pedals are opened before the press, and the frame after it lets the run begin; the
        // pause button's test relies on a started run.
        OpenPedals();
        pedals().OnRightPedalBtnDown();
        engine().AdvanceFrames(1);
        // The boot scene's loader, which the root object's moves go through.
        if (!SceneLoader::Instance)
            engine().CreateObject("Scene Loader", &game->transform()).AddComponent<SceneLoader>();
        // Restarts() counts log lines, so logging is switched on before a test can click a restart
        // button.
        game->canLog = true;
        return *UIManagerLevel::Instance;
    }
    // A null part counts as hidden, and so does an active part under an inactive parent.
    static bool Shown(const engine::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }
    // Both halves matter: a fading menu can still be active after it was told to close, and the
    // flag alone says nothing about its parents.
    static bool StopPanelOpen(const UIManagerLevel& screen) {
        return Shown(screen._stopPanel.Get()) && screen._stopPanel->shown();
    }
    /// The scene the loader was last asked to load.
    static const std::string& Loading() { return SceneLoader::Instance->_selectedSceneNameToLoad; }
    // Counts whole lines equal to this text; a longer line that merely contains it is not counted.
    std::size_t Restarts() const {
        const auto lines = log_.Of(engine::LogType::Log);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "restart level"));
    }
};

TEST_F(LevelMenusTest, TheLossStatusLineNamesEachCause) {
    const std::vector<std::pair<CauseOfLoss, std::string>> causes = {
        {CauseOfLoss::DeadDriver, "خاکی شدیم"},
        {CauseOfLoss::DeadPasanger, "مسافر افتاد"},
        {CauseOfLoss::FailBar, "بار کج به منزل نمی رسد"},
        {CauseOfLoss::OutOfFuel, "باک خالی شد"},
    };
    for (const auto& [cause, text] : causes) {
        // A new run for each cause is needed because a stop panel is filled once and would keep
        // the first cause's text.
        UIManagerLevel& screen = Run();
        level().Loss(cause);
        // Read straight after the loss with no time advanced: the line is written at once, while
        // the panel itself opens later.
        EXPECT_EQ(screen._DoneStutusTxt_StopPanel->text(), std::string(kLossHead) + text + "(")
            << static_cast<int>(cause);
    }
}

TEST_F(LevelMenusTest, TheLossPanelOpensOneGameSecondLaterAndFreezesTheGame) {
    UIManagerLevel& screen = Run();
    level().ReceiveCoinsRoad = 1234;
    level().Loss(CauseOfLoss::OutOfFuel);
    EXPECT_TRUE(Shown(screen.__menus_Canvas.Get()));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    engine().Advance(1.9);  // 0.95 s of game time at the slowed scale
    EXPECT_FALSE(StopPanelOpen(screen));
    // Now 2.1 real seconds have passed, at half speed 1.05 s of game time, so the one-second wait
    // is over and the scale drops to 0.
    engine().Advance(0.2);
    EXPECT_TRUE(StopPanelOpen(screen));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The loss panel groups thousands with a blank; the finish panel writes the same number
    // without one.
    EXPECT_EQ(screen._roadCoinCountTxt_StopPanel->text(), "1 234");
    // Set by hand so that the click has something to clear.
    game->selectedLevel->isRewaredZarbdar2 = true;
    screen.__restartLevelBtn_StopMenu->onClick().Invoke();
    EXPECT_EQ(Loading(), game->selectedLevel->SceneName);
    EXPECT_FALSE(game->selectedLevel->isRewaredZarbdar2);  // a replay earns no doubled coins
    // No frame is advanced between the two clicks, so the same panel serves both, and Loading()
    // gives the newer request.
    screen.__homeBtn_stopMenu->onClick().Invoke();
    EXPECT_EQ(Loading(), "MainMenu");
    EXPECT_FALSE(game->isEventLevel);
}

TEST_F(LevelMenusTest, TheFinishPanelWritesPlainNumbersAndIsFilledOnce) {
    UIManagerLevel& screen = Run();
    level().ReceiveCoinsRoad = 1234;
    level().EndLevel();
    // Long enough even at half speed, where it makes 1.05 s of game time.
    engine().Advance(2.1);
    ASSERT_TRUE(StopPanelOpen(screen));
    EXPECT_EQ(screen._roadCoinCountTxt_StopPanel->text(), "1234");
    EXPECT_EQ(screen._DoneStutusTxt_StopPanel->text(), "");  // the plain drive has no result line

    // A second request only freezes the game again.
    level().ReceiveCoinsRoad = 5;
    // The open panel froze the game and its wait runs on game time, so at scale 0 the second
    // request would never get to its end.
    engine::Time::SetTimeScale(1.0f);
    screen.ShowLossMenu(*game->selectedLevel, CauseOfLoss::DeadDriver);
    engine().Advance(1.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Neither the 5 coins nor the new cause reaches the panel: the first filling stands.
    EXPECT_EQ(screen._roadCoinCountTxt_StopPanel->text(), "1234");
}

TEST_F(LevelMenusTest, ThePauseButtonPausesAndContinueResumes) {
    UIManagerLevel& screen = Run();
    EXPECT_TRUE(Shown(screen._pauseBtn.Get()));  // the run has started
    screen._pauseBtn->onClick().Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(screen.IsPauseMenuOpen());
    // A second of real time at scale 0 leaves the menu up.
    engine().Advance(1.0);
    EXPECT_TRUE(Shown(screen._pauseMenu.Get()));

    screen._continueBtn_pauseMenu->onClick().Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The menu counts as closed from the click on, though its object stays active until the fade
    // is done.
    EXPECT_FALSE(screen.IsPauseMenuOpen());
    EXPECT_TRUE(Shown(screen._pauseMenu.Get()));  // still fading out
    engine().Advance(0.25);
    EXPECT_FALSE(Shown(screen._pauseMenu.Get()));

    // Reopened, its buttons are wired once, not once per opening.
    screen._pauseBtn->onClick().Invoke();
    screen._restartBtn_pauseMenu->onClick().Invoke();
    // The menu has been opened twice by now, so listeners added at each opening would log two
    // lines.
    EXPECT_EQ(Restarts(), 1u);
    EXPECT_EQ(Loading(), game->selectedLevel->SceneName);
}

TEST_F(LevelMenusTest, PausingIsRefusedOnceTheRunHasEnded) {
    UIManagerLevel& screen = Run();
    level().Loss(CauseOfLoss::DeadDriver);
    // Called directly, not through the button, so the refusal has to come from the method itself
    // and not from a hidden button.
    screen.PauseFromButton();
    EXPECT_FALSE(screen.IsPauseMenuOpen());
    engine().Advance(2.1);  // the panel's wait is not stalled by a pause
    EXPECT_TRUE(StopPanelOpen(screen));
}

TEST_F(LevelMenusTest, ThePurchaseMenuBorrowsTheHudWhileTheRunIsPaused) {
    UIManagerLevel& screen = Run();
    // Remembered before the menu opens, to check that the HUD panel goes back to the very same
    // parent.
    engine::Transform* home = screen._SafeAreaPanel->transform().parent();
    screen.ShowAllConsumablePopup();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(screen._SafeAreaPanel->transform().parent(),
              &screen._BuyAllConsumableMenu->transform());
    screen.PauseFromButton();  // no pause menu over the purchase menu
    EXPECT_FALSE(screen.IsPauseMenuOpen());

    screen._backGroundBtn_BuyAllConsumableMenu->onClick().Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The time scale returns with the click, but the menu needs the fade to go; the HUD's parent
    // is checked after that.
    engine().Advance(0.25);
    EXPECT_FALSE(Shown(screen._BuyAllConsumableMenu.Get()));
    EXPECT_EQ(screen._SafeAreaPanel->transform().parent(), home);
}

TEST_F(LevelMenusTest, BannersShowAndHide) {
    UIManagerLevel& screen = Run();
    screen.ShowAirTime("پرش در هوا \n ×3");
    EXPECT_TRUE(screen._airTimeViewerAnimator->shown());
    EXPECT_EQ(screen._airTimeViewerTxt->text(), "پرش در هوا \n ×3");
    // The air-time banner is taken down by a call, unlike the flip banner below, which times out.
    screen.HideAirTimeViewr();
    EXPECT_FALSE(screen._airTimeViewerAnimator->shown());

    level().AddFlip();
    EXPECT_EQ(screen._flipViewerTxt->text(), "پشتک زن حرفه ای");
    EXPECT_TRUE(screen._flipViewerAnimator->shown());
    engine().Advance(2.0);  // the flip banner goes by itself
    EXPECT_FALSE(screen._flipViewerAnimator->shown());
}

TEST_F(LevelMenusTest, TheCoinCounterFollowsTheHeldRoadCoins) {
    // Set before the run starts, so the counter has 100 to show before any road coins are held.
    game->Coins = 100;
    UIManagerLevel& screen = Run();
    engine().AdvanceFrames(1);
    const auto& count = *screen._coinResourceViewerGamePlay->_resourceViwerTxt;
    EXPECT_EQ(count.text(), "100");
    level().AddFlip();
    level().AddFlip();
    EXPECT_EQ(level().ReceiveCoinsRoadVariable, 50);
    // The gap is 50, and halved eight times it is about 0.2, less than one coin, so the text has
    // reached 100 + 50.
    engine().AdvanceFrames(8);  // it counts up, halving the gap each frame
    EXPECT_EQ(count.text(), "150");
}

TEST(CountPlusOneTest, ReadsOverTheGroupBlanks) {
    // The carry adds a digit, so a group blank has to appear that the input did not have.
    EXPECT_EQ(UIManagerLevel::CountPlusOne("999"), "1 000");
    EXPECT_EQ(UIManagerLevel::CountPlusOne("1 000"), "1 001");
    // An empty text counts as zero.
    EXPECT_EQ(UIManagerLevel::CountPlusOne(""), "1");
}

/// A mode overlay built beside the drive's own, for a level of that mode.
class ModePanelTest : public LevelMenusTest {
protected:
    // Starts a drive for the controller, then builds the overlay for `mode` beside it. The cast is
    // to a reference, so it throws if Build picks another overlay type.
    template <typename Overlay, typename ModeLevel>
    Overlay& Panel(std::shared_ptr<ModeLevel> mode, bool doneBefore) {
        Run();
        mode->levelName = "مرحله ۳";
        mode->levelData = std::make_shared<MissionLevelData>();
        mode->levelData->D = doneBefore ? 1 : 0;
        // The past is kept twice, in the level's data and in this controller flag. The
        // first-completion test changes the data afterwards and still expects the panel to treat
        // it as a first time.
        level().IsPrevPlayDoneLevel = doneBefore;
        // Build gets a raw pointer and a caller may pass a temporary, so this member keeps the
        // level alive after the return.
        modeLevel = mode;
        return dynamic_cast<Overlay&>(LevelMenus::Build(engine(), mode.get()));
    }
    std::shared_ptr<Level> modeLevel;
};

TEST_F(ModePanelTest, AFirstMissionCompletionPaysRentAndRewardAndOffersTheNextLevel) {
    auto taxi = std::make_shared<TaxiLevel>();
    taxi->passengers = 3;
    auto& panel = Panel<UIManagerLevelMission>(taxi, false);
    panel.missionCoins = {150, 1200};
    taxi->levelData->D = 1;  // the controller marks the level done before the second part
    panel.ShowEndMenu(*taxi);
    // The panel is asked directly, without a loss that halves the speed, so 1.1 s covers the
    // one-second wait.
    engine().Advance(1.1);
    EXPECT_EQ(panel._DoneStutusTxt_StopPanel->text(), "ماموریت با موفقیت انجام شد");
    // 150 rent + 1200 reward = 1350, written with the group blank.
    EXPECT_EQ(panel.__rewardCoinCountTxt_StopPanel->text(), "1 350");
    EXPECT_EQ(panel._switchPrevReceivedText_stopPanel->text(), "سوئیچ دریافت شد");
    EXPECT_EQ(panel.__missionValueTxt_StopPanel->text(), "تعداد مسافر    :    3");
    EXPECT_TRUE(Shown(panel._nextLevelBtn_StopPanel.Get()));
    EXPECT_FALSE(Shown(panel.__restartLevelBtn_StopMenu.Get()));
    EXPECT_FALSE(panel._switch_stopPanel->grayscale());
}

TEST_F(ModePanelTest, AMissionReplayPaysRentAloneAndOffersARestart) {
    auto& panel = Panel<UIManagerLevelMission>(std::make_shared<TaxiLevel>(), true);
    // The same amounts as for a first completion, so a reward paid by mistake would show as 1 350
    // and not 150.
    panel.missionCoins = {150, 1200};
    panel.ShowEndMenu(*modeLevel);
    engine().Advance(1.1);
    EXPECT_EQ(panel._DoneStutusTxt_StopPanel->text(), "تکرار ماموریت موفقیت آمیز بود");
    EXPECT_EQ(panel.__rewardCoinCountTxt_StopPanel->text(), "150");
    EXPECT_EQ(panel._switchPrevReceivedText_stopPanel->text(), "سوئیچ قبلا دریافت شده");
    EXPECT_TRUE(panel._switch_stopPanel->grayscale());
    EXPECT_TRUE(Shown(panel.__restartLevelBtn_StopMenu.Get()));
}

TEST_F(ModePanelTest, AMissionLossShowsTheSwitchByTheLevelsPastAndNoReward) {
    for (const bool doneBefore : {false, true}) {
        auto freight = std::make_shared<FreightLevel>();
        freight->Weights = 1500;
        auto& panel = Panel<UIManagerLevelMission>(freight, doneBefore);
        panel.ShowLossMenu(*freight, CauseOfLoss::FailBar);
        engine().Advance(1.1);
        EXPECT_EQ(panel.__rewardCoinCountTxt_StopPanel->text(), "0");
        EXPECT_EQ(panel._switchTrueIcon_stopPanel->activeInHierarchy(), doneBefore);
        EXPECT_EQ(panel._switchPrevReceivedText_stopPanel->text(),
                  doneBefore ? "سوئیچ قبلا دریافت شده" : "سوئیچ دریافت نشد");
        // A level completed earlier still offers the next one after a loss; a level never
        // completed does not.
        EXPECT_EQ(Shown(panel._nextLevelBtn_StopPanel.Get()), doneBefore);
        EXPECT_EQ(panel.__missionValueTxt_StopPanel->text(), "وزن بار    :    1 500");
    }
}

TEST_F(ModePanelTest, TheDoubleRewardDoublesRoadAndRent) {
    auto taxi = std::make_shared<TaxiLevel>();
    auto& panel = Panel<UIManagerLevelMission>(taxi, false);
    level().__level->isRewaredZarbdar2 = true;  // the level the controller runs
    ASSERT_TRUE(level().IsAdZarb2Watched());
    level().ReceiveCoinsRoad = 40;
    // With a reward of 0, just the road coins (40 to 80) and the rent (150 to 300) are left to
    // double.
    panel.missionCoins = {150, 0};
    panel.ShowEndMenu(*taxi);
    engine().Advance(1.1);
    EXPECT_EQ(panel.__roadCoins_adZarbDar2Text_stopPanel->text(), "  ×  2  =  80  ");
    EXPECT_EQ(panel._rentCoin_adZarbDar2Text_stopPanel->text(), "  ×  2  =  300  ");
    engine().Advance(0.15);  // real time: the game is frozen
    EXPECT_EQ(panel._rentCoinsX2Animator_stopPanel->lastTrigger(), "Show duble coin");
    EXPECT_EQ(panel.__roadCoinsX2Animator_stopPanel->lastTrigger(), "Show duble coin");
}

TEST_F(ModePanelTest, AnAdventureNewRecordShowsTheWholeMetresPastTheOldRecord) {
    auto adventure = std::make_shared<AdventureLevel>();
    // Panel() is not used here because it installs mission data, while this overlay needs an
    // adventure record.
    Run();
    auto record = std::make_shared<AdventureLevelData>();
    record->lRD = 480;
    adventure->levelData = record;
    auto& panel =
        dynamic_cast<UIManagerLevelAdventure&>(LevelMenus::Build(engine(), adventure.get()));
    auto& map = engine().CreateObject("Map").AddComponent<MiniMapAdventure>();
    MiniMapAdventure::Instance = &map;
    // The fraction is cut, not rounded: 123.9 must read 123.
    map._maxExtraDistance = 123.9f;
    panel.adventureRecord = {60, false, true};
    panel.ShowLossMenu(*adventure, CauseOfLoss::OutOfFuel);
    engine().Advance(1.1);
    // A beaten record takes the place of the loss line, so the out-of-fuel text does not appear.
    EXPECT_EQ(panel._DoneStutusTxt_StopPanel->text(), "رکوردت رو ارتقا دادی");
    EXPECT_EQ(panel._currentDistanceTitleTxt_StopMenu->text(), "میزان ارتقا:");
    EXPECT_EQ(panel._currentDistanceValueTxt_StopMenu->text(), "123  متر");
    // The old record is shown as stored, without the 123 extra metres added.
    EXPECT_EQ(panel._recordDistanceValueTxt_StopMenu->text(), "480  متر");
    EXPECT_EQ(panel.__rewardCoinCountTxt_StopPanel->text(), "60");
    EXPECT_TRUE(panel._adventureImage_StopMenu->activeInHierarchy());
}

}  // namespace
}  // namespace driving_test
