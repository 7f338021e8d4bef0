// The menu tutorials in the main menu as the game builds it: their windows in the overlay queue,
// the trigger checks and flags, the steps with their mask, hand and press area, and tutorials
// that cannot show (a name the table lacks, a control that is not there) giving the queue back.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "menus/tutorial/TutorialMask.h"
#include "menus/tutorial/TutorialSystem.h"
#include "menus/tutorial/TutorialTargets.h"
#include "menus/tutorial/TutorialsFile.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Taps.h"

namespace {

using namespace menu_test;
using DataSaving::DataManager;
using Name = TutorialUnit::TutorialUnitName;


// Runs tutorials through the real main menu on simulated time. A window request enters the shell's
// overlay queue; when its turn comes, its callback calls ShowTutorial, which walks the steps of
// the named table entry and finally runs the close action, letting the queue go on. Tests swap the
// table before the window can show, then advance past the delays and look at the mask, hand and
// buttons. The tutorial system and the progress are shared instances, so their state carries
// through all steps of a test.
class TutorialSystemTest : public MenuSceneTest {
protected:
    // By default the first-upgrade tutorial counts as seen; otherwise it would show at the menu's
    // start and hold the queue these tests need.
    explicit TutorialSystemTest(bool firstTutorialSeen = true) : MenuSceneTest(firstTutorialSeen) {}
    TutorialSystem& system() { return *TutorialSystem::Instance; }
    void Tap(engine::Component& element) { test_support::TapCentre(engine(), element); }
    // A missing part counts as not shown, and so does an active part under an inactive parent.
    static bool Shown(const engine::Component* part) {
        return part && part->gameObject().activeInHierarchy();
    }

    /// The garage opening with car `carId` selected, as the garage runs the rope-bar check.
    void OpenGarageWith(int carId) {
        CarData car;
        car.CID = carId;
        // The check just queues a window for the garage, so it can run before the garage is
        // opened.
        system().checkToShowUpgradeBarbandTutorials(car);
        shell->GoToGarageMenu();
        // After a move between menus the queue pauses for this delay; the extra 0.1 carries the
        // clock past it.
        engine().Advance(UIManager::kQueueDelayAfterMove + 0.1);
    }
    /// The table as data/ui/tutorials.json would hold it.
    void UseTable(const std::string& json) {
        // Takes the tutorials alone. The switch count written in the JSON is not copied, so the
        // system keeps the count it already had.
        system().tutorials = tutorials_file::Parse(json, "tutorials.json").tutorials;
    }
    /// Registers the nitro tutorial's window as the consumables manager does (in the garage).
    void QueueNitroTutorial(MainMenus place = MainMenus::Garage) {
        // The callback captures the fixture and reads nitroClose when the window opens, not when
        // it is queued.
        shell->ShowOverView([this] { system().ShowTutorial(Name::BuyNitro, nitroClose); },
                            nitroClose, nullptr, UIManager::OverWindowType::Toturial, place, true, 0,
                            TopCanvasMode::Hidden);
    }
    void SetSwitches(int switches) { LevelsDataManagers::Instance->missionSwithchs = switches; }

