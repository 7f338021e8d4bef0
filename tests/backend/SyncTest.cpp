// Account creation and data sync against the local backend: the first run, only the unsent
// items, an item saved while the sync is in flight, failed requests, and the message codes.
#include <gmock/gmock.h>

#include "tests/backend/BackendTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using backend_tests::SuccessReply;
using backend_tests::TokenExpiringAt;
using DataSaving::DataManager;
using test_support::FormNames;
using test_support::FormValue;
using test_support::JsonReply;
using test_support::ScriptedReply;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

/// The game-data fields of a form: what stands between the common fields and "request_name".
std::vector<std::string> GameData(const test_support::NameValues& form) {
    std::vector<std::string> names = FormNames(form);
    const auto begin = std::find(names.begin(), names.end(), "store") + 1;
    const auto end = std::find(names.begin(), names.end(), "request_name");
    return {begin, end};
}

class SyncTest : public BackendTest {
protected:
    /// A player with a server account whose items the server already has.
    AccountManager& BootSynced() {
        AccountManager& account = Boot();
        account.userAccount.userID = 77;
        account.userAccount.password = "pw-77";
        account.userAccount.jwt = TokenExpiringAt(kNow + 3600);
        save().ClearMarks();
        return account;
    }
};

TEST_F(SyncTest, TheFirstRunCreatesTheAccountAndStoresIdPasswordAndToken) {
    Boot();
    const std::string token = TokenExpiringAt(kNow + 3600);
    auto reply = SuccessReply();
    reply["jwt"] = token;
    reply["response"] = {{"user_id", 501}, {"user_ps", "new-pass"}};
    fake_.Script("create_user_id", {JsonReply(reply)});
    const auto outcome = Send();
    WaitFor(outcome);
    EXPECT_EQ(outcome->ok, 1);
    const UserAccount stored = save().LoadUserAccount();
    EXPECT_EQ(stored.userID, 501);
    EXPECT_EQ(stored.password, "new-pass");
    EXPECT_EQ(stored.jwt, token);
    // Nothing was saved yet: wallet and counters go, empty record texts do not.
    EXPECT_THAT(GameData(fake_.Forms().back()), ElementsAre("coins", "gems", "flips", "air_time"));
    EXPECT_TRUE(save().M_IsSENDCoins_Gems());
    EXPECT_EQ(account_->user_id(), 501);
}

TEST_F(SyncTest, OnlyTheItemsWhoseMarkIsClearAreSent) {
    BootSynced();
    save().SaveFlips(9);
    save().SaveCarDatas({CarData{}});
    save().SaveMissionSwitchs(4);  // a clear mission mark without mission records sends nothing
    root().Flips = 9;
    fake_.Script("sync_data", {JsonReply(SuccessReply())});
    WaitFor(Send());
    const auto form = fake_.Forms().back();
    EXPECT_THAT(GameData(form), ElementsAre("flips", "cars_data"));
    EXPECT_EQ(FormValue(form, "flips"), "9");
    EXPECT_EQ(FormValue(form, "cars_data"), save().getCarDataToString());
    EXPECT_TRUE(save().M_IsSENDFlips() && save().M_IsSENDCarData() &&
                save().M_IsSENDMissionsData());
}

TEST_F(SyncTest, AnItemSavedWhileTheSyncIsInFlightStaysUnsent) {
    BootSynced();
    save().SaveFlips(1);
    save().SaveAirTime(2.5f);
    ScriptedReply slow = JsonReply(SuccessReply());
    slow.delaySeconds = 0.3;
    fake_.Script("sync_data", {slow});
    const auto outcome = Send();
    ASSERT_TRUE(
        test_support::RunFramesUntil(engine(), [&] { return !backend_.Requests().empty(); }));
    save().SaveFlips(2);
    WaitFor(outcome);
    EXPECT_EQ(outcome->ok, 1);
    EXPECT_FALSE(save().M_IsSENDFlips()) << "saved again while in flight";
    EXPECT_TRUE(save().M_IsSENDAirTime());
    WaitFor(Send());
    EXPECT_THAT(GameData(fake_.Forms().back()), ElementsAre("flips"));
}

// The reply's money is written through the wallet: that write is the server's own copy and must
// not count as a local save, or coins and gems would go with every sync.
TEST_F(SyncTest, TheServersMoneyLeavesTheWalletSentAndAnUnsavedGrantStillGoes) {
    BootSynced();
    auto withMoney = SuccessReply();
    withMoney["user_money"] = 700;
    fake_.Script("sync_data", {JsonReply(withMoney)});
    WaitFor(Send());
    EXPECT_EQ(save().ReadHelp3(), 700);
    EXPECT_TRUE(save().M_IsSENDCoins_Gems());
    WaitFor(Send());
    EXPECT_THAT(GameData(fake_.Forms().back()), Not(Contains("coins")));

    root().Coins += 50;  // a grant, not saved until the next pause
    WaitFor(Send());
    EXPECT_EQ(save().ReadHelp2(), 550);
    EXPECT_FALSE(save().M_IsSENDCoins_Gems());
    WaitFor(Send());
    const auto form = fake_.Forms().back();
    EXPECT_THAT(GameData(form), IsSupersetOf({"coins", "gems"}));
    EXPECT_EQ(FormValue(form, "coins"), "550");
}

