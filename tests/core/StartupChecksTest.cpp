// The start-up checks of the booted game: ban, region notice and version policy, shown on the
// loading screen and answered the way a player answers them; and the store pages they open.
#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "menus/SceneLoaderMiniDialogPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace std::chrono_literals;
using DataSaving::DataManager;
using engine::platform::Services;
using testing::ElementsAre;

// The checks tell the region by the device's offset from UTC. Three and a half hours counts as
// inside it, and the one hour of kElsewhere as outside.
constexpr std::chrono::seconds kIran = 3h + 30min;
constexpr std::chrono::seconds kElsewhere = 1h;
// Splits versions into three bands: 0.9 is below min and must update, 1.1.5 lies between min and
// target and is only offered the update, and 1.2.0 meets the target and sees no dialog.
constexpr const char* kPolicy = R"({"m":{"min":"1.0.0","target":"1.2"}})";

/// Frames from the start to the checks: the A/B wait, the sync that fails without a backend host
/// and the checks' dialogs on the loading screen.
constexpr int kFramesToTheChecks = 10;
/// Frames for the boot load to reach the first scene once the checks have passed.
constexpr int kFramesToTheFirstScene = 30;

// Boots the real game without a window and drives it by frames and button clicks. A test calls
// Launch(), or Relaunch() when it needs stored data, then looks at Dialogs() and answers them, and
// finally asks ReachedTheFirstScene() whether the boot was let through.
class StartupChecksTest : public test_support::HeadlessEngineTest {
protected:
    // Services and settings are global, so without this reset a test's time zone, link opener or
    // store settings would leak into the next one. They are reset after the base class has
    // finished its own tear-down.
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }

    /// Launches the game on a device in the given zone as far as the start-up checks.
    GameManager& Launch(std::chrono::seconds zone, const std::string& version = "1.0.0") {
        // Zone and version must be set before Start(), because the checks run during the frames
        // that are advanced below.
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(zone));
        engine::Settings::Current().Set("app.version", version);
        game::RegisterGame(engine());
        engine().Start();
        engine().AdvanceFrames(kFramesToTheChecks);
        return *GameManager::Instance;
    }

    /// A launch after one whose sync stored the ban and the version config.
    GameManager& Relaunch(std::chrono::seconds zone, const std::string& version, bool banned,
                          const std::string& config) {
        // The first launch exists only to have running managers that can store the data, so it
        // does not matter whether its own checks let it through. The checks under test are those
        // of the second launch, which finds the stored values at boot.
        Launch(zone, version);
        if (banned) DataManager::SaveStringData(DataManager::USER_BAN_STATUS_KEY, "true", false);
        // An empty config stores nothing, which stands for a player whose sync never brought one.
        if (!config.empty()) GameManager::Instance->setGameVersionSetting(config);
        Restart();
        return Launch(zone, version);
    }

    /// The dialogs on the loading screen, oldest first.
    static std::vector<SceneLoaderMiniDialogPopup*> Dialogs() {
        // Entries that are null or inactive are skipped, so a closed dialog drops out even while
        // its entry is still in the list. The pointers are not owned; call this again after an
        // answer to see what is left.
        std::vector<SceneLoaderMiniDialogPopup*> shown;
        for (const auto& popup : SceneLoader::Instance->_activePopups)
            if (popup && popup->activeInHierarchy())
                shown.push_back(popup->GetComponent<SceneLoaderMiniDialogPopup>());
        return shown;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const auto* dialog : Dialogs()) titles.push_back(dialog->titleTxt->text());
        return titles;
    }
    // A dialog that must not be closed hides its cross, so the cross's own active flag is the
    // answer.
    static bool Dismissable(const SceneLoaderMiniDialogPopup& dialog) {
        return dialog.__closeBtn->gameObject().activeSelf();
    }
    static void Confirm(SceneLoaderMiniDialogPopup& dialog) { dialog.confirmBtn->onClick().Invoke(); }
    /// Closes every dialog that can be closed, oldest first, as the player taps their crosses.
    void CloseDialogs() {
        // Dialogs() returns a separate list, so closing a popup cannot disturb this loop even if
        // it changes the loader's own list.
        for (SceneLoaderMiniDialogPopup* dialog : Dialogs())
            if (Dismissable(*dialog)) dialog->__closeBtn->onClick().Invoke();
        engine().AdvanceFrames(kFramesToTheFirstScene);
    }
    /// Whether the boot has gone past the checks into the first scene.
    bool ReachedTheFirstScene() {
        // This is not a plain query: it moves the game on by 30 frames, so anything that has to be
        // seen at the moment of the checks must be read before calling it.
        engine().AdvanceFrames(kFramesToTheFirstScene);
        return engine().activeScene().name() == "M 1 T";
    }

    // Moving the pointer hands the opener to Services but leaves the object where it is, so the
    // reference taken beforehand stays good. It lasts as long as Services keeps this opener, which
    // TearDown() ends.
    const std::vector<std::string>& RecordLinks() {
        auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
        const auto& urls = links->Urls();
        Services::SetLinks(std::move(links));
        return urls;
    }
};

