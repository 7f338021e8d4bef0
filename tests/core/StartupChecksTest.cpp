// The root object's start-up checks in the booted game: ban, region notice and version policy,
// answered the way a player answers the loading screen's dialogs; and the store pages they open.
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
using testing::IsEmpty;

constexpr std::chrono::seconds kIran = 3h + 30min;
constexpr std::chrono::seconds kElsewhere = 1h;
constexpr const char* kPolicy = R"({"m":{"min":"1.0.0","target":"1.2"}})";

struct ShownDialog {
    std::string title;
    std::function<void()> confirm;
    std::function<void()> close;
    bool allowDismiss;
};

/// Stands in for the loading screen: keeps each dialog so the test can answer it.
class RecordingSceneLoader : public SceneLoader {
public:
    void ShowPopUpLoading(std::string_view title, std::string_view, std::string_view,
                          std::function<void()> onConfirmBtnClick,
                          std::function<void()> onCloseItemsClick, bool allowDismiss) override {
        dialogs.push_back({std::string(title), std::move(onConfirmBtnClick),
                           std::move(onCloseItemsClick), allowDismiss});
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const ShownDialog& dialog : dialogs) titles.push_back(dialog.title);
        return titles;
    }
    std::vector<ShownDialog> dialogs;
};

class StartupChecksTest : public test_support::HeadlessEngineTest {
protected:
    void TearDown() override {
        HeadlessEngineTest::TearDown();
        Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }

    /// Launches the game on a device in the given zone as far as the root object's first frame.
    GameManager& Launch(std::chrono::seconds zone, const std::string& version = "1.0.0") {
        Services::SetTimeZone(std::make_unique<engine::platform::FixedTimeZone>(zone));
        engine::Settings::Current().Set("app.version", version);
        game::RegisterGame(engine());
        engine().Start();
        loader = &engine().CreateObject("Scene Loader").AddComponent<RecordingSceneLoader>();
        SceneLoader::Instance = loader;
        engine().AdvanceFrames(1);
        return *GameManager::Instance;
    }

    /// A launch after one whose sync stored the ban and the version config.
    GameManager& Relaunch(std::chrono::seconds zone, const std::string& version, bool banned,
                          const std::string& config) {
        Launch(zone, version);
        if (banned) DataManager::SaveStringData(DataManager::USER_BAN_STATUS_KEY, "true", false);
        if (!config.empty()) GameManager::Instance->setGameVersionSetting(config);
        Restart();
        return Launch(zone, version);
    }

    void RunChecks(GameManager& game) {
        game.CheckGameHealth([this] { ++completions; });
    }

    /// Closes every dialog that can be closed, oldest first.
    void CloseDialogs() {
        for (const ShownDialog& dialog : loader->dialogs)
            if (dialog.allowDismiss && dialog.close) dialog.close();
    }

    const std::vector<std::string>& RecordLinks() {
        auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
        const auto& urls = links->Urls();
        Services::SetLinks(std::move(links));
        return urls;
    }

    RecordingSceneLoader* loader = nullptr;
    int completions = 0;
};

