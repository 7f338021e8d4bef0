// The boot's first sync and the sync before the main menu, against the local test backend.
#include <gmock/gmock.h>

#include <chrono>

#include "app/GameSetup.h"
#include "core/SceneLoader.h"
#include "tests/backend/BackendTestFixture.h"

namespace backend_tests {
namespace {

using namespace std::chrono_literals;

// The whole game is started on scripted replies in place of the simulated backend, so a test
// decides what each action answers. Replies for the boot must be scripted before Launch, because
// the first request leaves during the start.
class BootSyncTest : public BackendTest {
protected:
    void Launch() {
        using namespace engine::platform;
        // Time zone, settings and the HTTP module are all in place before Start, which begins the
        // boot.
        Services::SetTimeZone(std::make_unique<FixedTimeZone>(3h + 30min));
        auto& settings = engine::Settings::Current();
        settings.Set("net.extra_ca_file", TrustedCertificates().caFile().string());
        settings.Set("backend.host", fake_.Host());
        engine::net::Http::Install(engine());
        game::RegisterGame(engine());
        engine().Start();
    }
    static bool Loading() { return SceneLoader::Instance->_canvasLoading->activeInHierarchy(); }
    bool LoadedAndShown(const char* scene) {
        return test_support::RunFramesUntil(engine(), [&] {
            // The order matters: Loading() reads the scene loader without a null test, so it is
            // evaluated after the wanted scene has become active.
            return engine().activeScene().name() == scene && !Loading();
        });
    }
};

TEST_F(BootSyncTest, TheFirstBootCreatesTheAccountShowsItsIdAndAFailedSyncStillReachesTheMenu) {
    auto reply = SuccessReply();
    reply["jwt"] = TokenExpiringAt(kNow + 3600);
    reply["response"] = {{"user_id", 501}, {"user_ps", "new-pass"}};
    fake_.Script("create_user_id", {test_support::JsonReply(reply)});
    Launch();
    // Reaching the level implies the account reply was handled: id 501 is then both on the loading
    // screen and in analytics.
    ASSERT_TRUE(LoadedAndShown("M 1 T"));
    EXPECT_EQ(fake_.FormsOf("create_user_id").size(), 1u);
    EXPECT_EQ(SceneLoader::Instance->_userID_txt->text(), "ID : 501");
    EXPECT_EQ(engine::platform::Services::GameAnalytics().externalUserId(), "501");

    // "sync_data" is unscripted: the server answers 500.
    GameManager::Instance->GoToHomeMenu(false);
    // The level is still active when this wait begins, so it cannot pass early. One recorded form
    // shows that the failed sync was not repeated on the way.
    ASSERT_TRUE(LoadedAndShown("MainMenu"));
    EXPECT_EQ(fake_.FormsOf("sync_data").size(), 1u);
}

}  // namespace
}  // namespace backend_tests
