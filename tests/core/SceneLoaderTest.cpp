// The boot of the game behind its loading screen, later scene changes and the restart in place,
// run headless on the virtual clock from the game's own boot scene.
#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/SceneLoader.h"
#include "driving/car/Car.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/run/LevelHandler.h"
#include "driving/tools/TestDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"
#include "menus/UIManager.h"
#include "menus/widgets/FirstLoadingSplash.h"
#include "menus/widgets/RemoteAssetPlacementImage.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/Taps.h"

namespace {

using namespace std::chrono_literals;
using DataSaving::DataManager;
using engine::platform::Services;

// Plays the game's start-up on a virtual clock: a launch registers the game and starts the engine,
// then FramesUntil ticks frames until a condition on the loader, scene or story holds. A new
// player goes from the loading screen into the first mission, one with a stored mission record
// into the main menu. Replaced services, such as the network, are set before the launch.
// Singletons are looked up at each use, because Restart and ReloadGame replace them.
constexpr const char* kFirstMission = "M 1 T";
// About 16.4 ms, so kFrameLimit allows some 32.8 virtual seconds, and the 14640 frames of
// kDriveFrameLimit make 240 seconds.
constexpr double kFrame = 1.0 / 61.0;
/// More than any boot needs on the virtual clock; a boot that needs more has stopped.
constexpr int kFrameLimit = 2000;
/// Frames a skilled drive of the first mission may take: four minutes.
constexpr int kDriveFrameLimit = 240 * 61;

class SceneLoaderTest : public test_support::HeadlessEngineTest {
protected:
    SceneLoaderTest() {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
    }
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
        // Settings are reached through a static accessor, so a value left here could carry over
        // into the next test.
        engine::Settings::Current().Clear();
    }

    void Launch() {
        game::RegisterGame(engine());
        engine().Start();
    }
    /// The launch `game --headless` makes, with the modules a level needs to run.
    void LaunchToPlay() {
        game::RegisterGame(engine());
        // Goes between registration and start. Launch leaves these modules out, which is enough
        // for the tests that do not drive.
        game::AddPlayModules(engine(), nullptr, true);
        engine().Start();
    }
    /// A press and release over the middle of the element, through the event system.
    void Tap(engine::Component& element) { test_support::TapCentre(engine(), element); }
    /// The launch of a player who has played before, whose first scene is the main menu.
    void LaunchReturningPlayer() {
        // The first launch only provides a DataManager to write one mission record with. That
        // stored record makes the second launch open the menu.
        Launch();
        DataManager::Instance->SaveMissionsLevelsData({MissionLevelData{}});
        Restart();
        Launch();
    }

    static SceneLoader& Loader() { return *SceneLoader::Instance; }
    static bool LoadingScreenShown() { return Loader()._canvasLoading->activeInHierarchy(); }
    const std::string& Scene() const { return engine_->activeScene().name(); }

    /// Frames of one game frame each until the condition holds; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = kFrameLimit) {
        // The condition is tried before a frame is spent and once more after the last one, so it
        // can run limit + 1 times. Some tests also use it to collect a value per frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine().Tick(kFrame);
        }
        return done();
    }
    double Now() const { return engine_->clock().unscaledTime; }

    /// A new player's boot, on to the first mission's story window with its first line up.
    void BootANewPlayerIntoTheFirstStory() {
        Services::SetReachability(
            std::make_unique<engine::platform::FixedNetworkReachability>(false));
        LaunchToPlay();
        ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
        ASSERT_EQ(Scene(), kFirstMission);
        // The handler is checked for null because polling may begin before it exists.
        ASSERT_TRUE(FramesUntil([] {
            const StoryHandlerLevel* story = StoryHandlerLevel::Instance.Get();
            return story && story->isShowing() && !story->_dialogTxt->text().empty();
        })) << "a first opening tells the mission's story";
        EXPECT_FALSE(Driving());
    }
    static StoryHandlerLevel& Story() { return *StoryHandlerLevel::Instance; }
    // Both the run and the car must accept control; this stays false while the story is being
    // told.
    static bool Driving() {
        return LevelHandler::Instance->CanRunGameplay() &&
               LevelHandler::Instance->carCS->CanControlCar();
    }
};

TEST_F(SceneLoaderTest, TheBootCountsFromThirtyWithABlankThenWholePercentagesUpToAHundred) {
    Launch();
    std::vector<std::string> shown;
    ASSERT_TRUE(FramesUntil([&] {
        // Records a text only when it changes. The check for the end comes after the recording, so
        // the last text is caught as well.
        const std::string& text = Loader()._loadingText->text();
        // Empty until the loader's first frame.
        if (!text.empty() && (shown.empty() || text != shown.back())) shown.push_back(text);
        return !LoadingScreenShown();
    }));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "30 %");
    EXPECT_EQ(shown.back(), "100%");
    int last = 0;
    // Starts at the second text, because the first has a blank before the sign and would not match
    // the pattern. The lower bound is 30 at first and then the last value seen, so the count may
    // not fall back.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        std::smatch number;
        ASSERT_TRUE(std::regex_match(shown[i], number, std::regex("([0-9]+)%"))) << shown[i];
        const int percent = std::stoi(number[1]);
        EXPECT_GE(percent, std::max(last, 30)) << shown[i];
        last = percent;
    }
    EXPECT_EQ(Scene(), kFirstMission);
    EXPECT_FALSE(Loader()._splashLoading->activeSelf());
    EXPECT_FALSE(Loader()._version_txt->gameObject().activeSelf());
}

