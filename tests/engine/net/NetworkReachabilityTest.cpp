// The reachability service: reachable by default, offline through the setting or a double.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Settings.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/Services.h"

namespace {

using engine::platform::Services;

// Asks Services::Reachability for its answer under the net.offline setting and under an installed
// FixedNetworkReachability. The service and the settings are both process-wide, so TearDown resets
// both to keep one test from affecting the next. The tests fetch the service again for each check,
// because the object behind it can be replaced.
class NetworkReachabilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        Services::ResetToDefaults();
        engine::Settings::Current().Clear();
    }
};

TEST_F(NetworkReachabilityTest, ReachableUnlessTheSettingSaysOffline) {
    EXPECT_TRUE(Services::Reachability().IsReachable());

    engine::Settings::Current().Set("net.offline", true);

    EXPECT_FALSE(Services::Reachability().IsReachable());
}

TEST_F(NetworkReachabilityTest, ADoubleReplacesTheDesktopAnswerUntilReset) {
    auto offline = std::make_unique<engine::platform::FixedNetworkReachability>(false);
    // Taken before the move hands over ownership; use it only while this double stays installed.
    auto* fixed = offline.get();
    Services::SetReachability(std::move(offline));
    EXPECT_FALSE(Services::Reachability().IsReachable());
    fixed->SetReachable(true);
    EXPECT_TRUE(Services::Reachability().IsReachable());

    // This double says offline, so the final true can only come from the restored default.
    Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(false));
    Services::ResetToDefaults();

    EXPECT_TRUE(Services::Reachability().IsReachable());
}

}  // namespace