struct CheckCase {
    const char* name;
    std::chrono::seconds zone;
    bool banned;
    const char* config;
    const char* version;
    std::vector<std::string> dialogs;
    /// Whether the boot goes on before any answer, and after every closable dialog was closed.
    bool throughAtOnce;
    // Not looked at when throughAtOnce is true, because the test returns before closing anything.
    bool throughAfterClosing;
    // Whether the time scale is 0 while the dialogs are up; in the table this goes with the bans
    // and the forced updates, not with the notice or the offer.
    bool frozen;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class StartupCheckTable : public StartupChecksTest,
                          public testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheckTable, ShowsTheDialogsAndCompletesOnlyWhenEveryCheckHasPassed) {
    const CheckCase& c = GetParam();
    Relaunch(c.zone, c.version, c.banned, c.config);

    // Titles and time scale are read first, while the dialogs are fresh; the call after them
    // advances frames.
    EXPECT_EQ(Titles(), c.dialogs);
    EXPECT_EQ(engine::Time::timeScale(), c.frozen ? 0.0f : 1.0f);
    EXPECT_EQ(ReachedTheFirstScene(), c.throughAtOnce);
    if (c.throughAtOnce) return;
    CloseDialogs();
    EXPECT_EQ(ReachedTheFirstScene(), c.throughAfterClosing);
}