TEST_F(SceneLoaderTest, TheBootSplashCarriesItsPlacePictureAndTheTiltLayersWhichStayStillWithoutASensor) {
    Launch();
    ASSERT_TRUE(FramesUntil([] { return !Loader()._loadingText->text().empty(); }));
    engine::GameObject& splash = *Loader()._splashLoading;
    ASSERT_TRUE(splash.activeInHierarchy());
    const auto* parallax = splash.GetComponent<FirstLoadingSplash>();
    ASSERT_NE(parallax, nullptr);
    ASSERT_TRUE(parallax->middleLayer && parallax->foregroundLayer);
    EXPECT_EQ(parallax->middleLayer->name(), "Town");
    EXPECT_EQ(parallax->foregroundLayer->name(), "Hill");
    EXPECT_TRUE(parallax->foregroundLayer->transform().IsChildOf(splash.transform()));
    // Compared exactly after 30 frames, about half a second: with no sensor the layer must not
    // drift at all.
    const engine::Vector3 hill = parallax->foregroundLayer->transform().position();
    for (int i = 0; i < 30; ++i) engine().Tick(kFrame);
    EXPECT_EQ(parallax->foregroundLayer->transform().position(), hill);
    const auto places = splash.GetComponentsInChildren<RemoteAssetPlacementImage>(true);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->placementId, "splash");
    EXPECT_EQ(places[0]->GetComponent<engine::ui::Image>()->sprite(), "splash_sky")
        << "the template's picture until the server names another";
}

struct LoadTimeCase {
    const char* name;
    double loadSeconds;
    /// How long the loading screen stays once the scene is up.
    double heldAfterLoad;
};

class BootMinimumTime : public SceneLoaderTest, public testing::WithParamInterface<LoadTimeCase> {};

// The screen is held until two seconds after the load began. A load of 0.5 seconds leaves 1.5 to
// wait; one of 3 seconds has used them up and gets 0.2 more. The tolerance of three frames is
// about 49 ms.
TEST_P(BootMinimumTime, TheLoadingScreenStaysTwoSecondsFromTheStartOfTheLoadOrAFifthMore) {
    const LoadTimeCase& c = GetParam();
    Launch();
    // The first frame of the load, then the slow part of it as one long frame.
    ASSERT_TRUE(FramesUntil([] { return Loader()._loadingText->text() == "30%"; }));
    // The text without the blank shows that the load has begun, so this long frame counts as
    // loading time.
    engine().Tick(c.loadSeconds);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == kFirstMission; }));
    const double loaded = Now();
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    EXPECT_NEAR(Now() - loaded, c.heldAfterLoad, 3 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Boot, BootMinimumTime,
                         testing::Values(LoadTimeCase{"HalfASecond", 0.5, 1.5},
                                         LoadTimeCase{"ThreeSeconds", 3.0, 0.2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SceneLoaderTest, WithoutNetworkANewPlayerIsBootedIntoTheFirstMissionWithNoIdShown) {
    Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(false));
    Launch();
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    EXPECT_EQ(Scene(), kFirstMission);
    EXPECT_FALSE(Loader()._userID_txt->gameObject().activeSelf()) << "user id 12: no account";
}

TEST_F(SceneLoaderTest, TheMainMenuAnnouncesItselfWhileTheLoadingScreenStillCoversIt) {
    Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(false));
    LaunchReturningPlayer();
    std::vector<bool> coveredAtEachLoad;
    // Added right after the launch, before the menu has loaded, so the boot's own announcement is
    // caught.
    Loader().onMainMenuLoad.Add(
        [&] { coveredAtEachLoad.push_back(LoadingScreenShown() && Scene() == "MainMenu"); });
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    EXPECT_EQ(Scene(), "MainMenu");

    // Into the first mission and back with the sync failing: the menu loads anyway.
    GameManager::Instance->RestartLevel();
    // Both conditions are needed, since the scene changes while the loading screen still covers
    // it.
    ASSERT_TRUE(FramesUntil([&] { return Scene() == kFirstMission && !LoadingScreenShown(); }));
    engine::Time::SetTimeScale(0.0f);  // left from the pause menu
    GameManager::Instance->GoToHomeMenu(true);
    EXPECT_TRUE(LoadingScreenShown());
    // The call itself must restore the scale; a zero kept from the pause would freeze scaled time
    // in the menu.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "MainMenu" && !LoadingScreenShown(); }));
    EXPECT_TRUE(GameManager::Instance->isEventLevel);
    // One entry for the boot and one for the return; a missed, doubled or uncovered announcement
    // would change the list.
    EXPECT_THAT(coveredAtEachLoad, testing::ElementsAre(true, true));
}