TEST_F(SyncTest, AFailedRequestEndsInTheFailureCallbackOnceAndLosesNothing) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* error = nullptr;
        double timeoutSeconds = 30;
    };
    const auto bodyReply = [](int status, std::string body) {
        ScriptedReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    };
    ScriptedReply late = JsonReply(SuccessReply());
    late.delaySeconds = 2.0;
    const std::size_t deep = 100'000;
    const std::string deepReply = R"({"status":true,"reward_items":)" + std::string(deep, '[') +
                                  std::string(deep, ']') + "}";
    const std::string hugeReply =
        R"({"status":true,"pad":")" + std::string(5 * 1024 * 1024, 'x') + R"("})";
    const std::vector<Case> cases = {
        {"time-out", late, nullptr, 0.3},
        {"HTTP 500", JsonReply({{"status", true}, {"jwt", "x"}}, 500)},
        {"empty body", bodyReply(200, "")},
        {"not JSON", bodyReply(200, "<html>gateway</html>")},
        // One run without a separator, as a base64 blob or a minified page.
        {"HTTP 500 with a 40 KB body", bodyReply(500, std::string(40 * 1024, 'A'))},
        {"a reply nested 100,000 deep", bodyReply(200, deepReply),
         "API FAIL name=sync_data reply refused: JSON nested deeper than 64 levels"},
        {"a reply over 4 MB", bodyReply(200, hugeReply),
         "API FAIL name=sync_data reply refused: JSON larger than 4194304 bytes"},
    };
    AccountManager& account = BootSynced();
    const std::string token = account.userAccount.jwt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        account.syncTimeoutSeconds = c.timeoutSeconds;
        save().SaveFlips(3);
        fake_.Script("sync_data", {c.reply});
        const auto outcome = Send();
        WaitFor(outcome);
        EXPECT_EQ(outcome->fail, 1);
        EXPECT_FALSE(save().M_IsSENDFlips());
        EXPECT_EQ(account.userAccount.jwt, token);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        }
    }
}

TEST_F(SyncTest, FailureMessagesActOnlyWhereTheyMayAndWipeOnlyOnAnExactCode) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* banFlag;
        bool wiped;
    };
    const std::vector<Case> cases = {
        {"ban with an HTTP error", JsonReply({{"status", false}, {"message", "user is ban"}}, 403),
         "true", false},
        {"ban with HTTP 200", JsonReply({{"status", false}, {"message", "user is ban"}}), "false",
         false},
        {"other letter case",
         JsonReply({{"status", false}, {"message", "invalid credentials"}}, 403), "false", false},
        {"trailing blank", JsonReply({{"status", false}, {"message", "uniq id is invalid "}}, 403),
         "false", false},
        {"not a text",
         JsonReply({{"status", false}, {"message", {{"m", "Invalid credentials"}}}}, 403), "false",
         false},
        {"exact code", JsonReply({{"status", false}, {"message", "Invalid credentials"}}, 403),
         "false", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        BootSynced();
        save().SaveAccountData(account_->userAccount);
        fake_.Script("sync_data", {c.reply});
        const auto outcome = Send();
        WaitFor(outcome);
        EXPECT_EQ(outcome->fail, 1);
        EXPECT_EQ(DataManager::HasData(DataManager::USER_ACOUNT_SAVE_KEY), !c.wiped);
        EXPECT_EQ(engine().quitRequested() || engine().hasQuit(), c.wiped);
        if (!c.wiped) {
            EXPECT_EQ(DataManager::LoadStringData(DataManager::USER_BAN_STATUS_KEY, false, ""),
                      c.banFlag);
        }
    }
}

TEST_F(SyncTest, AWipeCodeFromAnotherHostThanTheConfiguredOneIsIgnored) {
    BootSynced();
    save().SaveAccountData(account_->userAccount);
    ScriptedReply wipe = JsonReply({{"status", false}, {"message", "uniq id is invalid"}}, 403);
    wipe.delaySeconds = 0.3;
    fake_.Script("sync_data", {wipe});
    const auto outcome = Send();
    // The host setting changes while the request is in flight.
    ASSERT_TRUE(
        test_support::RunFramesUntil(engine(), [&] { return !backend_.Requests().empty(); }));
    engine::Settings::Current().Set("backend.host", "https://127.0.0.1:1");
    WaitFor(outcome);
    EXPECT_TRUE(DataManager::HasData(DataManager::USER_ACOUNT_SAVE_KEY));
    EXPECT_FALSE(engine().quitRequested());
}

}  // namespace
