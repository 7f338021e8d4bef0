// The backend client: the account record, the request frame every backend action shares (form,
// device fields, A/B group, authentication, reply reading, maintenance, failure log), account
// creation and data sync, and the application of the server configuration a reply carries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/ApiReply.h"
#include "backend/PlayerHistoryRecord.h"
#include "backend/RecoveryAccountData.h"
#include "backend/UserAccount.h"
#include "core/DataManager.h"
#include "engine/core/Component.h"
#include "engine/net/FormFields.h"
#include "engine/net/HttpRequest.h"
#include "events/EventTicket.h"

class AccountManager : public engine::Component {
public:
    using Action = std::function<void()>;
    /// An event request's report: its outcome and the reply body (absent when none came).
    using BodyCallback = std::function<void(bool ok, std::optional<std::string> body)>;
    /// A reporter batch's outcome, given exactly once: accepted, refused for rate (HTTP 429),
    /// to be dropped (HTTP 400).
    using BatchCompletion = std::function<void(bool success, bool rateLimited, bool dropBatch)>;

    static inline engine::Ref<AccountManager> Instance;

    /// The diagnostic log switch; set on the scene object.
    bool canLog = false;
    /// The player's account record, loaded by InitialData.
    UserAccount userAccount;
    /// The device's unique id, model and the application version, read by InitialData.
    std::string uniqeID;
    std::string deviceModel;
    std::string versionApk;
    /// The A/B group put into the last form built; empty when none.
    std::string abTestGroupSentWithLastRequest;
    /// Whether the last form built carried "ab_test_group".
    bool abTestGroupFieldIncludedInLastRequest = false;
    /// JSON text of the first visible event of the last applied configuration; none when none.
    std::optional<std::string> LastVisibleEventsJson;
    /// The form under construction; replaced at the start of every request.
    engine::net::FormFields publicwwwForm;
    /// Unscaled time (seconds) the last maintenance dialog was shown.
    double lastMaintenancePopupTime = -999.0;
    /// Another account a code check found for this e-mail or phone; none until one does.
    std::optional<RecoveryAccountData> recoveryAccountData;
    /// Whether the last event-info reply was a maintenance notice.
    bool IsEventServerMaintenance = false;
    /// Time-out of "create_user_id" and "sync_data" (seconds).
    double syncTimeoutSeconds = 30.0;
    /// Time-out of every other action (seconds): the `backend.action_timeout_seconds` setting,
    /// 10 by default.
    static double ActionTimeoutSeconds();

    void Awake() override;
    void OnDestroy() override;

    // --- Account and device -----------------------------------------------------------------
    /// Loads the stored account (a fresh one when none) and reads the device facts.
    void InitialData();
    /// The server user id; 12 when there is no server account yet.
    int user_id() const { return userAccount.userID; }
    /// A display copy: id 12 shown as 0, empty texts as "-", gender as "Man"/"Female"/"-";
    /// password, token, store id and birth year left out.
    UserAccount userAccountInfo() const;
    /// True when the device reports network reachability.
    bool IsConnectToNet() const;
    /// The endpoint: the `backend.host` setting + "/v2/index.php"; empty when no host is set.
    static std::string HostUrl();
    void saveUserAcountToPrefs();
    /// Maps "active", "disable", "test" (anything else: guest) and saves the account.
    void SetUserAccountStatus(std::string_view status);

    // --- The request form -------------------------------------------------------------------
    /// A new form with the common device fields, then the A/B field.
    void initWWWForm();
    void AppendAbTestGroupField();
    /// "Authorization" with a valid session token, else "user_id" and "user_pas".
    void AddAuthFieldsToForm();
    /// The stored session token parses and expires more than 30 s from now (device UTC).
    bool chechIsValidJWT() const;
    /// base64url of one token segment, padded as needed; none when it does not decode.
    static std::optional<std::string> DecodeJwtBase64Url(std::string_view segment);

    // --- Reading replies --------------------------------------------------------------------
    static bool IsApiStatusSuccess(const ApiReplyObject& reply);
    static bool IsApiStatusFailure(const ApiReplyObject& reply);
    /// A JSON string's decoded value, else the node's JSON text; surrounding quotes trimmed.
    static std::string NormalizeApiJsonString(const ApiJson& node);
    static bool IsJwtUnauthorizedResponse(const ApiReplyObject& reply, int httpCode);
    /// Empties a non-empty session token and saves the account.
    void ClearJwtForUserPassFallback();
    /// The credentials object: "response", else "responec"; null when neither.
    static const ApiJson* GetApiResponseCredentials(const ApiJson& reply);
    /// The "user" profile object, or null.
    static const ApiJson* GetApiResponseUser(const ApiJson& reply);
    /// Takes a changed name or plate code from "user"; saves once when either changed.
    void SetUserPublicProfileFromResponse(const ApiJson& reply);