    // A member rather than a local, because the queued callback uses it after QueueNitroTutorial
    // has returned.
    UIManager::Action nitroClose;
};

// The count must match exactly: one switch more queues nothing, and neither does car 5 at the
// right count.
TEST_F(TutorialSystemTest, TheRopeBarTutorialShowsOnlyForCarSixAtExactlyItsSwitchCount) {
    // Read from the system, so the cases follow the loaded table if its number changes.
    const int switches = system()._numberOfSwitchToShowUpgradeBarbandTutorial;
    const struct {
        int switches;
        int carId;
        bool shows;
    } cases[] = {{switches, 6, true}, {switches + 1, 6, false}, {switches, 5, false}};
    for (const auto& c : cases) {
        // The first case stores the seen flag. Without clearing it, the later cases would queue
        // nothing because of the flag, and not because of their switches or car.
        DataManager::ClearData(TutorialSystem::IS_FIRST_UPGRADE_BARBAND_TUTORIAL_SHOWED_KEY);
        SetSwitches(c.switches);
        CarData car;
        car.CID = c.carId;
        system().checkToShowUpgradeBarbandTutorials(car);
        EXPECT_EQ(shell->waitingWindows().size(), c.shows ? 1u : 0u)
            << c.switches << " switches, car " << c.carId;
        // A garage window waits until the garage shows.
        for (const auto& window : shell->waitingWindows())
            EXPECT_EQ(window->overWindowPlace, MainMenus::Garage);
        // This case comes first and leaves its tutorial running. The queue is then held, so a
        // window queued wrongly by a later case would stay in the waiting list and be caught.
        if (c.shows) {
            shell->GoToGarageMenu();
            engine().Advance(UIManager::kQueueDelayAfterMove + 0.1);
            EXPECT_NE(system().unitInProgress(), nullptr);
            EXPECT_TRUE(
                DataManager::HasData(TutorialSystem::IS_FIRST_UPGRADE_BARBAND_TUTORIAL_SHOWED_KEY));
            // Stored when it showed: the next garage opening, even mid-tutorial, queues none.
            system().checkToShowUpgradeBarbandTutorials(car);
            // Switches and car still match here, so the stored flag is what keeps a second window
            // out.
            EXPECT_TRUE(shell->waitingWindows().empty());
        }
    }
}

// The failure comes after the window has been granted the queue: the name is looked up when the
// tutorial shows. It must then close itself, or no later popup could appear.
TEST_F(TutorialSystemTest, ATutorialTheTableLacksIsLoggedAndGivesTheQueueBackAtOnce) {
    UseTable(R"({"_numberOfSwitchToShowUpgradeBarbandTutorial": 3, "tutorials": [
        {"tutorialUnitName": "BuyNitro", "steps": [{"description": "tutorial_nitro_done"}]}]})");
    // Has to equal the system's own count, or the check would queue nothing and the missing name
    // would never be looked up.
    SetSwitches(3);
    test_support::LogCapture log;
    OpenGarageWith(6);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "TutorialSystem: Not found tutorial with name : UpgradeBarband in array"));
    EXPECT_EQ(system().unitInProgress(), nullptr);
    EXPECT_TRUE(shell->showingWindows().empty()) << "the window still holds the queue";
    EXPECT_FALSE(system().canvas->activeInHierarchy());
    // The next popup shows at once.
    Register("popup", Type::Popup, MainMenus::Garage, true);
    // No time is advanced after Register, so the popup was shown by the registration itself, which
    // needs a free queue.
    EXPECT_THAT(shown, testing::ElementsAre("popup"));
}

/// The menu of a player who has never seen the first-upgrade tutorial.
class FirstUpgradeTutorialTest : public TutorialSystemTest {
protected:
    FirstUpgradeTutorialTest() : TutorialSystemTest(false) {}
};

TEST_F(FirstUpgradeTutorialTest, ANewPlayerGetsItOverTheHomeScreensGarageButton) {
    // The menu's first frame ran the check: no switches, the missions tab, no taxi car yet.
    engine().Advance(1.5);
    ASSERT_NE(system().unitInProgress(), nullptr);
    EXPECT_EQ(system().unitInProgress()->tutorialUnitName, Name::FirstUpgrade);
    // The flag is stored while the tutorial is still running, not when it ends, so leaving halfway
    // does not bring it back.
    EXPECT_TRUE(DataManager::HasData(TutorialSystem::IS_FIRST_TUTORIAL_SHOWED_KEY));
    ASSERT_TRUE(Shown(system().maskHighlight.Get()));
    auto* garageButton = tutorial_targets::FindButton(engine(), "Home Screen/Garage");
    ASSERT_NE(garageButton, nullptr);
    const auto button = garageButton->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    system().maskHighlight->ApplyChainToTransform();
    const auto hole = system().maskHighlight->GetWorldCorners();
    // Corners 0 and 2 are the lower left and the upper right. All four comparisons are strict: the
    // hole must leave a margin on every side of the button.
    EXPECT_LT(hole[0].x, button[0].x);
    EXPECT_GT(hole[2].x, button[2].x);
    EXPECT_LT(hole[0].y, button[0].y);
    EXPECT_GT(hole[2].y, button[2].y);
}

