// The request frame against the local backend: common fields and their order, session-token
// validity, the single re-authenticated retry, offline failure, maintenance and reply reading.
#include <gmock/gmock.h>

#include "backend/AbTestManagment.h"
#include "menus/UIPopupManager.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using backend_tests::SuccessReply;
using backend_tests::TokenExpiringAt;
using test_support::FormNames;
using test_support::FormValue;
using test_support::JsonReply;
using test_support::NameValues;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

/// The first fields of a form, as many as `count`.
std::vector<std::string> Leading(const NameValues& form, std::size_t count) {
    std::vector<std::string> names = FormNames(form);
    // The minimum keeps resize from padding a short form with empty names, so a missing field
    // shows up as a shorter list in the failure message.
    names.resize(std::min(count, names.size()));
    return names;
}

// Each case starts again and sets its own gender and birthday, so that nothing carries over. The
// account has no server id yet, which is why the request sent is create_user_id.
TEST_F(BackendTest, CommonFieldsComeFirstInTheirOrder) {
    struct Case {
        const char* name;
        std::string gender;
        int birthday;
        bool abManager;
        std::vector<std::string> leading;
    };
    // Optional fields sit between store and coins and are left out when unset: an empty gender and
    // a birthday of 0 are not sent as blank values. The third case has a gender but no birthday.
    const std::vector<Case> cases = {
        {"bare", "", 0, false, {"device_uniq_id", "phone_model", "version_app", "store", "coins"}},
        {"gender and birthday",
         "F",
         1375,
         false,
         {"device_uniq_id", "phone_model", "version_app", "store", "gender", "birthday", "coins"}},
        {"A/B group",
         "M",
         0,
         true,
         {"device_uniq_id", "phone_model", "version_app", "store", "gender", "ab_test_group",
          "coins"}},
    };
    fake_.Script("create_user_id", {JsonReply({{"status", false}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AccountManager& account = Boot();
        account.userAccount.gender = c.gender;
        account.userAccount.birthday = c.birthday;
        // The group is set up before the component reads it. Experiment "exp" and variant "b" are
        // joined with an underscore, giving the "exp_b" expected below.
        if (c.abManager) {
            auto& analytics = static_cast<engine::platform::RecordingGameAnalytics&>(
                engine::platform::Services::GameAnalytics());
            analytics.Configure({}, "exp", "b");
            analytics.Initialize();
            engine()
                .CreateObject("AB")
                .AddComponent<AB_TestSystem::AbTestManagment>()
                .PrepareConfigReady(nullptr);
        }
        WaitFor(Send());
        // Stops the test here if nothing was sent, because back() on an empty list is undefined.
        ASSERT_FALSE(fake_.Forms().empty());
        const NameValues form = fake_.Forms().back();
        EXPECT_THAT(Leading(form, c.leading.size()), ElementsAreArray(c.leading));
        EXPECT_EQ(FormValue(form, "device_uniq_id"), "device-1");
        EXPECT_EQ(FormValue(form, "phone_model"), "Linux x86_64");
        EXPECT_EQ(FormValue(form, "version_app"), "1.2.3");
        EXPECT_EQ(FormValue(form, "store"), "m");
        if (c.birthday) {
            EXPECT_EQ(FormValue(form, "birthday"), "1375");
        }
        if (c.abManager) {
            EXPECT_EQ(FormValue(form, "ab_test_group"), "exp_b");
        }
        EXPECT_EQ(FormValue(form, "request_name"), "create_user_id");
        // Creating an account carries neither form of credentials, as there is no account to prove
        // yet.
        EXPECT_FALSE(FormValue(form, "Authorization") || FormValue(form, "user_pas"));
    }
}

// The limit is strict: a token with exactly 30 seconds left is treated as expired and one with 31
// is sent. A token that cannot be read is treated like an expired one and does not fail the
// request.
TEST_F(BackendTest, SessionTokenIsUsedOnlyWhileItExpiresMoreThan30SecondsAhead) {
    struct Case {
        const char* name;
        std::string jwt;
        bool sendsToken;
    };
    const std::vector<Case> cases = {
        {"exp = now + 30", TokenExpiringAt(kNow + 30), false},
        {"exp = now + 31", TokenExpiringAt(kNow + 31), true},
        {"no second part", "eyJhbGciOiJIUzI1NiJ9", false},
        {"empty second part", "eyJhbGciOiJIUzI1NiJ9..sig", false},
        {"payload not JSON", "eyJhbGciOiJIUzI1NiJ9.bm90IGpzb24.sig", false},
    };
    AccountManager& account = Boot();
    account.userAccount.userID = 77;
    account.userAccount.password = "pw-77";
    fake_.Script("sync_data", {JsonReply(SuccessReply())});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        account.userAccount.jwt = c.jwt;
        WaitFor(Send());
        const NameValues form = fake_.Forms().back();
        // The two kinds of credentials exclude each other: either the token goes out, or the user
        // id with the password.
        EXPECT_EQ(FormValue(form, "Authorization").has_value(), c.sendsToken);
        EXPECT_EQ(FormValue(form, "user_id").has_value(), !c.sendsToken);
        if (!c.sendsToken) {
            EXPECT_EQ(FormValue(form, "user_pas"), "pw-77");
        }
        // Whichever credentials are chosen, they close the form, so a field appended after them
        // would break this order.
        EXPECT_EQ(FormNames(form).back(), c.sendsToken ? "Authorization" : "user_pas");
    }
}

// Base64url leaves out the padding, so the decoder must restore it from the length: 10 characters
// need two signs, 11 need one and 12 need none. They decode to 7, 8 and 9 bytes.
TEST(JwtSegmentTest, Base64UrlPaddingFollowsTheSegmentLength) {
    // "{"exp":1}" and friends: 10, 11 and 12 characters of base64url.
    EXPECT_EQ(AccountManager::DecodeJwtBase64Url("eyJhIjoxfQ"), R"({"a":1})");
    EXPECT_EQ(AccountManager::DecodeJwtBase64Url("eyJhIjoxMn0"), R"({"a":12})");
    EXPECT_EQ(AccountManager::DecodeJwtBase64Url("eyJhYiI6MTJ9"), R"({"ab":12})");
    // These two characters replace + and / of plain base64, with values 62 and 63. The bits 111110
    // 111111 111110 111111 regroup into the bytes fb ff bf.
    EXPECT_EQ(AccountManager::DecodeJwtBase64Url("-_-_"), std::string("\xfb\xff\xbf", 3));
    // One character outside the alphabet rejects the whole segment; no partly decoded text is
    // returned.
    EXPECT_FALSE(AccountManager::DecodeJwtBase64Url("e*J9"));
}

TEST_F(BackendTest, AnUnauthorizedSyncRetriesOnceWithUserIdAndPassword) {
    struct Case {
        const char* name;
        std::vector<test_support::ScriptedReply> replies;
        int ok, fail;
    };
    // A refused token is recognised in three ways: by HTTP status 401, by the error code in the
    // body even with a normal status, and by the message text, whose case differs from the case
    // name.
    const std::vector<Case> cases = {
        {"401 twice: no third attempt",
         {JsonReply({{"status", false}}, 401), JsonReply({{"status", false}}, 401)},
         0,
         1},
        {"e934 then success",
         {JsonReply({{"status", false}, {"en", "E934"}}), JsonReply(SuccessReply())},
         1,
         0},
        {"jwt token is invalid then success",
         {JsonReply({{"status", false}, {"message", "JWT token is invalid"}}, 403),
          JsonReply(SuccessReply())},
         1,
         0},
    };
    AccountManager& account = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backend keeps the forms of earlier cases, so each case counts from here: its first
        // attempt is at index before and its retry at before + 1.
        const std::size_t before = fake_.FormsOf("sync_data").size();
        account.userAccount = {};
        account.userAccount.userID = 77;
        account.userAccount.password = "pw-77";
        // An hour ahead is well past the 30-second limit, so the first attempt does use the token
        // and can be refused.
        account.userAccount.jwt = TokenExpiringAt(kNow + 3600);
        fake_.Script("sync_data", c.replies);
        const auto outcome = Send();
        WaitFor(outcome);
        // The outcome is already known here. The extra frames give an unwanted third attempt or a
        // second callback time to appear in the counts below.
        engine().AdvanceFrames(10);
        EXPECT_EQ(outcome->ok, c.ok);
        EXPECT_EQ(outcome->fail, c.fail);
        const auto forms = fake_.FormsOf("sync_data");
        ASSERT_EQ(forms.size(), before + 2);
        EXPECT_TRUE(FormValue(forms[before], "Authorization"));
        EXPECT_FALSE(FormValue(forms[before + 1], "Authorization"));
        EXPECT_EQ(FormValue(forms[before + 1], "user_id"), "77");
        EXPECT_EQ(FormValue(forms[before + 1], "user_pas"), "pw-77");
        // The refused token is also cleared in the saved account, even when the retry fails, so
        // the next start does not send it again.
        EXPECT_EQ(save().LoadUserAccount().jwt, "");
    }
}

TEST_F(BackendTest, OfflineOrWithoutAHostTheSyncFailsWithoutARequest) {
    AccountManager& account = Boot();
    static_cast<engine::platform::FixedNetworkReachability&>(
        engine::platform::Services::Reachability())
        .SetReachable(false);
    const auto offline = Send();
    // No frame has run since Send, so the failure callback must have been called before Send
    // returned.
    EXPECT_EQ(offline->fail, 1) << "offline fails at once";
    // The network is put back so that the second half depends on the missing host alone.
    static_cast<engine::platform::FixedNetworkReachability&>(
        engine::platform::Services::Reachability())
        .SetReachable(true);
    engine::Settings::Current().Set("backend.host", "");
    WaitFor(Send());
    // Covers both sends, the offline one and the one without a host.
    EXPECT_TRUE(backend_.Requests().empty());
    EXPECT_EQ(account.user_id(), UserAccount::NoServerAccountId);
}

// Success and failure are not opposites: an unknown value such as "2" or null is neither, so code
// must not take "not a failure" to mean success. A missing status or an unreadable body does count
// as failure.
TEST(ReplyReadingTest, StatusTests) {
    struct Case {
        const char* body;
        bool success, failure;
    };
    const Case cases[] = {
        {R"({"status":true})", true, false},
        {R"({"status":"TRUE"})", true, false},
        {R"({"status":"1"})", true, false},
        {R"({"status":1})", true, false},
        {R"({"status":false})", false, true},
        {R"({"status":"0"})", false, true},
        {R"({"status":"False"})", false, true},
        {R"({"status":"2"})", false, false},
        {R"({"status":null})", false, false},
        {R"({"message":"x"})", false, true},
        {"not json", false, true},
        {"", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const ApiReplyObject reply = ApiReply::Parse(c.body);
        EXPECT_EQ(AccountManager::IsApiStatusSuccess(reply), c.success);
        EXPECT_EQ(AccountManager::IsApiStatusFailure(reply), c.failure);
    }
}

TEST(ReplyReadingTest, CredentialsMaintenanceCodesAndNormalizing) {
    // Replies may carry the credentials under either spelling of the key. With both present
    // "response" wins, so the id is 1; the other spelling is read when it stands alone.
    const ApiJson both = ApiJson::parse(R"({"response":{"user_id":1},"responec":{"user_id":2}})");
    EXPECT_EQ((*AccountManager::GetApiResponseCredentials(both))["user_id"], 1);
    EXPECT_EQ((*AccountManager::GetApiResponseCredentials(
                  ApiJson::parse(R"({"responec":{"user_id":2}})")))["user_id"],
              2);
    EXPECT_TRUE(
        AccountManager::IsMaintenanceResponse(ApiReply::Parse(R"({"en":"eMAINT503"})"), 200));
    EXPECT_TRUE(
        AccountManager::IsMaintenanceResponse(ApiReply::Parse(R"({"en":"evMAINT503"})"), 500));
    // The code is compared with its exact case, and HTTP status 503 alone does not make a reply a
    // maintenance reply. The two checks above show the reverse: the code is enough with status 200
    // or 500.
    EXPECT_FALSE(
        AccountManager::IsMaintenanceResponse(ApiReply::Parse(R"({"en":"emaint503"})"), 503));
    // A JSON string gives its decoded value: escapes of Persian text, quotes and line breaks stay.
    EXPECT_EQ(AccountManager::NormalizeApiJsonString(ApiJson::parse(R"("\"a\\b\u0633\n\"")")),
              "a\\bس\n");
    // A value that is not a string comes back as its compact JSON text.
    EXPECT_EQ(AccountManager::NormalizeApiJsonString(ApiJson::parse(R"({"k":"v"})")),
              R"({"k":"v"})");
}

// Smaller units are cut off, not rounded, and zero parts are left out: 3659 seconds are 1 hour, 0
// minutes and 59 seconds, and just the hour is shown. Seconds appear when less than a minute is
// left.
TEST(ReplyReadingTest, RetryAfterTexts) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {3660, "1 ساعت و 1 دقیقه دیگر"}, {3600, "1 ساعت دیگر"},  {3659, "1 ساعت دیگر"},
        {59, "59 ثانیه دیگر"},           {600, "10 دقیقه دیگر"},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountManager::FormatRetryAfter(c.seconds), c.text);
    // The wait is measured against the server's time. Here it is -5 seconds, and a moment already
    // past gives no text at all.
    EXPECT_EQ(
        AccountManager::BuildReadyTimeText(ApiJson{{"retry_at", kNow - 5}, {"server_time", kNow}}),
        "");
}

// Stands in for the popup manager and keeps one line per dialog, with the parts joined by "|". The
// callbacks are dropped, so no button is ever pressed.
class RecordingDialogs : public UIPopupManager {
public:
    void ShowDialogPublic(bool, std::string_view title, std::string_view, std::string_view text,
                          std::string_view image, std::string_view ok, std::string_view,
                          std::function<void()>, std::string_view, std::function<void()>,
                          std::function<void()>, UIManager::MainMenus, std::function<void()>, bool,
                          bool, TopCanvasMode mode) override {
        shown.push_back(std::string(title) + "|" + std::string(text) + "|" + std::string(image) +
                        "|" + std::string(ok) + "|" + std::to_string(static_cast<int>(mode)));
    }
    std::vector<std::string> shown;
};

// The limit applies to the dialog and not to the result: each caller still gets its failure, or it
// would wait forever for an answer.
TEST_F(BackendTest, MaintenanceFailsEveryActionButShowsOneDialogPer2Seconds) {
    AccountManager& account = Boot();
    // With a server id the request is a sync, which is the one scripted below, and not an account
    // creation.
    account.userAccount.userID = 77;
    auto& dialogs = engine().CreateObject("Popups").AddComponent<RecordingDialogs>();
    // Dialogs are reached through this static pointer, so it must be set before the first reply
    // arrives.
    UIPopupManager::Instance = &dialogs;
    // The retry time lies 3660 seconds after the server's, which gives the 1 hour and 1 minute in
    // the expected text.
    fake_.Script("sync_data", {JsonReply({{"status", false},
                                          {"en", "eMAINT503"},
                                          {"message", "به زودی"},
                                          {"server_time", kNow},
                                          {"retry_at", kNow + 3660}},
                                         503)});
    const auto first = Send();
    const auto second = Send();
    // Waits for both callbacks, since counting dialogs after the first one could miss a second
    // dialog still to come.
    ASSERT_TRUE(test_support::RunFramesUntil(
        engine(), [&] { return first->Calls() > 0 && second->Calls() > 0; }));
    EXPECT_EQ(first->fail + second->fail, 2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
              "در حال تعمیر سرور|به زودی\nزمان آماده شدن تقریبی: 1 ساعت و 1 دقیقه "
              "دیگر|Server_Fix|باشه|2");
    // Just over the 2 seconds, so the next maintenance reply may show its dialog again.
    engine().Advance(2.1);
    WaitFor(Send());
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

}  // namespace
