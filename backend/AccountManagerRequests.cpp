// The requests sent for the timed events, the real prizes, the ad events and the player
// history, and exactly what each reports back to its caller.
#include <utility>

#include "backend/AccountManager.h"
#include "backend/AsciiDigits.h"
#include "backend/PlayerHistoryReporter.h"
#include "backend/RemoteAssetManager.h"
#include "engine/core/Log.h"
#include "events/RealRewardManager.h"
#include "menus/AllertUI.h"

namespace {

void Run(const std::function<void()>& action) {
    // Calling an empty std::function throws, so callers may leave an action out.
    if (action) action();
}

void Report(const AccountManager::BodyCallback& callback, bool ok,
            std::optional<std::string> body) {
    // A body of nullopt means that there is none to read, which differs from an empty one.
    if (callback) callback(ok, std::move(body));
}

/// A batch's outcome, given exactly once: when the routine ends without a word (its client
/// was destroyed mid-request), the batch counts as failed, so the reporter never waits forever.
class BatchOutcome {
public:
    explicit BatchOutcome(AccountManager::BatchCompletion completion)
        : completion_(std::move(completion)) {}
    // A copy would hold the same completion and report it a second time from its own destructor.
    BatchOutcome(const BatchOutcome&) = delete;
    BatchOutcome& operator=(const BatchOutcome&) = delete;
    // Does nothing after an earlier Give, which has emptied the completion. Destructors are
    // noexcept, so a completion that throws from here ends the program.
    ~BatchOutcome() { Give(false, false, false); }

    void Give(bool success, bool rateLimited, bool dropBatch) {
        // Emptied before the call, so a completion that throws or leads back here cannot be run
        // twice. The exchange sets it to null explicitly, since a moved-from function has no
        // specified state.
        auto completion = std::exchange(completion_, nullptr);
        if (completion) completion(success, rateLimited, dropBatch);
    }

private:
    AccountManager::BatchCompletion completion_;
};

std::optional<std::string> BodyOf(const engine::net::HttpResult& http) {
    // A transport failure has no body. An HTTP error status does not matter here: its body is
    // passed on.
    if (http.outcome != engine::net::HttpOutcome::Ok) return std::nullopt;
    return http.body;
}

/// Whether anything came back: the caller reads the outcome from the body, HTTP errors
/// included; a maintenance notice fails.
void ReportAnyAnswer(const engine::net::HttpResult& http, bool maintenance,
                     const AccountManager::BodyCallback& callback) {
    // A 404 that arrived with a body is reported as true, so callers must not take true for
    // acceptance. Maintenance reports false but still hands over the body.
    Report(callback, !maintenance && http.outcome == engine::net::HttpOutcome::Ok, BodyOf(http));
}

}  // namespace

AccountManager::ExchangePtr AccountManager::PostWithAuthentication() {
    // Adds to the form the caller has just built. That form is a member shared by the requests
    // here, so no co_await may stand between BuildActionForm and this call, or another routine
    // could replace it.
    AddAuthFieldsToForm();
    // Shared ownership: the waiting routine keeps its copy, so the raw pointer given to the wait
    // stays valid.
    auto exchange = std::make_shared<Exchange>();
    StartPost(publicwwwForm, ActionTimeoutSeconds(), exchange);
    return exchange;
}

std::string_view AccountManager::TicketWireName(EventTicket ticket) {
    // Any value other than SingleTicket is sent as golden.
    return ticket == EventTicket::SingleTicket ? "normal_ticket" : "golden_ticket";
}

// --- Timed events ------------------------------------------------------------------------------