    // --- Maintenance ------------------------------------------------------------------------
    /// True for a maintenance reply, after showing the dialog (at most once per 2 s).
    bool HandleMaintenanceIfNeeded(std::string_view body, int httpCode);
    /// "en" is exactly "eMAINT503" or "evMAINT503"; the HTTP code plays no part.
    static bool IsMaintenanceResponse(const ApiReplyObject& reply, int httpCode);
    void ShowMaintenancePopup(const ApiJson& reply);
    /// The "server_ready_in" text + the time until "retry_at"; empty when past or absent.
    static std::string BuildReadyTimeText(const ApiJson& reply);
    /// The key as whole Unix seconds; 0 when missing.
    static std::int64_t GetUnixSeconds(const ApiJson& reply, std::string_view key);
    /// Persian hours and minutes, minutes or seconds.
    static std::string FormatRetryAfter(std::int64_t seconds);

    // --- Account creation and data sync -----------------------------------------------------
    /// Creates the server account (user id 12) or syncs; exactly one of the two runs when it
    /// ends, onFail at once without network.
    void SendData(std::function<void()> onResponeOK, std::function<void()> onFail);
    /// The "create_user_id" routine.
    engine::Routine createData(std::function<void()> OnCreateDataSuccess,
                               std::function<void()> OnFailedToCreateData);
    /// The "sync_data" routine; retriedAfterAuthRefresh marks its single re-authenticated retry.
    engine::Routine saveData(std::function<void()> OnOkSendData,
                             std::function<void()> OnFailedSendData,
                             bool retriedAfterAuthRefresh = false);
    /// Adds the fields of the unsent progress items; returns the save counters they were read at.
    DataSaving::DataManager::MarkCounters putWWWFormWithGameData();

    // --- Sign-in, verification and recovery: called by the account popups ------------------
    /// The linked e-mail address, or empty text.
    std::string CheckIsSetEmail() const { return userAccount.email; }
    /// The linked phone number, or empty text.
    std::string ChechIsSetPhoneNumber() const { return userAccount.phoneNumber; }
    bool CheckIsSetStoreID() const { return !userAccount.bazarID.empty(); }
    /// True, after the log-out-first dialog, when this account is already linked to an
    /// e-mail, phone or store id: recovering another account needs a logout first.
    bool CheckIsSavedDataOnOtherAccount();
    /// Asks the server to mail a code to `address`; onOk once it did, else onFail.
    void SendEmailToSendVerifyCode(std::string address, Action onOk, Action onFail);
    /// Asks the server to text a code to `number` (any script's digits); onOk or onFail.
    void SendSmsForSendVerifyCode(std::string number, Action onOk, Action onFail);
    /// Checks the mailed code: links the address, or offers the account it belongs to for
    /// recovery. onOk for every accepted check, onFail otherwise.
    void SubmitEmailVerifyCode(std::string address, std::string code, Action onOk,
                               Action onFail);
    /// As SubmitEmailVerifyCode for a phone number.
    void SubmiPhoneNumberVerifyCode(std::string number, std::string code, Action onOk,
                                    Action onFail);
    /// Replaces all local progress with the offered account's and restarts the game in place;
    /// onFailed when there is no offer or the server refuses (onSuccess never runs: the
    /// restart replaces the scene).
    void ConfirmRecoverAccount(Action onSuccess, Action onFailed);
    /// A last sync, then everything local is deleted and the game restarts as a new player;
    /// onFail when the server did not confirm (nothing local changes then).
    void ExitFromAccount(Action onSuccess, Action onFail);
    /// The store-account button: creates the server account when there is none yet.
    void ConnectToBazar();
    /// Renames the account and sets its plate code; onSuccess or onFail, also after the
    /// `backend.name_plate_timeout_seconds` time-out (30 s by default).
    void SetUserNameAndPlate(std::string name, std::string plateCode, Action onSuccess,
                             Action onFail);
    /// Stores the gender letter ("M" or "F") and the Persian birth year; later requests carry
    /// them.
    void SetUserGenderAndBirthday(std::string gender, int birthday);

    engine::Routine sendEmailForSendVerifyCode(std::string address, Action onOk, Action onFail);
    engine::Routine sendSmdForSendVerifyCode(std::string number, Action onOk, Action onFail);
    engine::Routine submitEmailVerifyCode(std::string address, std::string code, Action onOk,
                                          Action onFail);
    engine::Routine submitPhoneNumberVerifyCode(std::string number, std::string code,
                                                Action onOk, Action onFail);
    engine::Routine confirmRecoverAccount(Action onSuccess, Action onFailed);
    engine::Routine exitFromAccount(Action onSuccess, Action onFail);
    engine::Routine SetUserNameAndPlateRoutine(std::string name, std::string plateCode,
                                               Action onSuccess, Action onFail);