// A missing control must not trap the player. The step logs what it could not find, drops the
// mask, hand and press area, and keeps its text with a button that moves on at a tap.
TEST_F(TutorialSystemTest, AStepWhoseControlIsMissingWaitsForATapAndTheQueueGoesOnAfterIt) {
    UseTable(R"({"_numberOfSwitchToShowUpgradeBarbandTutorial": 3, "tutorials": [
        {"tutorialUnitName": "BuyNitro", "steps": [
          {"description": "tutorial_nitro_boosters", "targetHighlightName": "Garage/No Such Card",
           "targetButtonNameForFind": "Garage/No Such Card/Upgrade Btn"},
          {"stepStartDelay": 0.8, "description": "tutorial_nitro_done"}]}]})");
    // Capture starts before the window is queued, so messages logged as the step shows are not
    // missed.
    test_support::LogCapture log;
    QueueNitroTutorial();
    shell->GoToGarageMenu();
    engine().Advance(UIManager::kQueueDelayAfterMove + 0.1);
    ASSERT_NE(system().unitInProgress(), nullptr);
    // Registered while the tutorial is running, so it has to wait; the last check finds it shown
    // without being registered again.
    Register("popup", Type::Popup, MainMenus::Garage, true);
    EXPECT_TRUE(shown.empty()) << "the tutorial holds the queue while it shows";
    engine().Advance(1.0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Not found targetHighlightMask with name : [Garage/No Such Card]"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Not found targetButton with name : [Garage/No Such Card/Upgrade Btn]"));
    EXPECT_FALSE(Shown(system().maskHighlight.Get()));
    EXPECT_FALSE(Shown(system().handIndicator.Get()));
    EXPECT_TRUE(Shown(system().textBoxDialog.Get()));
    EXPECT_FALSE(Shown(system().confirmBtn.Get()));
    ASSERT_TRUE(Shown(system().skipStepBtn.Get()));
    // The first tap leaves the step with the missing control and the second ends the tutorial. The
    // full second between them outlasts the next step's delay of 0.8.
    for (int step = 0; step < 2; ++step) {
        Tap(*system().skipStepBtn);
        engine().Advance(1.0);
    }
    EXPECT_EQ(system().unitInProgress(), nullptr);
    EXPECT_FALSE(system().canvas->activeInHierarchy());
    EXPECT_THAT(shown, testing::ElementsAre("popup"));
}

