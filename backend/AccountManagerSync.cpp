// Account creation and data sync: the game-data fields of the unsent items, the two routines
// and what their replies change.
#include <exception>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/AdminGrantSystem.h"
#include "core/GameManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/NumberText.h"
#include "events/EventSessionManager.h"
#include "events/RewardManager.h"

using DataSaving::DataManager;

namespace {

// An empty std::function throws std::bad_function_call when it is called, so the optional
// callbacks in this file go through here.
void Run(const std::function<void()>& action) {
    if (action) action();
}

/// The values the sync sends: the live root object's, else what the save layer holds.
struct ProgressValues {
    // Read fills these by position, so their order must match its initializer list. Swapping two
    // of the int members would still compile and would send one value under another's field name.
    int coins, gems, flips, missionSwitches, adventureDistance;
    float airTime;

    // The saved values are read first and then overwritten by whichever live objects exist. The
    // two checks are independent: without a LevelsDataManagers, for example, coins still come from
    // the root object while the mission switches come from the save.
    static ProgressValues Read(const DataManager& save) {
        ProgressValues values{save.ReadHelp2(),
                              save.ReadHelp1(),
                              save.LoadFlips(),
                              save.LoadMissionSwitchs(),
                              save.LoadAdventureDistance(),
                              save.loadAirTime()};
        if (const GameManager* root = GameManager::Instance.Get()) {
            values.coins = root->Coins;
            values.gems = root->Gems;
            values.flips = root->Flips;
            values.airTime = root->AirTime;
        }
        if (const LevelsDataManagers* levels = LevelsDataManagers::Instance.Get()) {
            values.missionSwitches = levels->missionSwithchs;
            values.adventureDistance = levels->AdventureDistance;
        }
        return values;
    }
};

// No value and an empty text count alike as nothing to send, so the field is then left out of the
// form instead of going out blank.
bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Offline, onFail runs before this call returns. On the two coroutine paths the callbacks run a
// frame later at the earliest, because both routines wait for the next frame first.
void AccountManager::SendData(std::function<void()> onResponeOK, std::function<void()> onFail) {
    if (!IsConnectToNet()) {
        Run(onFail);
        Log("internet No ");
        return;
    }
    // The placeholder id means that no server account exists yet. Since createData replaces it
    // only after a valid reply, a failed creation leads back to the same branch on the next call.
    if (userAccount.userID == UserAccount::NoServerAccountId)
        StartCoroutine(createData(std::move(onResponeOK), std::move(onFail)));
    else
        StartCoroutine(saveData(std::move(onResponeOK), std::move(onFail), false));
}

// Adds the game data whose sent mark is not set and returns the mark counters that belong to it.
// The caller must keep them until the reply arrives, because AcceptGameDataReply uses them to
// decide which marks to clear. Without a DataManager the form gets no game data and the counters
// are default ones.
DataManager::MarkCounters AccountManager::putWWWFormWithGameData() {
    if (!DataManager::Instance) return {};
    const DataManager& save = *DataManager::Instance;
    // The counters are taken before any value is read. Taken later, they could cover a change that
    // the values in the form do not contain.
    const DataManager::MarkCounters counters = save.SnapshotMarkCounters();
    const ProgressValues values = ProgressValues::Read(save);
    auto& form = publicwwwForm;
    if (!save.M_IsSENDCoins_Gems()) {
        form.Add("coins", std::to_string(values.coins));
        form.Add("gems", std::to_string(values.gems));
    }
    if (!save.M_IsSENDconsumablesData()) {
        if (const auto text = save.GetConsumableString(); HasText(text))
            form.Add("consumables", *text);
    }
    if (!save.M_IsSENDFlips()) form.Add("flips", std::to_string(values.flips));
    if (!save.M_IsSENDAirTime()) form.Add("air_time", engine::json::FormatFloat(values.airTime));
    if (!save.M_IsSENDMissionsData()) {
        // The switch total travels only together with the level text, so when that text is missing
        // or empty neither field is sent. The adventure distance below is tied to its own text in
        // the same way.
        if (const auto text = save.getMissionsLevelDataToString(); HasText(text)) {
            form.Add("mission_levels", *text);
            form.Add("switchs", std::to_string(values.missionSwitches));
        }
    }
    if (!save.M_IsSENDadventure()) {
        if (const auto text = save.getAdventureLevelDataToString(); HasText(text)) {
            form.Add("adventure_levels", *text);
            form.Add("all_length_adventure", std::to_string(values.adventureDistance));
        }
    }
    if (!save.M_IsSENDCarData()) {
        if (const auto text = save.getCarDataToString(); HasText(text))
            form.Add("cars_data", *text);
    }
    if (!save.M_IsSENDdriversData()) {
        if (const auto text = save.getDriverDataToString(); HasText(text))
            form.Add("buys_drivers", *text);
    }
    return counters;
}

// The callbacks are taken by value so that they live in the coroutine's frame. A reference could
// dangle once the routine is suspended and SendData has returned.
engine::Routine AccountManager::createData(std::function<void()> OnCreateDataSuccess,
                                           std::function<void()> OnFailedToCreateData) {
    co_await engine::NextFrame{};
    const GameDataPost post = PostGameData("create_user_id", nullptr, syncTimeoutSeconds);
    // An exchange exists only when the form was built, so this check has to come before the
    // pointer is used. The local post keeps the exchange reachable for the whole wait.
    if (post.built) co_await Finished(post.exchange.get());
    if (!Answered(post)) {
        Run(OnFailedToCreateData);
        co_return;
    }
    const Exchange& exchange = *post.exchange;
    const ApiReplyObject reply = ApiReply::Parse(exchange.http.body);
    const ApiJson* credentials = reply ? GetApiResponseCredentials(*reply) : nullptr;
    // Missing credentials, a missing id and an unreadable id all become 0 here, and the test below
    // turns them down together. An id of 3000000000 fails as well, since it is above 2147483647,
    // the largest 32-bit int.
    const std::int64_t newId =
        credentials ? ApiReply::Int64(ApiReply::Node(*credentials, "user_id")) : 0;
    // Without an id the account does not exist yet: the items must go again with the next try.
    if (!exchange.Succeeded() || !IsApiStatusSuccess(reply) || newId <= 0 ||
        !std::in_range<int>(newId)) {
        Run(OnFailedToCreateData);
        co_return;
    }
    // The account changes only after every check has passed, so a failed try leaves it as it was.
    // These fields must be set before AcceptGameDataReply, which ends by saving the account.
    userAccount.jwt = ApiReply::Text(ApiReply::Node(*reply, "jwt"));
    userAccount.userID = static_cast<int>(newId);
    userAccount.password = ApiReply::Text(ApiReply::Node(*credentials, "user_ps"));
    AcceptGameDataReply("createData", reply, post);
    Run(OnCreateDataSuccess);
}

// Sends the unsent data for an existing account. Apart from the retry, which hands both callbacks
// on, each path through the routine ends in one of them. The last parameter limits the retry to
// one: the second run passes true and then treats an unauthorized reply like any other failure.
engine::Routine AccountManager::saveData(std::function<void()> OnOkSendData,
                                         std::function<void()> OnFailedSendData,
                                         bool retriedAfterAuthRefresh) {
    co_await engine::NextFrame{};
    if (EventSessionManager::Instance) EventSessionManager::Instance->TrySendCachedRuns();
    // PostGameData calls this lambda before it returns, so the captured pointer is not needed
    // during the wait that follows.
    const GameDataPost post = PostGameData("sync_data", [this] { AddSyncFields(); }, syncTimeoutSeconds);
    if (post.built) co_await Finished(post.exchange.get());
    if (!Answered(post)) {
        Run(OnFailedSendData);
        co_return;
    }
    const Exchange& exchange = *post.exchange;
    const ApiReplyObject reply = ApiReply::Parse(exchange.http.body);
    // Any readable reply first resets the ban status. A ban message is handled further down and
    // sets it to "true" again, so this line has to stay ahead of ActOnFailureMessage.
    if (reply && DataManager::Instance) DataManager::Instance->UserBanStatus("false");
    // The token is cleared before the retry starts, because the new run builds its form from the
    // beginning and adds the authentication fields again. The callbacks are moved into that run,
    // so this one must end without touching them.
    if (!retriedAfterAuthRefresh && IsJwtUnauthorizedResponse(reply, exchange.http.status)) {
        ClearJwtForUserPassFallback();
        Log("sync_data unauthorized JWT — retrying once with user_pass");
        // Only the retry's outcome reaches the callbacks.
        StartCoroutine(saveData(std::move(OnOkSendData), std::move(OnFailedSendData), true));
        co_return;
    }
    // A true value also proves that reply holds an object, which is what makes the dereferences of
    // reply below valid.
    const bool hasStatus = reply && ApiReply::Has(*reply, "status");
    // A failed request can still carry a body that gives the reason, so its message is acted on
    // before the failure is reported. This is the one call that lets a message set the ban status.
    if (!exchange.Succeeded()) {
        if (hasStatus && IsApiStatusFailure(reply)) ActOnFailureMessage(*reply, exchange, true);
        Run(OnFailedSendData);
        co_return;
    }
    // A successful transfer without a status field says nothing about whether the data was stored.
    // It counts as a failure, and the marks stay unsent.
    if (!hasStatus) {
        Run(OnFailedSendData);
        co_return;
    }
    if (!IsApiStatusSuccess(reply)) {
        ActOnFailureMessage(*reply, exchange, false);
        Run(OnFailedSendData);
        co_return;
    }
    // The token is taken over first because AcceptGameDataReply saves the account at its end. In
    // the opposite order that save would still hold the old token.
    StoreSessionToken(*reply);
    AcceptGameDataReply("saveData", reply, post);
    Run(OnOkSendData);
}

void AccountManager::AddSyncFields() {
    if (AdminGrantSystem::instance) {
        const std::string grants =
            AdminGrantSystem::instance->GetAdminGrantItemsAppliedForSendServer();
        if (!grants.empty()) publicwwwForm.Add("Applied_admin_grant_ides", grants);
    }
    if (RewardManager::Instance) {
        const std::string rewards =
            RewardManager::Instance->GetCollectedVirtualRewardIdsForSendServer();
        if (!rewards.empty()) publicwwwForm.Add("Collected_event_reward_ids", rewards);
    }
    AddAuthFieldsToForm();
}

// Builds the shared form and starts the request. If building throws, the result has built set to
// false and no request was started, so callers must test built before they use exchange.
AccountManager::GameDataPost AccountManager::PostGameData(std::string_view action,
                                                          const std::function<void()>& addFields,
                                                          std::optional<double> timeoutSeconds) {
    GameDataPost post;
    post.action = std::string(action);
    try {
        initWWWForm();
        post.sentAt = putWWWFormWithGameData();
        publicwwwForm.Add("request_name", post.action);
        if (addFields) addFields();
    } catch (const std::exception& e) {
        engine::Log::Error(post.action + ": the form cannot be built: " + e.what());
        return post;
    }
    post.built = true;
    // These two members describe the latest request and may be overwritten by another one while
    // this one waits. The copies in post keep the values that the reply has to be compared with.
    post.abFieldSent = abTestGroupFieldIncludedInLastRequest;
    post.abGroupSent = abTestGroupSentWithLastRequest;
    StartPost(publicwwwForm, timeoutSeconds, post.exchange);
    return post;
}

// True means only that the reply may be read, not that the request succeeded: a failed transfer is
// logged here and can still return true. Callers therefore check Succeeded themselves.
bool AccountManager::Answered(const GameDataPost& post) {
    if (!post.built) return false;
    const Exchange& exchange = *post.exchange;
    if (!exchange.Succeeded()) LogWebRequestFailure(post.action, exchange);
    // A reply too deep or too large to read is a failed request, said so in one line.
    if (const auto refusal = ApiReply::Refusal(exchange.http.body)) {
        engine::Log::Error("API FAIL name=" + post.action + " reply refused: " + *refusal);
        return false;
    }
    return !HandleMaintenanceIfNeeded(exchange.http.body, exchange.http.status);
}

// Runs after an accepted reply. Exceptions derived from std::exception are caught while the
// configuration is applied, so such a failure does not stop the sent marks from being cleared or
// the account from being saved.
void AccountManager::AcceptGameDataReply(std::string_view caller, const ApiReplyObject& reply,
                                         const GameDataPost& post) {
    ApplyReplyConfigs(caller, reply, post.abFieldSent, post.abGroupSent,
                      std::string(caller) +
                          ": configs not applied (AB echo mismatch or unresolved omit policy)");
    if (DataManager::Instance) DataManager::Instance->ClearMarksUnchangedSince(post.sentAt);
    saveUserAcountToPrefs();
}

void AccountManager::ApplyReplyConfigs(std::string_view caller, const ApiReplyObject& reply,
                                       bool abFieldSent, const std::string& abGroupSent,
                                       std::string_view notApplied) {
    // Stays false when the call throws, so an exception logs both its own error and the notApplied
    // text.
    bool applied = false;
    try {
        applied = TryApplyPublicConfigsFromAbResponse(reply, abFieldSent, abGroupSent, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(caller) +
                           ": applying the configuration failed: " + e.what());
    }
    if (!applied) Log(notApplied);
}

void AccountManager::StoreSessionToken(const ApiJson& reply) {
    // A reply without the key keeps the current token, whereas a key holding null replaces it with
    // an empty one.
    if (ApiReply::Has(reply, "jwt")) userAccount.jwt = ApiReply::Text(ApiReply::Node(reply, "jwt"));
}

void AccountManager::ActOnFailureMessage(const ApiJson& reply, const Exchange& exchange,
                                         bool withBan) {
    if (!ApiReply::Has(reply, "message")) return;
    // Quote characters are removed before the comparison, so a message that arrives wrapped in an
    // extra pair of quotes still matches the first two cases.
    const std::string message = ApiReply::CodeText(ApiReply::Node(reply, "message"));
    if (message == "jwt token is invalid") {
        ClearJwtForUserPassFallback();
    } else if (withBan && message == "user is ban") {
        if (DataManager::Instance) DataManager::Instance->UserBanStatus("true");
    } else if (IsTrustedWipeOrder(reply, exchange)) {
        WipeAndQuit();
    }
}

// Reads the raw message again instead of the text with its quotes removed, so a wipe needs one of
// the two texts character for character. A message that is not a string is turned down before
// get_ref, which would throw on it.
bool AccountManager::IsTrustedWipeOrder(const ApiJson& reply, const Exchange& exchange) const {
    const ApiJson& message = ApiReply::Node(reply, "message");
    if (!message.is_string()) return false;
    const std::string& text = message.get_ref<const std::string&>();
    if (text != "uniq id is invalid" && text != "Invalid credentials") return false;
    // Only a verified TLS reply of the host configured now may erase the device's progress.
    return exchange.http.outcome == engine::net::HttpOutcome::Ok &&
           exchange.url.starts_with("https://") && exchange.url == HostUrl();
}

void AccountManager::WipeAndQuit() {
    engine::Log::Warning("Backend: this device's account was revoked; local data wiped");
    ForgetQueuedReports();
    DataManager::WipeDeviceData();
    // Clearing the storage alone would leave the old id and token in memory, where a later save
    // could write them back.
    userAccount = UserAccount{};
    engine().Quit();
}
