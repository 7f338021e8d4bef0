// The game's backend simulated with state kept between requests: accounts with their progress,
// e-mail and phone codes, recovery, name and plate, admin grants, a timed event with tickets,
// sessions and a leaderboard, real-prize codes, and the ad-event and player-history batches it
// received. Tests drive whole flows against it over loopback; scripts/dev-backend serves it for
// local play. Thread-safe: the server answers on its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LocalTestBackend.h"
#include "tests/support/SimulatedAds.h"

namespace test_support {

/// Unpadded base64url, as session tokens carry their segments.
std::string Base64Url(std::string_view bytes);

class SimulatedGameBackend {
public:
    using Json = nlohmann::ordered_json;

    struct Grant {
        int id = 0;
        std::string message;
        int gems = 0, coins = 0, money = 0;
        bool applied = false;
    };

    /// `clock` gives the server's Unix seconds (the tests' fixed device time, the wall clock
    /// for local play); session tokens expire an hour after they are issued.
    explicit SimulatedGameBackend(std::function<std::int64_t()> clock);

    /// The answer to one posted form.
    ScriptedReply Answer(const NameValues& form);

    // --- What tests and the developer set up or look at ----------------------------------------
    /// Makes an account with progress of its own, as another device left it; its id.
    int AddAccount(const std::string& email, const std::string& phone, int coins, int gems,
                   int missionSwitches);
    /// Gives an account a pending admin grant; its id.
    int AddGrant(int userId, int gems, int coins, int money, const std::string& message);
    /// A lagging server keeps listing applied grants as pending.
    void SetGrantsLag(bool lagging);
    /// The last code sent to an e-mail address or phone number (ASCII digits).
    std::optional<std::string> LastCode(const std::string& contact) const;
    /// The history records received, in order, as the JSON objects sent.
    std::vector<Json> HistoryReceived() const;
    std::vector<Json> AdEventsReceived() const;
    /// A copy of one account's stored fields ("email", "phone", "name", "coins", ...).
    Json Account(int userId) const;
    /// The ad policy of the sync replies and the ad-event upload refusals.
    SimulatedAds& Ads() { return ads_; }
    /// Called with every code the server "sends" (the developer's console in local play).
    std::function<void(const std::string& contact, const std::string& code)> onCodeSent;
    /// Adds to every reply that carries configuration, account creation and sync (the remote
    /// assets: SimulatedAssets::AttachTo).
    std::function<void(Json& reply)> onConfigReply;

private:
    struct User {
        int id = 0;
        std::string password;
        Json fields = Json::object();  // email, phone, name, plate_code, gender, birthday
        Json game = Json::object();    // the progress items as the game sent them
        std::string recoverPass;
        int money = 0;
        std::vector<Grant> grants;
    };

    Json Common(const NameValues& form) const;
    User* Authenticate(const NameValues& form);
    std::string IssueToken(int userId);
    void StoreGameData(User& user, const NameValues& form);
    Json GameDataOf(const User& user, bool full) const;
    std::string NewCode(const std::string& contact);
    User* OwnerOf(const std::string& key, const std::string& contact, int exceptId);
    Json GrantsOf(User& user, const NameValues& form);

    ScriptedReply Create(const NameValues& form);
    ScriptedReply Sync(const NameValues& form);
    ScriptedReply RequestCode(const NameValues& form, const std::string& field);
    ScriptedReply CheckCode(const NameValues& form, const std::string& field,
                            const std::string& key, const std::string& linkedMessage);
    ScriptedReply ConfirmRecovery(const NameValues& form);
    ScriptedReply NameAndPlate(const NameValues& form);
    ScriptedReply Event(const std::string& action, const NameValues& form);
    ScriptedReply RealPrize(const std::string& action, const NameValues& form);
    ScriptedReply Batch(const NameValues& form, std::vector<Json>& received);

    std::function<std::int64_t()> clock_;
    mutable std::mutex mutex_;
    std::map<int, User> users_;
    std::map<std::string, int> tokens_;
    std::map<std::string, std::string> codes_;  // contact -> last code
    std::vector<Json> history_, adEvents_;
    std::map<std::string, std::int64_t> leaderboard_;  // user id -> best ms
    int nextUserId_ = 1001;
    int nextGrantId_ = 1;
    int nextSession_ = 1;
    int nextCode_ = 0;
    bool grantsLag_ = false;
    SimulatedAds ads_;
};

}  // namespace test_support