engine::Routine AccountManager::GetEventInfo(std::string eventId, BodyCallback callback) {
    BuildActionForm("get_event_info", {{"event_id", eventId}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await FinishedOrGone(exchange.get());
    const auto& http = exchange->http;
    // Set from each answer to this request, so a normal answer clears it again. The other event
    // requests check for maintenance without touching the flag.
    IsEventServerMaintenance = HandleMaintenanceIfNeeded(http.body, http.status);
    if (IsEventServerMaintenance || !exchange->Succeeded()) {
        // The body goes along with the failure, so the caller can show what the server said.
        Report(callback, false, BodyOf(http));
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    if (reply && ApiReply::Has(*reply, "assets")) {
        // The assets are a side piece: if the merge throws, the failure is logged and the event
        // info is still reported as a success.
        try {
            RemoteAssetManager::Instance().MergeManifest(ApiReply::Node(*reply, "assets"));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("get_event_info: assets not merged: ") + e.what());
        }
    }
    Report(callback, true, http.body);
}

engine::Routine AccountManager::GetEventLeaderboard(std::string eventId, BodyCallback callback) {
    BuildActionForm("get_event_leader_board", {{"event_id", eventId}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await FinishedOrGone(exchange.get());
    const auto& http = exchange->http;
    // Three outcomes: maintenance fails with the body, success passes the body, and other failures
    // give no body even if the server sent one, unlike GetEventInfo.
    if (HandleMaintenanceIfNeeded(http.body, http.status))
        Report(callback, false, BodyOf(http));
    else if (exchange->Succeeded())
        Report(callback, true, http.body);
    else
        Report(callback, false, std::nullopt);
}

engine::Routine AccountManager::BuyEventTicket(std::string eventId, EventTicket ticket,
                                               BodyCallback callback) {
    // The ticket travels as "ticket_type" here but as "access_type" in StartEventSession, with the
    // same two names.
    BuildActionForm("buy_event_ticket",
                    {{"event_id", eventId}, {"ticket_type", std::string(TicketWireName(ticket))}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await FinishedOrGone(exchange.get());
    const auto& http = exchange->http;
    ReportAnyAnswer(http, HandleMaintenanceIfNeeded(http.body, http.status), callback);
}

engine::Routine AccountManager::StartEventSession(std::string eventId, EventTicket ticket,
                                                  BodyCallback callback) {
    BuildActionForm("start_event_session",
                    {{"event_id", eventId}, {"access_type", std::string(TicketWireName(ticket))}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await FinishedOrGone(exchange.get());
    const auto& http = exchange->http;
    const bool maintenance = HandleMaintenanceIfNeeded(http.body, http.status);
    // Stricter than the purchase: a refused start is false, yet its body is still passed on to
    // explain the refusal.
    Report(callback, !maintenance && exchange->Succeeded(), BodyOf(http));
}

engine::Routine AccountManager::SubmitEventSession(std::string token, int finalScore,
                                                   std::string checkpoints,
                                                   BodyCallback callback) {
    BuildActionForm("submit_event_session",
                    {{"token", token}, {"final_score", std::to_string(finalScore)}});
    // Left out of the form when empty. It must be added after BuildActionForm and before the post.
    if (!checkpoints.empty()) publicwwwForm.Add("checkpoints_data", checkpoints);
    const ExchangePtr exchange = PostWithAuthentication();
    co_await FinishedOrGone(exchange.get());
    const auto& http = exchange->http;
    ReportAnyAnswer(http, HandleMaintenanceIfNeeded(http.body, http.status), callback);
}

// --- Real prizes -------------------------------------------------------------------------------

void AccountManager::RequestRealRewardOtp(int rewardId, std::string phoneNumber,
                                          Action onSuccess, Action onFail) {
    // Returns without waiting for the answer; the outcome comes through one of the two actions.
    // The arguments are moved into the routine, so the caller's strings need not outlive this
    // call.
    StartCoroutine(RequestRealRewardOtpRoutine(rewardId, std::move(phoneNumber),
                                               std::move(onSuccess), std::move(onFail)));
}

void AccountManager::VerifyRealRewardOtp(int rewardId, std::string otpCode, Action onSuccess,
                                         Action onFail) {
    StartCoroutine(VerifyRealRewardOtpRoutine(rewardId, std::move(otpCode), std::move(onSuccess),
                                              std::move(onFail)));
}

namespace {

/// The failure of an OTP request: the server's message as a toast, then the failure action.
void FailWithServerMessage(const ApiReplyObject& reply, const std::function<void()>& onFail) {
    // Without a readable reply the message is empty: no toast is shown, but the failure action
    // still runs.
    const std::string message = reply ? ApiReply::Text(ApiReply::Node(*reply, "message")) : "";
    if (!message.empty()) AllertUI::ShowAllert(message, 2.0f);
    Run(onFail);
}

bool StatusTrue(const ApiReplyObject& reply) {
    if (!reply) return false;
    const ApiJson& status = ApiReply::Node(*reply, "status");
    // Needs a JSON true; a missing status, the number 1 or the text "true" counts as a failure.
    return status.is_boolean() && status.get<bool>();
}

}  // namespace

engine::Routine AccountManager::RequestRealRewardOtpRoutine(int rewardId, std::string phoneNumber,
                                                            Action onSuccess, Action onFail) {
    // The frame's wait comes before the form is built, so no other request can replace the form
    // during it.
    co_await engine::NextFrame{};
    BuildActionForm("request_real_reward_otp", {{"reward_id", std::to_string(rewardId)},
                                                {"phone_number", AsciiDigits(phoneNumber)}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await Finished(exchange.get());
    if (Arrived("request_real_reward_otp", *exchange) == Arrival::Maintenance) {
        Run(onFail);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    // Both levels must agree: a successful HTTP status whose body says "status": false is a
    // failure and shows the server's message.
    if (exchange->Succeeded() && StatusTrue(reply))
        Run(onSuccess);
    else
        FailWithServerMessage(reply, onFail);
}

engine::Routine AccountManager::VerifyRealRewardOtpRoutine(int rewardId, std::string otpCode,
                                                           Action onSuccess, Action onFail) {
    co_await engine::NextFrame{};
    BuildActionForm("verify_real_reward_otp",
                    {{"reward_id", std::to_string(rewardId)}, {"otp_code", AsciiDigits(otpCode)}});
    const ExchangePtr exchange = PostWithAuthentication();
    co_await Finished(exchange.get());
    if (Arrived("verify_real_reward_otp", *exchange) == Arrival::Maintenance) {
        Run(onFail);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    // StatusTrue is false for a missing reply, so past this point the reply can be dereferenced.
    if (!exchange->Succeeded() || !StatusTrue(reply)) {
        FailWithServerMessage(reply, onFail);
        co_return;
    }
    // The prizes are updated before the success action, so code run by it finds the new state.
    if (ApiReply::Has(*reply, "real_reward_items") && RealRewardManager::Instance)
        RealRewardManager::Instance->Deserialize(ApiReply::Node(*reply, "real_reward_items"));
    Run(onSuccess);
}

// --- Reporter batches --------------------------------------------------------------------------

void AccountManager::SendAdEvents(std::string eventsJson, BatchCompletion onComplete) {
    if (eventsJson.empty() || eventsJson == "[]") {
        // An empty batch succeeds without a request, and the completion runs before this function
        // returns. The flags are success, rate limited and drop the batch.
        if (onComplete) onComplete(true, false, false);
        return;
    }
    StartCoroutine(SendAdEventsRoutine(std::move(eventsJson), std::move(onComplete)));
}

void AccountManager::SendPlayerHistoryEvents(
    const std::vector<PlayerHistory::Domain::PlayerHistoryRecord>& batch,
    BatchCompletion onComplete) {
    if (batch.empty()) {
        if (onComplete) onComplete(true, false, false);
        return;
    }
    using PlayerHistory::Infrastructure::PlayerHistoryReporter;
    // The records become text before the routine starts, so the caller's batch need not live until
    // the request is sent.
    StartCoroutine(SendPlayerHistoryEventsRoutine(PlayerHistoryReporter::ToEventsJson(batch),
                                                  std::move(onComplete)));
}

engine::Routine AccountManager::SendAdEventsRoutine(std::string eventsJson,
                                                    BatchCompletion onComplete) {
    // A plain function, not a coroutine: it hands back the routine of SendBatchRoutine, which does
    // the waiting.
    return SendBatchRoutine("ad_event", std::move(eventsJson), std::move(onComplete));
}

engine::Routine AccountManager::SendPlayerHistoryEventsRoutine(std::string eventsJson,
                                                               BatchCompletion onComplete) {
    return SendBatchRoutine("player_history_event", std::move(eventsJson), std::move(onComplete));
}

engine::Routine AccountManager::SendBatchRoutine(std::string_view action, std::string eventsJson,
                                                 BatchCompletion onComplete) {
    const std::string name(action);
    // Lives in the coroutine's frame, so each co_return below, and the destruction of a suspended
    // routine, reports a failure unless Give was called before.
    BatchOutcome outcome(std::move(onComplete));
    co_await engine::NextFrame{};
    if (!IsConnectToNet()) co_return;  // reported as a failure by the outcome's end
    // At most two passes: the 401 branch alone continues the loop, and just while retried is
    // false.
    for (bool retried = false;; retried = true) {
        // Built again for each pass, so the retry carries the new authentication fields. The
        // events are copied, not moved, because the second pass needs them.
        BuildActionForm(name, {{"events_json", eventsJson}});
        const ExchangePtr exchange = PostWithAuthentication();
        co_await Finished(exchange.get());
        const auto& http = exchange->http;
        if (Arrived(name, *exchange) == Arrival::Maintenance) co_return;
        const bool answered = http.outcome == engine::net::HttpOutcome::Ok;
        if (answered && http.status == 400) {
            // A 400 asks the reporter to drop the batch, since sending the same content again
            // would be refused again.
            outcome.Give(false, false, true);
            co_return;
        }
        // The first 401 clears the token and repeats the request. A second one matches no branch
        // below and ends as an ordinary failure, with the batch not marked for dropping.
        if (answered && http.status == 401 && !retried) {
            ClearJwtForUserPassFallback();
            Log(name + " 401 — refreshed auth to user_pass, retrying once");
            continue;
        }
        if (answered && http.status == 429) {
            // Reported apart from other failures, so the reporter can tell "too many requests"
            // from a batch that is at fault.
            outcome.Give(false, true, false);
            co_return;
        }
        if (exchange->Succeeded()) {
            const ApiReplyObject reply = ReplyOf(*exchange);
            // An accepted request whose body lacks a true "status" gives three false flags, the
            // same as an ordinary failure.
            outcome.Give(StatusTrue(reply), false, false);
        }
        // A 500 or a missing answer gets here without a Give, so the outcome's destructor reports
        // the failure.
        co_return;
    }
}
