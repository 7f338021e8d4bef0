// The requests sent for timed events, real prizes, ad events and the player history: the fields
// each posts and exactly what each reports back, against the local backend.
#include <gmock/gmock.h>

#include "engine/platform/NetworkReachability.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using backend_tests::TokenExpiringAt;
using test_support::FormNames;
using test_support::FormValue;
using test_support::JsonReply;
using test_support::ScriptedReply;
using ::testing::ElementsAre;
using ::testing::Optional;

/// An object of the caller's, on which the event routines run.
struct Caller : engine::Component {};

// The optional body keeps two outcomes apart: a reply that was passed on, even an empty one, and
// none at all.
struct Report {
    int calls = 0;
    bool ok = false;
    std::optional<std::string> body;
};

// With all three flags false, the batch failed without being rate limited and without a request to
// drop it.
struct BatchReport {
    int calls = 0;
    bool success = false, rateLimited = false, dropBatch = false;
};

// Each test scripts the local backend, starts one request and compares the posted fields with what
// the callback reports. RunEvent is for the event routines, which run as coroutines on another
// object, and SendBatch for the ad event batches, which are plain calls. Both wait for the first
// report and then run three more frames, so a second report would be caught.
class EventAndBatchRequestsTest : public BackendTest {
protected:
    EventAndBatchRequestsTest() {
        // One second keeps the time-out cases quick: the stalled reply below waits three, so the
        // client gives up first.
        engine::Settings::Current().Set("backend.action_timeout_seconds", 1.0);
        AccountManager& account = Boot();
        // The valid token makes the requests carry Authorization. The password matters after a
        // 401, when the retry has to sign in without the token.
        account.userAccount.userID = 77;
        account.userAccount.password = "pw-77";
        account.userAccount.jwt = TokenExpiringAt(kNow + 3600);
        caller = &engine().CreateObject("Event Manager").AddComponent<Caller>();
    }
    /// Runs one event routine on the caller's object until it reports.
    std::shared_ptr<Report> RunEvent(
        const std::function<engine::Routine(AccountManager::BodyCallback)>& start) {
        // The report is shared with the callback, which can run frames after this lambda was
        // handed over.
        auto report = std::make_shared<Report>();
        caller->StartCoroutine(start([report](bool ok, std::optional<std::string> body) {
            ++report->calls;
            report->ok = ok;
            report->body = std::move(body);
        }));
        EXPECT_TRUE(test_support::RunFramesUntil(engine(), [&] { return report->calls > 0; }));
        engine().AdvanceFrames(3);
        EXPECT_EQ(report->calls, 1);
        return report;
    }
    std::shared_ptr<BatchReport> SendBatch(const std::string& eventsJson) {
        auto report = std::make_shared<BatchReport>();
        account_->SendAdEvents(eventsJson, [report](bool success, bool rate, bool drop) {
            // The count is raised first and then passed back in, because the next statement
            // replaces the whole struct and would otherwise reset it.
            ++report->calls;
            *report = {report->calls, success, rate, drop};
        });
        EXPECT_TRUE(test_support::RunFramesUntil(engine(), [&] { return report->calls > 0; }));
        engine().AdvanceFrames(3);
        EXPECT_EQ(report->calls, 1);
        return report;
    }
    /// The fields after the common ones.
    static std::vector<std::string> ActionFields(const test_support::NameValues& form) {
        // Cuts the form at the action's name and keeps the rest in posting order. Without that
        // field the result is empty, so the comparison fails and nothing is read past the end.
        const std::vector<std::string> names = FormNames(form);
        return {std::find(names.begin(), names.end(), "request_name"), names.end()};
    }

    Caller* caller = nullptr;
};