    // --- Requests for the timed events, the ad events and the player history ---------------
    // The five event routines run on the caller's object: start them there and wait.
    engine::Routine GetEventInfo(std::string eventId, BodyCallback callback);
    engine::Routine GetEventLeaderboard(std::string eventId, BodyCallback callback);
    engine::Routine BuyEventTicket(std::string eventId, EventTicket ticket, BodyCallback callback);
    engine::Routine StartEventSession(std::string eventId, EventTicket ticket,
                                      BodyCallback callback);
    /// `checkpoints` is sent only when not empty; the final score is in milliseconds.
    engine::Routine SubmitEventSession(std::string token, int finalScore, std::string checkpoints,
                                       BodyCallback callback);
    void RequestRealRewardOtp(int rewardId, std::string phoneNumber, Action onSuccess,
                              Action onFail);
    void VerifyRealRewardOtp(int rewardId, std::string otpCode, Action onSuccess, Action onFail);
    engine::Routine RequestRealRewardOtpRoutine(int rewardId, std::string phoneNumber,
                                                Action onSuccess, Action onFail);
    engine::Routine VerifyRealRewardOtpRoutine(int rewardId, std::string otpCode,
                                               Action onSuccess, Action onFail);
    /// Sends one batch of ad events, already written as its "events_json" array by the ad
    /// event reporter; an empty array reports success at once, unsent.
    void SendAdEvents(std::string eventsJson, BatchCompletion onComplete);
    /// Sends one batch of history records; an empty batch reports success at once, unsent.
    void SendPlayerHistoryEvents(const std::vector<PlayerHistory::Domain::PlayerHistoryRecord>& batch,
                                 BatchCompletion onComplete);
    engine::Routine SendAdEventsRoutine(std::string eventsJson, BatchCompletion onComplete);
    engine::Routine SendPlayerHistoryEventsRoutine(std::string eventsJson,
                                                   BatchCompletion onComplete);

    /// "normal_ticket" for a single ticket, "golden_ticket" for every other kind.
    static std::string_view TicketWireName(EventTicket ticket);

    // --- Applying the server configuration --------------------------------------------------
    /// Applies the reply's configuration when it passes the A/B echo check; true when applied.
    bool TryApplyPublicConfigsFromAbResponse(const ApiReplyObject& reply, bool fieldSent,
                                             std::string_view groupSent, bool applyMoney);
    /// "applied_ab_test_group"; none when missing or null.
    static std::optional<std::string> ReadAppliedAbTestGroup(const ApiJson& reply);
    void NotifyAbTestConfigApplied(std::string_view groupSent);
    /// Every piece of the configuration, in the fixed order.
    void SetPublicConfigsfromResponceResult(const ApiJson& reply, bool applyMoney);
    /// The first entry whose "name" contains nameKey; null when none.
    static const ApiJson* TryFindOtherConfigByName(const ApiJson& entries,
                                                   std::string_view nameKey);
    /// As TryFindOtherConfigByName; throws std::runtime_error when there is none.
    static const ApiJson& FindOtherConfigByName(const ApiJson& entries, std::string_view nameKey);
    static const ApiJson& GetOtherConfigData(const ApiJson& entries, std::string_view nameKey);
    /// "data" as JSON: a text is parsed, a nested value taken as it is. Throws when it does not
    /// parse.
    static ApiJson ParseOtherConfigData(const ApiJson& entries, std::string_view nameKey);

    /// A class log line, written only while canLog is on.
    void Log(std::string_view message) const;

private:
    /// One posted form and what came back.
    struct Exchange {
        std::string url;
        engine::net::HttpResult http;
        bool done = false;
        /// A response arrived with a status below 400.
        bool Succeeded() const;
    };
    using ExchangePtr = std::shared_ptr<Exchange>;

    /// What came of an account action's post.
    enum class Arrival { Maintenance, TransportError, Answered };