// A ban hides the rest: BannedOutsideTheRegion would also earn the notice and a forced update, yet
// shows one dialog. Notice and offer can appear together, notice first. A config that cannot be
// read blocks the player instead of letting him pass: "1.a" is no number, 99999999999 is beyond a
// 32-bit int, whose limit is 2147483647, and "apk" is not JSON. All three end as a forced update.
INSTANTIATE_TEST_SUITE_P(
    StartupChecks, StartupCheckTable,
    testing::Values(
        CheckCase{"InTheRegionWithoutAConfig", kIran, false, "", "1.0.0", {}, true, true, false},
        CheckCase{"UpToDate", kIran, false, kPolicy, "1.2.0", {}, true, true, false},
        CheckCase{"ConfigOnlyForAnotherStore", kIran, false, R"({"b":{"min":"9","target":"9"}})",
                  "1.0.0", {}, true, true, false},
        CheckCase{"Banned", kIran, true, "", "1.0.0", {"اخطار"}, false, false, true},
        CheckCase{"BannedOutsideTheRegion", kElsewhere, true, kPolicy, "0.9", {"اخطار"}, false,
                  false, true},
        CheckCase{"OutsideTheRegion", kElsewhere, false, "", "1.0.0", {"Notice"}, false, true, false},
        CheckCase{"UpdateOffered", kIran, false, kPolicy, "1.1.5", {"بروزرسانی"}, false, true, false},
        CheckCase{"OutsideTheRegionWithAnUpdateOffered", kElsewhere, false, kPolicy, "1.1.5",
                  {"Notice", "بروزرسانی"}, false, true, false},
        CheckCase{"UpdateForced", kIran, false, kPolicy, "0.9", {"بروزرسانی"}, false, false, true},
        CheckCase{"UnparsableMinVersion", kIran, false, R"({"m":{"min":"1.a","target":"2"}})",
                  "1.0", {"بروزرسانی"}, false, false, true},
        CheckCase{"OverflowingVersionPart", kIran, false,
                  R"({"m":{"min":"1.0","target":"1.99999999999"}})", "1.0", {"بروزرسانی"}, false,
                  false, true},
        CheckCase{"ConfigNotJson", kIran, false, "apk", "1.0", {"بروزرسانی"}, false, false, true}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The table only shows that a banned boot stays stuck, which a hidden cross would also cause. Here
// the cross is visible and works, and the boot is still held once the dialog has gone.
TEST_F(StartupChecksTest, TheBanNoticeMayBeDismissedButLetsNothingThrough) {
    Relaunch(kIran, "1.0.0", true, "");
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_TRUE(Dismissable(*Dialogs()[0]));
    CloseDialogs();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_FALSE(ReachedTheFirstScene());
}

TEST_F(StartupChecksTest, TheForcedUpdateCannotBeDismissed) {
    Relaunch(kIran, "0.9", false, kPolicy);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_FALSE(Dismissable(*Dialogs()[0]));
    // Besides the cross, a tap on the backdrop is another way to close a popup, so it is tried as
    // well and must leave the dialog up.
    Dialogs()[0]->__backGround->onClick().Invoke();
    EXPECT_EQ(Dialogs().size(), 1u);
}

TEST_F(StartupChecksTest, TheRegionNoticeAnsweredSeveralTimesCompletesOnce) {
    GameManager& game = Launch(kElsewhere);
    ASSERT_EQ(Dialogs().size(), 1u);
    SceneLoaderMiniDialogPopup& notice = *Dialogs()[0];
    // The notice is clicked again after it has been answered, so the popup object must outlive its
    // first answer. The counter stands at 0 after three confirms and is still 0 after the cross,
    // which shows that later answers no longer move it.
    for (int i = 0; i < 3; ++i) Confirm(notice);
    EXPECT_EQ(game.countOfCheckHelthForOkResponse, 0);
    notice.__closeBtn->onClick().Invoke();
    EXPECT_EQ(game.countOfCheckHelthForOkResponse, 0);
    EXPECT_TRUE(ReachedTheFirstScene());
}

TEST_F(StartupChecksTest, UpdateButtonsOpenTheStorePageAndLeaveTheCheckWaiting) {
    // The opener is installed before both launches and has to stay in place through them, since
    // opened refers to its list.
    const auto& opened = RecordLinks();
    Relaunch(kIran, "1.1.5", false, kPolicy);
    ASSERT_EQ(Dialogs().size(), 1u);

    Confirm(*Dialogs()[0]);
    // The second click shows that confirming leaves the offer on screen and working: each click
    // opens the page once more, giving two equal entries.
    Confirm(*Dialogs()[0]);

    EXPECT_THAT(opened, ElementsAre("https://myket.ir/app/game.jadde",
                                    "https://myket.ir/app/game.jadde"));
    EXPECT_FALSE(ReachedTheFirstScene()) << "only closing the offer lets the player in";
}

TEST_F(StartupChecksTest, AStoredConfigIsUsedWhenThisBootsSyncBroughtNone) {
    GameManager& game = Relaunch(kIran, "0.9", false, kPolicy);
    // The second launch's sync fails, so this value can only have come from storage. Version 0.9
    // is below the policy's min, and the update dialog checked last proves that the stored policy
    // was applied and not merely loaded.
    EXPECT_EQ(game._versionsSetingInServer, kPolicy);
    EXPECT_EQ(DataManager::LoadStringData(GameManager::VERSION_SETTING_IN_KEY, false, ""),
              kPolicy)
        << "stored unencrypted";
    EXPECT_THAT(Titles(), ElementsAre("بروزرسانی"));
}

TEST_F(StartupChecksTest, StorePagesFollowTheStoreSettings) {
    const auto& opened = RecordLinks();
    engine::Settings& settings = engine::Settings::Current();
    GameManager& game = Launch(kIran);
    // The settings change after the launch, so the addresses must be built at each call and not
    // kept from the boot. Both are plain joins with the app id at the end: the prefix gives the
    // update page, and the comment link gives the rating page.
    settings.Set("app.id", "org.example.drive");
    settings.Set("store.app_page_prefix", "https://store.example/app/");
    settings.Set("store.comment_link", "https://store.example/rate?id=");

    EXPECT_EQ(game.GetUpdatePageUrl(), "https://store.example/app/org.example.drive");
    game.OpenUpdatePage();
    game.GoRateToStore();

    EXPECT_THAT(opened, ElementsAre("https://store.example/app/org.example.drive",
                                    "https://store.example/rate?id=org.example.drive"));
}

TEST_F(StartupChecksTest, MissingOrFailingStorePagesAreLoggedNotOpened) {
    engine::Settings& settings = engine::Settings::Current();
    GameManager& game = Launch(kIran);
    // Sets up two different failures: with an empty prefix there is no address to open at all,
    // while the comment link gives an address that the opener turns down.
    settings.Set("store.name", "CafeBazar");
    settings.Set("store.app_page_prefix", "");
    // The desktop opener refuses a store app's own scheme, as a phone without the app would.
    settings.Set("store.comment_link", "myket://comment?id=");

    game.OpenUpdatePage();
    game.GoRateToStore();

    // ElementsAre allows exactly one error, the missing update page with the store's name in it.
    // The refused rating page is logged at the ordinary level, so it does not appear in this list.
    EXPECT_THAT(log_.Of(engine::LogType::Error),
                ElementsAre("Update page URL is not configured for store: CafeBazar"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "bazaar or myket nasb nist!"));
}

}  // namespace