TEST_F(EventAndBatchRequestsTest, EventRequestsPostTheirFieldsAndReportAsEachCallerReads) {
    const std::string body = R"({"status":false,"en":"e1","message":"x"})";
    // This reply and the next have the same body, so a different report between them can come from
    // the HTTP status alone.
    ScriptedReply serverError = JsonReply(nlohmann::ordered_json::parse(body), 500);
    ScriptedReply refusal = JsonReply(nlohmann::ordered_json::parse(body), 200);
    ScriptedReply stalled = JsonReply({{"status", true}});
    stalled.delaySeconds = 3.0;
    // ok and hasBody are what the callback must report. At status 500 the ticket and submit
    // requests still report ok with the body, the session start reports failure but passes the
    // body on, and the leader board passes nothing. A time-out leaves no body to pass, whichever
    // the action.
    struct Case {
        const char* action;
        ScriptedReply reply;
        std::function<engine::Routine(AccountManager&, AccountManager::BodyCallback)> start;
        std::vector<std::string> fields;
        bool ok;
        bool hasBody;
    } const cases[] = {
        // The ticket and submit callers read the outcome from the body, HTTP errors included.
        {"buy_event_ticket", serverError,
         [](AccountManager& a, auto cb) { return a.BuyEventTicket("ev-1", EventTicket::SingleTicket, cb); },
         {"request_name", "event_id", "ticket_type", "Authorization"}, true, true},
        {"submit_event_session", serverError,
         [](AccountManager& a, auto cb) { return a.SubmitEventSession("tok", 10321, "", cb); },
         {"request_name", "token", "final_score", "Authorization"}, true, true},
        {"start_event_session", refusal,
         [](AccountManager& a, auto cb) {
             return a.StartEventSession("ev-1", EventTicket::UnlimitedTicket, cb);
         },
         {"request_name", "event_id", "access_type", "Authorization"}, true, true},
        {"start_event_session", serverError,
         [](AccountManager& a, auto cb) {
             return a.StartEventSession("ev-1", EventTicket::UnlimitedTicket, cb);
         },
         {"request_name", "event_id", "access_type", "Authorization"}, false, true},
        {"get_event_leader_board", serverError,
         [](AccountManager& a, auto cb) { return a.GetEventLeaderboard("ev-1", cb); },
         {"request_name", "event_id", "Authorization"}, false, false},
        {"get_event_leader_board", stalled,
         [](AccountManager& a, auto cb) { return a.GetEventLeaderboard("ev-1", cb); },
         {"request_name", "event_id", "Authorization"}, false, false},
        {"buy_event_ticket", stalled,
         [](AccountManager& a, auto cb) { return a.BuyEventTicket("ev-1", EventTicket::None, cb); },
         {"request_name", "event_id", "ticket_type", "Authorization"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fake_.Script(c.action, {c.reply});
        const auto report = RunEvent([&](auto cb) { return c.start(*account_, cb); });
        EXPECT_EQ(report->ok, c.ok);
        EXPECT_EQ(report->body.has_value(), c.hasBody);
        if (c.hasBody) {
            EXPECT_EQ(report->body, c.reply.body);
        }
        // Several actions occur twice in the table, so the last form is the one posted by this
        // case.
        EXPECT_EQ(ActionFields(fake_.FormsOf(c.action).back()), c.fields);
    }
    const auto forms = fake_.Forms();
    // The indexes follow the table's order: the first purchase asked for a single ticket, the
    // second for None, which is sent as the golden ticket.
    EXPECT_THAT(FormValue(fake_.FormsOf("buy_event_ticket")[0], "ticket_type"),
                Optional(std::string("normal_ticket")));
    EXPECT_THAT(FormValue(fake_.FormsOf("buy_event_ticket")[1], "ticket_type"),
                Optional(std::string("golden_ticket")));
    EXPECT_THAT(FormValue(fake_.FormsOf("start_event_session")[0], "access_type"),
                Optional(std::string("golden_ticket")));
    EXPECT_THAT(FormValue(fake_.FormsOf("submit_event_session")[0], "final_score"),
                Optional(std::string("10321")));

    // With checkpoint data the request gains a field; the table's submit case passed an empty
    // string and the field was left out.
    fake_.Script("submit_event_session", {JsonReply({{"status", true}})});
    RunEvent([&](auto cb) { return account_->SubmitEventSession("tok", 5, R"({"50":4211})", cb); });
    EXPECT_THAT(FormValue(fake_.FormsOf("submit_event_session").back(), "checkpoints_data"),
                Optional(std::string(R"({"50":4211})")));
}

TEST_F(EventAndBatchRequestsTest, EventInfoTellsMaintenanceUntilTheNextNormalReply) {
    const nlohmann::ordered_json maintenance{{"status", false}, {"en", "evMAINT503"}};
    // The three replies are used in turn, one for each request below.
    fake_.Script("get_event_info", {JsonReply(maintenance, 503), JsonReply({{"event_info", {}}}),
                                    test_support::TextReply(200, "not json")});
    auto report = RunEvent([&](auto cb) { return account_->GetEventInfo("", cb); });
    // The maintenance reply sets the flag and reports failure, yet its body still reaches the
    // caller.
    EXPECT_TRUE(account_->IsEventServerMaintenance);
    EXPECT_FALSE(report->ok);
    EXPECT_EQ(report->body, maintenance.dump());
    report = RunEvent([&](auto cb) { return account_->GetEventInfo("ev-1", cb); });
    // The next normal reply clears the flag; the caller does not have to reset it.
    EXPECT_FALSE(account_->IsEventServerMaintenance);
    EXPECT_TRUE(report->ok);
    // A body that is not JSON is still the caller's to read.
    report = RunEvent([&](auto cb) { return account_->GetEventInfo("ev-1", cb); });
    EXPECT_TRUE(report->ok);
    EXPECT_EQ(report->body, "not json");
    // An empty event id is posted as an empty field, which Optional tells apart from a missing
    // one.
    EXPECT_THAT(FormValue(fake_.FormsOf("get_event_info")[0], "event_id"), Optional(std::string()));
}

TEST_F(EventAndBatchRequestsTest, BatchesReportTheirOutcomeOnceWithOneReauthenticatedRetry) {
    const ScriptedReply unauthorized = JsonReply({{"status", false}}, 401);
    const ScriptedReply accepted = JsonReply({{"status", true}});
    // requests counts the posts, the retry included. "401 twice" scripts a single reply but
    // expects two posts, so it relies on the last scripted reply being repeated.
    struct Case {
        const char* name;
        std::vector<ScriptedReply> replies;
        std::size_t requests;
        bool success, rateLimited, dropBatch;
    } const cases[] = {
        {"401 then accepted", {unauthorized, accepted}, 2, true, false, false},
        {"401 twice", {unauthorized}, 2, false, false, false},
        {"429", {JsonReply({{"status", false}}, 429)}, 1, false, true, false},
        {"400", {JsonReply({{"status", false}}, 400)}, 1, false, false, true},
        {"status false", {JsonReply({{"status", false}})}, 1, false, false, false},
        {"status as text", {JsonReply({{"status", "true"}})}, 1, false, false, false},
        {"not JSON", {test_support::TextReply(200, "<html>")}, 1, false, false, false},
        {"maintenance", {JsonReply({{"en", "eMAINT503"}}, 503)}, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case with a 401 drops the token, so it is renewed here; otherwise the next case would
        // start without Authorization.
        account_->userAccount.jwt = TokenExpiringAt(kNow + 3600);
        fake_.Script("ad_event", c.replies);
        // Forms pile up over the cases, so this index marks the first one of the current case. The
        // first case posts two, which makes it 0 there and 2 in the second case.
        const std::size_t before = fake_.FormsOf("ad_event").size();
        const auto report = SendBatch(R"([{"event_id":"e1","type":"click"}])");
        EXPECT_EQ(report->success, c.success);
        EXPECT_EQ(report->rateLimited, c.rateLimited);
        EXPECT_EQ(report->dropBatch, c.dropBatch);
        const auto forms = fake_.FormsOf("ad_event");
        // A wrong count ends the test here, before forms[before] is read.
        ASSERT_EQ(forms.size() - before, c.requests);
        EXPECT_THAT(FormValue(forms.back(), "events_json"),
                    Optional(std::string(R"([{"event_id":"e1","type":"click"}])")));
        if (c.requests == 2) {
            // The retry goes with id and password: the rejected token was dropped.
            EXPECT_TRUE(FormValue(forms[before], "Authorization"));
            EXPECT_FALSE(FormValue(forms.back(), "Authorization"));
            EXPECT_THAT(FormValue(forms.back(), "user_pas"), Optional(std::string("pw-77")));
            // The rejected token is gone from the save as well, so a later launch cannot load it
            // again.
            EXPECT_EQ(save().LoadUserAccount().jwt, "");
        }
    }
}

TEST_F(EventAndBatchRequestsTest, AnEmptyBatchSucceedsAndAnOfflineOneFailsBothUnsent) {
    // An empty batch has nothing to send and reports success without a request.
    auto report = SendBatch("[]");
    EXPECT_TRUE(report->success);
    // The same report is reused, so its count goes from 1 to 2. No frame is run before the check,
    // which shows that the callback ran inside the call.
    account_->SendPlayerHistoryEvents({}, [report](bool success, bool, bool) {
        ++report->calls;
        report->success = success;
    });
    EXPECT_EQ(report->calls, 2);
    EXPECT_TRUE(report->success);
    // The swap comes after the empty batches, so just the last one meets the offline device. The
    // final check covers all three: none of them posted a form.
    engine::platform::Services::SetReachability(
        std::make_unique<engine::platform::FixedNetworkReachability>(false));
    report = SendBatch(R"([{"event_id":"e1"}])");
    EXPECT_FALSE(report->success);
    EXPECT_TRUE(fake_.Forms().empty());
}

TEST_F(EventAndBatchRequestsTest, PrizeCodesGoInAsciiDigitsAndAFailureToastsTheServersMessage) {
    // The overlay must be there before the failure, since Toast() returns an empty string without
    // it.
    ShowToasts();
    int ok = 0, failed = 0;
    fake_.Script("request_real_reward_otp", {JsonReply({{"status", true}})});
    account_->RequestRealRewardOtp(4, "۰۹۱۲۳۴۵۶۷۸۹", [&] { ++ok; }, [&] { ++failed; });
    // Waiting for either callback lets a wrong failure end the wait at once and show up in the
    // next check.
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return ok + failed > 0; }));
    EXPECT_EQ(ok, 1);
    const auto request = fake_.FormsOf("request_real_reward_otp").back();
    EXPECT_THAT(ActionFields(request),
                ElementsAre("request_name", "reward_id", "phone_number", "Authorization"));
    EXPECT_THAT(FormValue(request, "phone_number"), Optional(std::string("09123456789")));

    fake_.Script("verify_real_reward_otp",
                 {JsonReply({{"status", false}, {"message", "کد وارد شده معتبر نیست"}})});
    account_->VerifyRealRewardOtp(4, "۱۲۳۴۵", [&] { ++ok; }, [&] { ++failed; });
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return failed > 0; }));
    // The counters run on from the first request, so ok staying at 1 means that the second one
    // reported failure alone.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Toast(), "کد وارد شده معتبر نیست");
    // The code was typed in Persian digits and goes out as "12345", as the phone number did above.
    EXPECT_THAT(FormValue(fake_.FormsOf("verify_real_reward_otp").back(), "otp_code"),
                Optional(std::string("12345")));
}

}  // namespace