    /// Posts `form` to HostUrl; `done` is set once the result is in. Without a host or client
    /// it fails at once, unsent.
    void StartPost(engine::net::FormFields form, std::optional<double> timeoutSeconds,
                   const ExchangePtr& exchange);
    /// The wait until `exchange` has its result; its lambda holds a plain pointer, since the
    /// exchange lives in the waiting routine.
    static engine::Until Finished(const Exchange* exchange) {
        return engine::Until{[exchange] { return exchange->done; }};
    }
    /// The wait until `exchange` has its result or this client is gone (its answer then never
    /// comes), for routines that run on another object.
    engine::Until FinishedOrGone(const Exchange* exchange) {
        return engine::Until{[exchange, self = engine::Ref<AccountManager>(this)] {
            return exchange->done || !self;
        }};
    }
    /// A new form: the common fields, "request_name", then `fields` in order.
    void BuildActionForm(std::string_view action,
                         std::initializer_list<engine::net::FormFields::Field> fields);
    /// Adds the authentication fields and posts the form with the action time-out.
    ExchangePtr PostWithAuthentication();
    /// Logs a failed exchange and tells a maintenance notice (dialog shown) and a transport
    /// failure from an answer.
    Arrival Arrived(std::string_view action, const Exchange& exchange);
    /// The reply of an answered exchange; none for an empty, unreadable or refused body.
    static ApiReplyObject ReplyOf(const Exchange& exchange);
    void LogWebRequestFailure(std::string_view requestName, const Exchange& exchange) const;
    /// Acts on the sync's failure message codes; the ban only when asked.
    void ActOnFailureMessage(const ApiJson& reply, const Exchange& exchange, bool withBan);
    /// The server-driven wipe: only on an exact code in a reply from the configured https host.
    bool IsTrustedWipeOrder(const ApiJson& reply, const Exchange& exchange) const;
    void WipeAndQuit();
    void StoreSessionToken(const ApiJson& reply);
    /// A posted game-data form: what went with it and, once `exchange` is done, what came back.
    struct GameDataPost {
        std::string action;  // its "request_name"
        bool built = false;  // false: the form could not be built and nothing was posted
        DataSaving::DataManager::MarkCounters sentAt{};
        bool abFieldSent = false;
        std::string abGroupSent;
        ExchangePtr exchange = std::make_shared<Exchange>();
    };
    /// Builds the form of `action` from the unsent progress items and the fields addFields
    /// adds, and posts it; a form that cannot be built is logged and not posted.
    GameDataPost PostGameData(std::string_view action, const std::function<void()>& addFields,
                              std::optional<double> timeoutSeconds);
    /// The post was built and its reply is neither refused nor a maintenance notice; logs a
    /// failed exchange.
    bool Answered(const GameDataPost& post);
    /// Takes a successful reply: its configuration, the items it confirms and the account.
    void AcceptGameDataReply(std::string_view caller, const ApiReplyObject& reply,
                             const GameDataPost& post);
    /// Applies a successful reply's configuration; `notApplied` is logged when the echo check
    /// keeps it out.
    void ApplyReplyConfigs(std::string_view caller, const ApiReplyObject& reply, bool abFieldSent,
                           const std::string& abGroupSent, std::string_view notApplied);
    /// The fields only the sync sends: the applied grants, the collected rewards, the
    /// authentication.
    void AddSyncFields();

    // The account flows' shared steps.
    struct ContactFlow;
    static const ContactFlow& EmailFlow();
    static const ContactFlow& PhoneFlow();
    engine::Routine RequestCodeRoutine(const ContactFlow& flow, std::string contact, Action onOk,
                                       Action onFail);
    engine::Routine CheckCodeRoutine(const ContactFlow& flow, std::string contact,
                                     std::string code, Action onOk, Action onFail);
    void OfferRecovery(const ContactFlow& flow, const std::string& contact, const ApiJson& reply);
    void RestoreRecoveredAccount(const ApiJson& reply);
    /// The identity is about to change: analytics, A/B and both reporters let go of this
    /// account, then every local item is deleted.
    void WipeForIdentityChange();
    /// Both reporters drop what they hold for the account that leaves.
    static void ForgetQueuedReports();
    /// A failure reply's wipe order, acted on; true when it was one.
    bool WipedOnOrder(const ApiReplyObject& reply, const Exchange& exchange);
    engine::Routine SendBatchRoutine(std::string_view action, std::string eventsJson,
                                     BatchCompletion onComplete);

    void ApplyVersionPolicy(const ApiJson& reply);
    void ApplyShopCatalogue(const ApiJson& reply);
    void ApplyShopEnabling(const ApiJson& reply);
    void ApplyOtherConfigs(const ApiJson& reply);
    void ApplyEventPieces(const ApiJson& reply);
    void ApplyAssets(const ApiJson& reply);
    std::int64_t ApplyServerTime(const ApiJson& reply);
    void ApplyAdPolicy(const ApiJson& reply, std::int64_t serverTime);
    void ApplyMoney(const ApiJson& reply, bool applyMoney);
};