TEST_F(SceneLoaderTest, ReloadGameDestroysTheServicesAndBootsAgainOnTheSameStorage) {
    Launch();
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    // A Ref turns false once its object is destroyed, so the test can hold on to objects across
    // the reload.
    const engine::Ref<GameManager> firstRoot = GameManager::Instance;
    firstRoot->AddCoin(40, "Road", "mission 1");
    firstRoot->SaveItems();
    const int coins = firstRoot->Coins;
    std::vector<engine::Ref<engine::GameObject>> hosts;
    for (const char* name : {"PlayerHistoryFlushHost", "AdEventFlushHost",
                             "RemoteAssetVideoPrepareCache", "DirectRewardedPlayer",
                             "AndroidAccountReloadRestart"}) {
        engine::GameObject& host = engine().CreateObject(name);
        // Kept across scene loads, so an ordinary scene change would leave these objects behind;
        // the reload has to destroy them itself.
        engine().DontDestroyOnLoad(host);
        host.SetActive(false);  // inactive ones go too
        hosts.emplace_back(&host);
    }

    // No frame runs between this call and the checks below, so the old objects must be gone and
    // the new GameManager there when it returns.
    SceneLoader::ReloadGame();

    EXPECT_FALSE(firstRoot);
    for (const auto& host : hosts) EXPECT_FALSE(host);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->Coins, coins);
    EXPECT_TRUE(LoadingScreenShown());
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    EXPECT_EQ(Scene(), kFirstMission);
    // Passing true counts inactive objects too, so a hidden second instance would show.
    EXPECT_EQ(engine().FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<SceneLoader>(true).size(), 1u);
}

TEST_F(SceneLoaderTest, ANewPlayerReadsTheFirstMissionsStoryToItsEndAndThenDrives) {
    BootANewPlayerIntoTheFirstStory();
    const std::size_t lines = GameManager::Instance->selectedStoryLevel.storyDialogsLevel.size();
    ASSERT_GT(lines, 1u);
    for (std::size_t line = 0; line < lines; ++line) {
        // Checked before each tap, because only the tap on the last line may hand over the car.
        EXPECT_FALSE(Driving()) << "line " << line;
        engine().Advance(2.5);  // typed out
        Tap(*Story()._backgroundBtn);
    }
    // Control comes at once with the last tap, while the window may still take frames to close.
    EXPECT_TRUE(Driving());
    ASSERT_TRUE(FramesUntil([] { return !Story().isShowing(); }));
}

TEST_F(SceneLoaderTest, ANewPlayerFinishesTheFirstMissionIntoTheMenuAndComesBackToTheMenu) {
    BootANewPlayerIntoTheFirstStory();
    ASSERT_TRUE(FramesUntil([] { return Story()._skipBtnDialog->gameObject().activeInHierarchy(); }));
    engine().Advance(1);  // the skip button popped up
    Tap(*Story()._skipBtnDialog);
    EXPECT_TRUE(Driving());
    const int coinsBefore = GameManager::Instance->Coins;

    engine().CreateObject("Scripted pedals").AddComponent<ScriptedPedals>().skilled = true;
    ASSERT_TRUE(FramesUntil(
        [] {
            // Waits for the stop panel too, because its home button is tapped next. A run can end
            // without success, which is why __isDone is checked afterwards.
            return LevelHandler::Instance && LevelHandler::Instance->IsGamePlayEnded &&
                   UIManagerLevel::Instance->isStopPanelShowed();
        },
        kDriveFrameLimit))
        << TestDrive::Outcome();
    ASSERT_TRUE(LevelHandler::Instance->__isDone) << TestDrive::Outcome();
    const int earned = GameManager::Instance->Coins - coinsBefore;
    EXPECT_GT(earned, 0);
    engine().Advance(3);  // the panel in and its counts done
    Tap(*UIManagerLevel::Instance->__homeBtn_stopMenu);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "MainMenu" && !LoadingScreenShown(); }));

    // Formatted by the game's own helper, so the comparison follows its digit grouping.
    const std::string coins = KelTools::Math::KelMath::ToStingInt3Space(coinsBefore + earned);
    ResourceViewer* counter = UIManager::Instance->counters.ActiveViewer(ResourceType::Coin);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->gameObject().activeInHierarchy());
    // Polled, because the counter may need several frames to reach the new total.
    EXPECT_TRUE(FramesUntil([&] { return counter->_resourceViwerTxt->text() == coins; }))
        << counter->_resourceViwerTxt->text();

    // Leaves only what was stored: the finished mission, which sends this player to the menu, and
    // the coins.
    Restart();
    LaunchToPlay();
    ASSERT_TRUE(FramesUntil([] { return !LoadingScreenShown(); }));
    EXPECT_EQ(Scene(), "MainMenu") << "a returning player starts in the menu";
    EXPECT_EQ(GameManager::Instance->Coins, coinsBefore + earned);
}

}  // namespace
