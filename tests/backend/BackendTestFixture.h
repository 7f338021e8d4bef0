// The fixture of the backend client tests: a headless engine with the HTTP module, the game's
// protocol on a local https backend, fixed device facts and clock, and the boot objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/AccountManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Services.h"
#include "tests/support/BackendProtocolFake.h"
#include "tests/support/FramePump.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/TestCertificates.h"

namespace backend_tests {

inline constexpr std::int64_t kNow = 1'700'000'000;

inline const test_support::TestCertificates& TrustedCertificates() {
    static const test_support::TestCertificates certificates("Backend Test CA");
    return certificates;
}

/// How often each callback of one SendData ran.
struct Outcome {
    int ok = 0;
    int fail = 0;
    int Calls() const { return ok + fail; }
};

/// A session token with this expiry; the signature is not checked on the device.
std::string TokenExpiringAt(std::int64_t exp);

/// A minimal successful account reply.
nlohmann::ordered_json SuccessReply();

class BackendTest : public test_support::HeadlessEngineTest {
protected:
    BackendTest();
    ~BackendTest() override;

    /// The boot scene's root object: save layer, level progress, backend client, root object.
    AccountManager& Boot();
    /// Puts the toast overlay into the scene (the interface looks are loaded once per run).
    void ShowToasts();
    /// The toast on screen; empty when none shows.
    static std::string Toast();
    /// The whole game over the simulated backend, registered and started as a player starts it.
    test_support::SimulatedGameBackend& LaunchGame();
    /// SendData with both callbacks counted.
    std::shared_ptr<Outcome> Send();
    /// Pumps frames until the outcome has a callback, then a few more to show there is one only.
    void WaitFor(const std::shared_ptr<Outcome>& outcome);

    DataSaving::DataManager& save() { return *DataSaving::DataManager::Instance; }
    GameManager& root() { return *GameManager::Instance; }

    test_support::LocalTestBackend backend_{TrustedCertificates()};
    test_support::BackendProtocolFake fake_{backend_};
    AccountManager* account_ = nullptr;
};

/// The whole game over the simulated backend, played from its first scene and its main menu.
class GameMenuTest : public BackendTest {
protected:
    /// A new player's boot into the first lesson level.
    void Launch();
    /// The named scene shows, its loading screen gone.
    bool Shows(const char* scene);
    /// Home through the scene loader: a sync, then the main menu and the popups it opens.
    void GoHome();
    /// Skips the first mission's story, which the main menu tells before its popups.
    void SkipTheStory();
    int UserId() { return AccountManager::Instance->user_id(); }

    test_support::SimulatedGameBackend* server = nullptr;
};

}  // namespace backend_tests