// Follows one step from its start delay to the press of the real control, then through a closing
// step with text alone. The offset [0, 6, 4, 0] is left, right, top, bottom, in the control's own
// units.
TEST_F(TutorialSystemTest, AStepCutsItsHighlightAroundTheControlAndItsPressAreaPressesIt) {
    UseTable(R"({"_numberOfSwitchToShowUpgradeBarbandTutorial": 3, "tutorials": [
        {"tutorialUnitName": "BuyNitro", "steps": [
          {"stepStartDelay": 0.5, "description": "tutorial_nitro_boosters",
           "targetHighlightName": "Home Screen/Shop", "targetHighlightOffset": [0, 6, 4, 0],
           "targetButtonNameForFind": "Home Screen/Shop", "indicatorRelativePosition": "Down"},
          {"stepStartDelay": 0.8, "description": "tutorial_nitro_done"}]}]})");
    int pressed = 0;
    auto* menuButton = engine().Find("Home Screen")->transform().Find("Shop");
    ASSERT_NE(menuButton, nullptr);
    auto& button = *menuButton->gameObject().GetComponent<engine::ui::Button>();
    // Listens on the menu's own Shop button, so the count proves that the press area passes its
    // tap on to the real control.
    button.onClick().AddListener([&pressed] { ++pressed; });
    // With None as its place the window does not wait for the garage and can show on the home
    // screen, where the Shop button is.
    QueueNitroTutorial(MainMenus::None);
    engine().Advance(0.1);
    ASSERT_NE(system().unitInProgress(), nullptr);
    EXPECT_FALSE(Shown(system().maskHighlight.Get())) << "the step waits its delay";
    // The delay of 0.5 plus some time for the mask and hand to appear, but still short of the
    // moment the press area opens.
    engine().Advance(0.5 + 0.35);

    // The highlight is the control grown by its margins, the mask's hole over it.
    auto& control = *menuButton->gameObject().GetComponent<engine::ui::RectTransform>();
    const auto target = control.GetWorldCorners();
    system().maskHighlight->ApplyChainToTransform();
    const auto hole = system().maskHighlight->GetWorldCorners();
    const float scale = (target[2].x - target[0].x) / control.rect().width;  // pixels a unit
    // The left and bottom margins are 0, so those edges stay put. The right edge moves by 6 units
    // and the top by 4, multiplied by the scale because world corners are in pixels.
    EXPECT_NEAR(hole[0].x, target[0].x, 1.0f);
    EXPECT_NEAR(hole[2].x, target[2].x + 6 * scale, 1.0f);
    EXPECT_NEAR(hole[2].y, target[2].y + 4 * scale, 1.0f);
    EXPECT_NEAR(hole[0].y, target[0].y, 1.0f);
    const TutorialMask& mask = *system().maskPanelBg->GetComponent<TutorialMask>();
    // The dark strips must meet the hole without a gap: the left strip's right edge is the hole's
    // left edge, and the top strip's lower edge is the hole's top.
    EXPECT_NEAR(mask.strips[0]->GetWorldCorners()[2].x, hole[0].x, 1.0f) << "left strip";
    EXPECT_NEAR(mask.strips[3]->GetWorldCorners()[0].y, hole[2].y, 1.0f) << "top strip";
    // The exact value also shows that any fade of the darkening has ended by now.
    EXPECT_FLOAT_EQ(system().maskPanelBg->alpha(), TutorialSystem::kDarkening);
    // The hand below the button, pointing up at it.
    EXPECT_TRUE(Shown(system().handIndicator.Get()));
    // The hand stands on the Down side and points the opposite way, (0, 1), which is 90 degrees.
    EXPECT_FLOAT_EQ(system().handIndicator->transform().localRotation(), 90.0f);

    // The press area takes taps a second after the step shows, then presses the real button.
    EXPECT_EQ(system().confirmBtn->transform().localScale().x, 0.0f);
    // The step shows at 0.5 and takes taps from about 1.5. The clock stood at 0.95 for the check
    // above, when the area still had no width, and reaches 1.65 here.
    engine().Advance(0.7);
    Tap(*system().confirmBtn);
    EXPECT_EQ(pressed, 1);
    engine().Advance(1.0);
    // The index counts from one, so 2 is the second and last step. It names no control, which is
    // why the highlight is gone.
    EXPECT_EQ(system().currentStepIndex(), 2);
    EXPECT_FALSE(Shown(system().maskHighlight.Get()));
    Tap(*system().skipStepBtn);
    engine().Advance(0.5);
    EXPECT_EQ(system().unitInProgress(), nullptr);
    EXPECT_TRUE(shell->showingWindows().empty());
    // The closing tap went to the skip button and must not reach the Shop button a second time.
    EXPECT_EQ(pressed, 1);
}

// In this tutorial a press on the control does not end the step; NextTutorialStep does, called
// from outside. Calls before the start or after the end must do nothing.
TEST_F(TutorialSystemTest, TheEventTutorialMovesOnOnlyWhenTheEventFlowSaysSo) {
    UseTable(R"({"_numberOfSwitchToShowUpgradeBarbandTutorial": 3, "tutorials": [
        {"tutorialUnitName": "EventTutorial", "steps": [
          {"description": "tutorial_event_ticket", "targetButtonNameForFind": "TopCanvas/Panel/MenuBtn"},
          {"description": "tutorial_event_kinds"}]}]})");
    int ended = 0;
    UIManager::Action done = [&ended] { ++ended; };
    system().NextTutorialStep();  // nothing runs yet
    EXPECT_EQ(system().unitInProgress(), nullptr);
    // Started directly and not through the overlay queue, so `done` stands in for the window's
    // close action and counts how often the tutorial ends.
    system().ShowTutorial(Name::EventTutorial, done);
    // Long enough for the press area, which opens a second after the step shows, to take the tap.
    engine().Advance(1.2);
    Tap(*system().confirmBtn);
    engine().Advance(0.5);
    EXPECT_EQ(system().currentStepIndex(), 1) << "pressing runs the control but stays";
    system().NextTutorialStep();  // the ticket popup shows
    engine().Advance(0.2);
    EXPECT_EQ(system().currentStepIndex(), 2);
    // Called on the last step, this ends the tutorial and runs the close action.
    system().NextTutorialStep();
    engine().Advance(0.2);
    EXPECT_EQ(system().unitInProgress(), nullptr);
    EXPECT_EQ(ended, 1);
    // With no tutorial running, one more call must not run the close action again, so the count
    // stays at 1.
    system().NextTutorialStep();
    engine().Advance(0.2);
    EXPECT_EQ(ended, 1);
}

}  // namespace
