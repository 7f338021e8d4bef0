// The backend test fixture: settings, platform doubles and the boot objects.
#include "tests/backend/BackendTestFixture.h"

#include "app/GameSetup.h"
#include "backend/AdminGrantSystem.h"
#include "backend/GoftinoWebView.h"
#include "backend/PlayerHistoryLog.h"
#include "core/SceneLoader.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/SpriteFile.h"
#include "menus/AllertUI.h"
#include "menus/MenuScreens.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/TimeZone.h"
#include "tests/support/Taps.h"

namespace backend_tests {

// Builds the three dot-separated parts of a token, of which just the middle one varies: the JSON
// with the expiry, in Base64Url. For kNow + 3600 it holds {"exp":1700003600}.
std::string TokenExpiringAt(std::int64_t exp) {
    return "eyJhbGciOiJIUzI1NiJ9." + test_support::Base64Url(nlohmann::json{{"exp", exp}}.dump()) +
           ".sig";
}

// The reply's server time equals the device clock set in the constructor, so the two agree unless
// a test changes one. Callers add their own fields after these two.
nlohmann::ordered_json SuccessReply() { return {{"status", true}, {"server_time", kNow}}; }

// The doubles are in place before a test boots anything. The device counts as online, so a test of
// the offline path has to swap the reachability service itself.
BackendTest::BackendTest() {
    using namespace engine::platform;
    Services::SetDevice(std::make_unique<FixedDeviceInfo>("device-1", "Linux x86_64", "1.2.3"));
    Services::SetDeviceClock(std::make_unique<ManualDeviceClock>(kNow));
    Services::SetGameAnalytics(std::make_unique<RecordingGameAnalytics>());
    Services::SetMetrics(std::make_unique<RecordingMetrics>());
    Services::SetReachability(std::make_unique<FixedNetworkReachability>(true));
}

BackendTest::~BackendTest() {
    // Settings and services are shared by the whole process, so values left here would leak into
    // the next test.
    engine::Settings::Current().Clear();
    engine::platform::Services::ResetToDefaults();
}

AccountManager& BackendTest::Boot() {
    // The engine reads its settings when it starts, so they are set after every (re)start.
    auto& settings = engine::Settings::Current();
    // The local backend uses a certificate of the test authority, which the client accepts through
    // this setting.
    settings.Set("net.extra_ca_file", TrustedCertificates().caFile().string());
    settings.Set("backend.host", fake_.Host());
    engine::net::Http::Install(engine());
    auto& object = engine().CreateObject("GameManager");
    object.AddComponent<DataSaving::DataManager>();
    object.AddComponent<LevelsDataManagers>();
    // A test that restarts the engine must boot again before it uses Send, as this pointer is
    // renewed here and the old component belonged to the former engine.
    account_ = &object.AddComponent<AccountManager>();
    object.AddComponent<PlayerHistoryLog>();
    object.AddComponent<AdminGrantSystem>();
    object.AddComponent<GoftinoWebView>();
    auto first = std::make_shared<MissionLevel>();
    first->SceneName = "M 1 T";
    object.AddComponent<GameManager>().selectedLevel = first;
    return *account_;
}

void BackendTest::ShowToasts() {
    // The static's initialiser runs at the first call and is skipped afterwards, while the overlay
    // below is added on each call because it belongs to the current scene.
    static const bool loaded = [] {
        const std::filesystem::path data = JADDE_DATA_DIR;
        engine::render::SpriteFile::Load(data / "ui" / "sprites.json", data);
        menu_screens::Load(data / "ui" / "screens");
        return true;
    }();
    (void)loaded;
    AllertUI::AddToScene(engine());
}

std::string BackendTest::Toast() {
    if (!AllertUI::instance || !AllertUI::instance->isShowingMessage()) return {};
    return AllertUI::instance->_allertMessageTxt->text();
}

test_support::SimulatedGameBackend& BackendTest::LaunchGame() {
    using namespace std::chrono_literals;
    engine::platform::Services::SetTimeZone(
        std::make_unique<engine::platform::FixedTimeZone>(3h + 30min));
    // The simulated server gets the same fixed time as the device clock. Unlike Boot, this path
    // leaves account_ alone, so tests built on it reach the account through
    // AccountManager::Instance and not through Send.
    auto& server = fake_.Simulate([] { return kNow; });
    auto& settings = engine::Settings::Current();
    settings.Set("net.extra_ca_file", TrustedCertificates().caFile().string());
    settings.Set("backend.host", fake_.Host());
    engine::net::Http::Install(engine());
    game::RegisterGame(engine());
    engine().Start();
    return server;
}

std::shared_ptr<Outcome> BackendTest::Send() {
    // Both callbacks share ownership of the counters, so one that arrives late still writes to
    // live memory even if the test has let go of its outcome.
    auto outcome = std::make_shared<Outcome>();
    account_->SendData([outcome] { ++outcome->ok; }, [outcome] { ++outcome->fail; });
    return outcome;
}

void BackendTest::WaitFor(const std::shared_ptr<Outcome>& outcome) {
    // The five extra frames give a second callback time to show up. The check counts callbacks of
    // both kinds, so it does not tell success from failure.
    EXPECT_TRUE(test_support::RunFramesUntil(engine(), [&] { return outcome->Calls() > 0; }));
    engine().AdvanceFrames(5);
    EXPECT_EQ(outcome->Calls(), 1);
}

// The assertion returns from this method alone, so the calling test goes on after a failed launch.
void GameMenuTest::Launch() {
    server = &LaunchGame();
    ASSERT_TRUE(Shows("M 1 T"));
}

bool GameMenuTest::Shows(const char* scene) {
    // The loader is tested for null because early frames can come before it exists. The name alone
    // would not do, as the scene can be active under its loading screen.
    return test_support::RunFramesUntil(engine(), [&] {
        return engine().activeScene().name() == scene && SceneLoader::Instance &&
               !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
    });
}

void GameMenuTest::GoHome() {
    GameManager::Instance->GoToHomeMenu(false);
    // The loading screen must be seen first: called from the main menu itself, the next wait would
    // otherwise succeed before the move had begun.
    ASSERT_TRUE(test_support::RunFramesUntil(
        engine(), [&] { return SceneLoader::Instance->_canvasLoading->activeInHierarchy(); }));
    ASSERT_TRUE(Shows("MainMenu"));
    engine().Advance(1.0);
}

void GameMenuTest::SkipTheStory() {
    // Returns quietly when no story shows, though the delay has passed by then in either case.
    engine().Advance(StoryHandlerMainMenu::kButtonsDelay);
    if (!StoryHandlerMainMenu::Instance || !StoryHandlerMainMenu::Instance->isShowing()) return;
    test_support::TapCentre(engine(), *StoryHandlerMainMenu::Instance->_skipBtnDialog);
    engine().Advance(1.5);
}

}  // namespace backend_tests