struct CheckCase {
    const char* name;
    std::chrono::seconds zone;
    bool banned;
    const char* config;
    const char* version;
    std::vector<std::string> dialogs;
    /// Completions before any answer and after every closable dialog was closed.
    int completionsAtOnce;
    int completionsAfterClosing;
    bool frozen;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class StartupCheckTable : public StartupChecksTest,
                          public testing::WithParamInterface<CheckCase> {};

TEST_P(StartupCheckTable, ShowsTheDialogsAndCompletesOnlyWhenEveryCheckHasPassed) {
    const CheckCase& c = GetParam();
    GameManager& game = Relaunch(c.zone, c.version, c.banned, c.config);

    RunChecks(game);
    EXPECT_EQ(loader->Titles(), c.dialogs);
    EXPECT_EQ(completions, c.completionsAtOnce);
    CloseDialogs();
    EXPECT_EQ(completions, c.completionsAfterClosing);
    EXPECT_EQ(engine::Time::timeScale(), c.frozen ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    StartupChecks, StartupCheckTable,
    testing::Values(
        CheckCase{"InTheRegionWithoutAConfig", kIran, false, "", "1.0.0", {}, 1, 1, false},
        CheckCase{"UpToDate", kIran, false, kPolicy, "1.2.0", {}, 1, 1, false},
        CheckCase{"ConfigOnlyForAnotherStore", kIran, false, R"({"b":{"min":"9","target":"9"}})",
                  "1.0.0", {}, 1, 1, false},
        CheckCase{"Banned", kIran, true, "", "1.0.0", {"اخطار"}, 0, 0, true},
        CheckCase{"BannedOutsideTheRegion", kElsewhere, true, kPolicy, "0.9", {"اخطار"}, 0, 0,
                  true},
        CheckCase{"OutsideTheRegion", kElsewhere, false, "", "1.0.0", {"Notice"}, 0, 1, false},
        CheckCase{"UpdateOffered", kIran, false, kPolicy, "1.1.5", {"بروزرسانی"}, 0, 1, false},
        CheckCase{"OutsideTheRegionWithAnUpdateOffered", kElsewhere, false, kPolicy, "1.1.5",
                  {"Notice", "بروزرسانی"}, 0, 1, false},
        CheckCase{"UpdateForced", kIran, false, kPolicy, "0.9", {"بروزرسانی"}, 0, 0, true},
        CheckCase{"UnparsableMinVersion", kIran, false, R"({"m":{"min":"1.a","target":"2"}})",
                  "1.0", {"بروزرسانی"}, 0, 0, true},
        CheckCase{"OverflowingVersionPart", kIran, false,
                  R"({"m":{"min":"1.0","target":"1.99999999999"}})", "1.0", {"بروزرسانی"}, 0, 0,
                  true},
        CheckCase{"ConfigNotJson", kIran, false, "apk", "1.0", {"بروزرسانی"}, 0, 0, true}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(StartupChecksTest, TheBanNoticeMayBeDismissedButLetsNothingThrough) {
    GameManager& game = Relaunch(kIran, "1.0.0", true, "");
    RunChecks(game);
    ASSERT_EQ(loader->dialogs.size(), 1u);
    EXPECT_TRUE(loader->dialogs[0].allowDismiss);
    EXPECT_FALSE(loader->dialogs[0].close);
}

TEST_F(StartupChecksTest, TheForcedUpdateCannotBeDismissed) {
    GameManager& game = Relaunch(kIran, "0.9", false, kPolicy);
    RunChecks(game);
    ASSERT_EQ(loader->dialogs.size(), 1u);
    EXPECT_FALSE(loader->dialogs[0].allowDismiss);
    EXPECT_FALSE(loader->dialogs[0].close);
}

TEST_F(StartupChecksTest, TheRegionNoticeAnsweredSeveralTimesCompletesOnce) {
    GameManager& game = Launch(kElsewhere);
    RunChecks(game);
    ASSERT_EQ(loader->dialogs.size(), 1u);
    const ShownDialog& notice = loader->dialogs[0];
    for (int i = 0; i < 3; ++i) notice.confirm();
    EXPECT_EQ(completions, 1);
    notice.close();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game.countOfCheckHelthForOkResponse, 0);
}

TEST_F(StartupChecksTest, UpdateButtonsOpenTheStorePageAndLeaveTheCheckWaiting) {
    const auto& opened = RecordLinks();
    GameManager& game = Relaunch(kIran, "1.1.5", false, kPolicy);
    RunChecks(game);
    ASSERT_EQ(loader->dialogs.size(), 1u);

    loader->dialogs[0].confirm();
    loader->dialogs[0].confirm();

    EXPECT_THAT(opened, ElementsAre("https://myket.ir/app/game.jadde",
                                    "https://myket.ir/app/game.jadde"));
    EXPECT_EQ(completions, 0) << "only closing the offer lets the player in";
}

TEST_F(StartupChecksTest, AStoredConfigIsUsedWhenThisBootsSyncBroughtNone) {
    GameManager& game = Relaunch(kIran, "0.9", false, kPolicy);
    EXPECT_EQ(game._versionsSetingInServer, kPolicy);
    EXPECT_EQ(DataManager::LoadStringData(GameManager::VERSION_SETTING_IN_KEY, false, ""),
              kPolicy)
        << "stored unencrypted";

    RunChecks(game);
    EXPECT_THAT(loader->Titles(), ElementsAre("بروزرسانی"));
    EXPECT_EQ(completions, 0);
}

TEST_F(StartupChecksTest, StorePagesFollowTheStoreSettings) {
    const auto& opened = RecordLinks();
    engine::Settings& settings = engine::Settings::Current();
    GameManager& game = Launch(kIran);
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
    settings.Set("store.name", "CafeBazar");
    settings.Set("store.app_page_prefix", "");
    // The desktop opener refuses a store app's own scheme, as a phone without the app would.
    settings.Set("store.comment_link", "myket://comment?id=");

    game.OpenUpdatePage();
    game.GoRateToStore();

    EXPECT_THAT(log_.Of(engine::LogType::Error),
                ElementsAre("Update page URL is not configured for store: CafeBazar"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "bazaar or myket nasb nist!"));
}

}  // namespace
