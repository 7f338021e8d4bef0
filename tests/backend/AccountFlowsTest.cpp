// Sign-in, verification and recovery against the local backend: linking an e-mail and a phone
// with codes, recovering an older account, logging out, the name and plate, gender and birth
// year, and how every reply of these flows is handled.
#include <gmock/gmock.h>

#include <chrono>

#include "app/GameSetup.h"
#include "backend/PlayerHistoryLog.h"
#include "backend/PlayerHistoryReporter.h"
#include "core/SceneLoader.h"
#include "menus/AllertUI.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using test_support::FormNames;
using test_support::FormValue;
using test_support::JsonReply;
using test_support::ScriptedReply;
using ::testing::ElementsAre;
using ::testing::Optional;
using namespace std::chrono_literals;

/// How often each action of one flow ran.
struct Calls {
    int ok = 0;
    int fail = 0;
    int Total() const { return ok + fail; }
};

// Plays the account manager's flows directly, without popups, against a fake backend that either
// simulates a server or answers with scripted replies. A test calls NewPlayer first, which boots
// and syncs once so the player has a server account, and then passes each flow to Run, which
// counts the ok and fail actions. Scripted replies are queued by request name just before the flow
// that should receive them. The results are read from three places: the form that was sent, the
// toast, and the saved account.
class AccountFlowsTest : public BackendTest {
protected:
    // A time-out of one second keeps the stalled cases short. A scripted delay has to be longer
    // than this to count as stalled.
    AccountFlowsTest() { engine::Settings::Current().Set("backend.action_timeout_seconds", 1.0); }

    /// A player whose server account the simulated backend made on the first run.
    AccountManager& NewPlayer() {
        // The simulated server's clock stands still at kNow.
        server = &fake_.Simulate([] { return kNow; });
        AccountManager& account = Boot();
        ShowToasts();
        // Waits for the first sync to end, because the server account is made during it. Without
        // the wait, user_id() would not yet be the id the tests compare with.
        WaitFor(Send());
        return account;
    }
    /// Runs a flow until one of its actions ran, then a little longer to show only one did.
    std::shared_ptr<Calls> Run(const std::function<void(AccountManager::Action,
                                                        AccountManager::Action)>& start) {
        // The counters are shared with both callbacks, so an action that runs after this method
        // has returned still writes to living memory.
        auto calls = std::make_shared<Calls>();
        start([calls] { ++calls->ok; }, [calls] { ++calls->fail; });
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // If neither action runs, the total stays 0 and the check below fails as well.
        EXPECT_TRUE(test_support::RunFramesUntil(engine(), [&] { return calls->Total() > 0; }));
        // Stopping at the first action would miss a flow that runs both ok and fail, or one of
        // them twice. The extra frames give a second action time to show up in the total.
        engine().AdvanceFrames(5);
        EXPECT_EQ(calls->Total(), 1);
        return calls;
    }
    static std::vector<std::string> ActionFields(const test_support::NameValues& form) {
        // Keeps the names from "request_name" to the end, in sending order, and drops the fields
        // in front of it. A form without that name gives an empty list, which then fails the
        // ElementsAre checks.
        const std::vector<std::string> names = FormNames(form);
        return {std::find(names.begin(), names.end(), "request_name"), names.end()};
    }

    // Not owned here. It is null until NewPlayer has run.
    test_support::SimulatedGameBackend* server = nullptr;
};

TEST_F(AccountFlowsTest, APlayerLinksAnEmailWithTheMailedCode) {
    AccountManager& account = NewPlayer();
    const int id = account.user_id();
    root().Flips = 9;
    save().SaveFlips(9);  // unsent: goes with the code check
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SendEmailToSendVerifyCode("sara@example.ir", ok, fail);
              })->ok,
              1);
    EXPECT_THAT(ActionFields(fake_.FormsOf("login_email_account").back()),
                ElementsAre("request_name", "user_id", "user_pas", "user_email"));
    const auto code = server->LastCode("sara@example.ir");
    // The code is an optional that is dereferenced below, so a missing mail has to end the test
    // here.
    ASSERT_TRUE(code);
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SubmitEmailVerifyCode("sara@example.ir", *code, ok, fail);
              })->ok,
              1);
    const auto check = fake_.FormsOf("check_login_verify_code_email").back();
    // The unsent flips travelled in the same form as the code, ahead of the action's own fields.
    EXPECT_THAT(FormValue(check, "flips"), Optional(std::string("9")));
    EXPECT_THAT(ActionFields(check), ElementsAre("request_name", "user_id", "user_pas",
                                                 "user_email", "user_verify_code"));
    EXPECT_EQ(Toast(), "حساب شما روی ایمیل sara@example.ir با موفقیت ذخیره شد!");
    EXPECT_EQ(save().LoadUserAccount().email, "sara@example.ir");
    EXPECT_EQ(account.CheckIsSetEmail(), "sara@example.ir");
    // The accepted check also marks the flips as sent, so they need no sync of their own.
    EXPECT_TRUE(save().M_IsSENDFlips());
    EXPECT_EQ(server->Account(id)["email"], "sara@example.ir");
}

TEST_F(AccountFlowsTest, APhoneNumberAndCodeTypedInPersianDigitsGoAndAreKeptInAscii) {
    AccountManager& account = NewPlayer();
    Run([&](auto ok, auto fail) { account.SendSmsForSendVerifyCode("۰۹۱۲۰۰۰۱۱۲۲", ok, fail); });
    // The number is converted before it is sent. The simulated server therefore knows it in ASCII,
    // which is why the code is looked up under the ASCII form below.
    EXPECT_THAT(FormValue(fake_.FormsOf("login_phone_number").back(), "phone_number"),
                Optional(std::string("09120001122")));
    std::string code = *server->LastCode("09120001122");
    std::string persian;
    // Each Persian digit takes two bytes in UTF-8, so digit d starts at byte 2d of the string: '3'
    // takes the bytes 6 and 7, which are "۳". This works as long as the code holds nothing but the
    // digits 0 to 9.
    for (const char digit : code) persian += std::string("۰۱۲۳۴۵۶۷۸۹").substr((digit - '0') * 2, 2);
    const auto calls = Run([&](auto ok, auto fail) {
        account.SubmiPhoneNumberVerifyCode("۰۹۱۲۰۰۰۱۱۲۲", persian, ok, fail);
    });
    EXPECT_EQ(calls->ok, 1);
    // The server compares codes as text, so the Persian digits must have become the ASCII code it
    // sent out.
    EXPECT_THAT(FormValue(fake_.FormsOf("check_login_verify_code_phone").back(),
                          "user_verify_code"),
                Optional(code));
    EXPECT_EQ(account.ChechIsSetPhoneNumber(), "09120001122");
    EXPECT_EQ(Toast(), "حساب شما روی شماره 09120001122 با موفقیت ذخیره شد!");
}

TEST_F(AccountFlowsTest, CodeRequestRepliesEndInTheirToastAndTheRightAction) {
    AccountManager& account = NewPlayer();
    ScriptedReply stalled = JsonReply({{"status", true}});
    // Three seconds outlast the fixture's one-second time-out, so the flow ends in fail although
    // the reply itself says success.
    stalled.delaySeconds = 3.0;
    const auto failure = [](const char* message) {
        return JsonReply({{"status", false}, {"message", message}});
    };
    // The phone flag picks the flow, and an empty toast means that the flow writes none. The two
    // flows differ on the same reply: "Wait to create new code" gives a toast for the phone and
    // none for the e-mail, while a failed sending names the mobile number in one and the e-mail
    // address in the other.
    struct Case {
        const char* name;
        bool phone;
        ScriptedReply reply;
        bool ok;
        std::string toast;
    } const cases[] = {
        {"phone wait", true, failure("Wait to create new code"), false, "دقایقی بعد دوباره تلاش کنید!"},
        {"e-mail wait", false, failure("Wait to create new code"), false, ""},
        {"cannot send", false, failure("can not send code"), false, "خطای ناشناس! به پشتیبانی پیام بدین"},
        {"server error", false, JsonReply({{"status", false}}, 500), false,
         "خطا در ارسال کد! آدرس ایمیل را بررسی کنید"},
        {"time-out", true, stalled, false, "خطا در ارسال کد! شماره موبایل را بررسی کنید"},
        {"malformed", false, test_support::TextReply(200, "{not json"), false, ""},
        {"no status", true, JsonReply({{"message", "ok"}}), false, ""},
        {"maintenance", false, JsonReply({{"en", "eMAINT503"}}, 503), false, ""},
        {"accepted", true, JsonReply({{"status", true}}), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, because the label keeps its last text. Otherwise a case that
        // expects no toast would read the one left by the case before it.
        AllertUI::instance->_allertMessageTxt->SetText("");
        // The reply has to be queued under the request that the chosen flow sends, so this choice
        // and the one inside the callback must agree.
        fake_.Script(c.phone ? "login_phone_number" : "login_email_account", {c.reply});
        const auto calls = Run([&](auto ok, auto fail) {
            if (c.phone)
                account.SendSmsForSendVerifyCode("09120001122", ok, fail);
            else
                account.SendEmailToSendVerifyCode("a@b.ir", ok, fail);
        });
        EXPECT_EQ(calls->ok, c.ok ? 1 : 0);
        EXPECT_EQ(AllertUI::instance->_allertMessageTxt->text(), c.toast);
    }
}

TEST_F(AccountFlowsTest, CodeCheckRepliesEndInTheirToastAndTheRightAction) {
    AccountManager& account = NewPlayer();
    const auto failure = [](const char* message) {
        return JsonReply({{"status", false}, {"message", message}});
    };
    // Unknown messages, an empty body with status 200 and a server error all end in the same
    // general toast. The last row shows that a true status is enough for ok, even when its message
    // is unknown.
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool ok;
        std::string toast;
    } const cases[] = {
        {"invalid", failure("Invalid code credentials"), false, "کد ارسال شده معتبر نیست!"},
        {"expired", failure("expire code"), false,
         "زمان ارسال کد به پایان رسیده. لطفا دوباره امتحان کنید."},
        {"other", failure("nope"), false, "اتصال برقرار نشد! با پشتیبانی تماس بگیرید"},
        {"empty body", test_support::TextReply(200, ""), false, "اتصال برقرار نشد! با پشتیبانی تماس بگیرید"},
        {"server error", test_support::TextReply(502, ""), false,
         "اتصال برقرار نشد! با پشتیبانی تماس بگیرید"},
        {"accepted, unknown message", JsonReply({{"status", true}, {"message", "hm"}}), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllertUI::instance->_allertMessageTxt->SetText("");
        fake_.Script("check_login_verify_code_email", {c.reply});
        const auto calls = Run([&](auto ok, auto fail) {
            account.SubmitEmailVerifyCode("a@b.ir", "12345", ok, fail);
        });
        EXPECT_EQ(calls->ok, c.ok ? 1 : 0);
        EXPECT_EQ(AllertUI::instance->_allertMessageTxt->text(), c.toast);
        // Holds for the accepted case too: with an unknown message ok runs, but no e-mail is
        // linked. Ok alone is therefore no proof of a link.
        EXPECT_EQ(account.CheckIsSetEmail(), "");
    }
}

TEST_F(AccountFlowsTest, AContactOfAnotherAccountOffersItUnlessThisOneIsLinkedAlready) {
    AccountManager& account = NewPlayer();
    // The three numbers are the older account's coins, gems and switches, which the offer and the
    // recovery tests read back.
    const int older = server->AddAccount("old@example.ir", "", 4321, 77, 5);
    Run([&](auto ok, auto fail) { account.SendEmailToSendVerifyCode("old@example.ir", ok, fail); });
    const std::string code = *server->LastCode("old@example.ir");
    // Ok runs although nothing was linked. A caller tells the two outcomes apart by looking at
    // recoveryAccountData, which is filled when the contact belongs to another account.
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SubmitEmailVerifyCode("old@example.ir", code, ok, fail);
              })->ok,
              1);
    // The lines below read through the optional, so an absent offer must stop the test.
    ASSERT_TRUE(account.recoveryAccountData);
    EXPECT_EQ(account.recoveryAccountData->userID, older);
    EXPECT_EQ(account.recoveryAccountData->coins, 4321);
    EXPECT_EQ(account.recoveryAccountData->switchs, 5);
    EXPECT_EQ(account.recoveryAccountData->email, "old@example.ir");
    EXPECT_EQ(account.CheckIsSetEmail(), "");  // not linked: it belongs to the other account

    // A player already linked to a phone must log out first: no offer, and ok still runs.
    account.recoveryAccountData.reset();
    // Set in memory alone, without a server flow. That is enough to make this player count as
    // linked.
    account.userAccount.phoneNumber = "09120001122";
    // Asks for a fresh code, and the check below uses that one instead of the code already spent.
    Run([&](auto ok, auto fail) { account.SendEmailToSendVerifyCode("old@example.ir", ok, fail); });
    const std::string second = *server->LastCode("old@example.ir");
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SubmitEmailVerifyCode("old@example.ir", second, ok, fail);
              })->ok,
              1);
    EXPECT_FALSE(account.recoveryAccountData);
}

TEST_F(AccountFlowsTest, LogoutAndRecoveryRepliesThatChangeNothingEndTheWaitWithFail) {
    AccountManager& account = NewPlayer();
    const int id = account.user_id();
    // Gives the local save something to lose, so that the loop can show a failed logout leaves it
    // alone.
    save().SaveFlips(3);
    // Five ways a logout can go wrong. Replies that cannot be understood and the maintenance
    // answer end silently; a refusal and a server error each have their own toast.
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string toast;
    } const logouts[] = {
        {"no status", JsonReply({{"message", "hm"}}), ""},
        {"malformed", test_support::TextReply(200, "oops"), ""},
        {"refused", JsonReply({{"status", false}, {"message", "x"}}),
         "خطای ناشناس با پشتیبانی تماس یگیرید ()کد خطا : 2145!"},
        {"server error", test_support::TextReply(500, ""), "اتصال برقرار نشد! بعدا، دوباره تلاش کنید"},
        {"maintenance", JsonReply({{"en", "eMAINT503"}}, 503), ""},
    };
    for (const Case& c : logouts) {
        SCOPED_TRACE(c.name);
        AllertUI::instance->_allertMessageTxt->SetText("");
        // Logging out is sent as a "sync_data" request, so the reply is queued under that name and
        // not under one of its own.
        fake_.Script("sync_data", {c.reply});
        EXPECT_EQ(Run([&](auto ok, auto fail) { account.ExitFromAccount(ok, fail); })->fail, 1);
        EXPECT_EQ(AllertUI::instance->_allertMessageTxt->text(), c.toast);
        // The save is read again instead of the manager's copy, so this checks what a later start
        // of the game would find.
        EXPECT_EQ(save().LoadUserAccount().userID, id);  // nothing local changed
        EXPECT_EQ(save().LoadFlips(), 3);
    }
    const auto logout = fake_.FormsOf("sync_data").back();
    // The simulated server's password for an account is "pass-" followed by its id, so account 12
    // would send "pass-12".
    EXPECT_THAT(FormValue(logout, "user_pas"), Optional(std::string("pass-" + std::to_string(id))));
    // The form fields must not carry an Authorization entry.
    EXPECT_FALSE(FormValue(logout, "Authorization"));

    // Recovery without an offer fails at once; a success without its message fails too.
    EXPECT_EQ(Run([&](auto ok, auto fail) { account.ConfirmRecoverAccount(ok, fail); })->fail, 1);
    // An offer made by hand replaces the whole e-mail flow. Its id does not have to exist on the
    // simulated server, because the replies below are scripted.
    RecoveryAccountData offer;
    offer.userID = 55;
    offer.userRecoveryPas = "rp";
    account.recoveryAccountData = offer;
    // The first two replies have a true status and still have to fail: recovery also wants its own
    // success message, since acting on a doubtful answer would replace the player's account.
    const ScriptedReply recoveryReplies[] = {
        JsonReply({{"status", true}}), JsonReply({{"status", true}, {"message", "other"}}),
        JsonReply({{"status", false}, {"message", "can not send code"}})};
    for (const ScriptedReply& reply : recoveryReplies) {
        fake_.Script("confirm_recover_account", {reply});
        EXPECT_EQ(Run([&](auto ok, auto fail) { account.ConfirmRecoverAccount(ok, fail); })->fail,
                  1);
        // After each failure the saved account is still the player's own and not the offered 55.
        EXPECT_EQ(save().LoadUserAccount().userID, id);
    }
    EXPECT_EQ(Toast(), "خطا در ارسال کد! لطفا آدرس ایمیل را بررسی کنید");
    EXPECT_THAT(ActionFields(fake_.FormsOf("confirm_recover_account").back()),
                ElementsAre("request_name", "user_id", "user_recover_pas"));
}

TEST_F(AccountFlowsTest, NameAndPlateTakeTheServersProfileAndAStalledRequestTimesOut) {
    AccountManager& account = NewPlayer();
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SetUserNameAndPlate("سارا", "۱۲ب۳۴", ok, fail);
              })->ok,
              1);
    // The simulated server sends a profile back, and the name in it is what the save now holds.
    EXPECT_EQ(save().LoadUserAccount().name, "سارا");
    EXPECT_THAT(ActionFields(fake_.FormsOf("set_user_name_and_plate").back()),
                ElementsAre("request_name", "new_name", "new_plate_code", "user_id", "user_pas"));

    // A success that lacks the "user" object, which makes the manager fall back on the values it
    // sent.
    fake_.Script("set_user_name_and_plate", {JsonReply({{"status", true}})});
    Run([&](auto ok, auto fail) { account.SetUserNameAndPlate("Ali", "77", ok, fail); });
    EXPECT_EQ(save().LoadUserAccount().name, "Ali");  // no "user": the sent values

    fake_.Script("set_user_name_and_plate",
                 {JsonReply({{"status", false}, {"message", "نام تکراری است"}})});
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SetUserNameAndPlate("Bob", "1", ok, fail);
              })->fail,
              1);
    // The server's own message is shown word for word, unlike in the code flows, which match it
    // against known texts.
    EXPECT_EQ(Toast(), "نام تکراری است");

    // Name and plate have a time-out setting of their own, so the one set in the constructor does
    // not govern this request. The four-second delay below outlasts it.
    engine::Settings::Current().Set("backend.name_plate_timeout_seconds", 1.0);
    ScriptedReply stalled = JsonReply({{"status", true}});
    stalled.delaySeconds = 4.0;
    fake_.Script("set_user_name_and_plate", {stalled});
    EXPECT_EQ(Run([&](auto ok, auto fail) {
                  account.SetUserNameAndPlate("Bob", "1", ok, fail);
              })->fail,
              1);
    EXPECT_EQ(Toast(), "خطا در ارتباط با سرور");
    // Still the name from the second rename: neither the refusal nor the time-out wrote "Bob".
    EXPECT_EQ(save().LoadUserAccount().name, "Ali");
}

TEST_F(AccountFlowsTest, GenderAndBirthYearAreKeptAndGoWithEveryLaterRequest) {
    AccountManager& account = NewPlayer();
    account.SetUserGenderAndBirthday("F", 1375);
    EXPECT_EQ(save().LoadUserAccount().gender, "F");
    EXPECT_EQ(save().LoadUserAccount().birthday, 1375);
    // The setter has saved both values already; this sync shows that they go along with a request
    // that is not about them.
    WaitFor(Send());
    const auto form = fake_.FormsOf("sync_data").back();
    EXPECT_THAT(FormValue(form, "gender"), Optional(std::string("F")));
    EXPECT_THAT(FormValue(form, "birthday"), Optional(std::string("1375")));
    // The save and the form hold the short "F", while the account information for display spells
    // it out.
    EXPECT_EQ(account.userAccountInfo().gender, "Female");
}

TEST_F(AccountFlowsTest, AnEmptyContactShowsAsADashLikeAMissingOne) {
    AccountManager& account = NewPlayer();
    account.userAccount.email = "";
    account.userAccount.phoneNumber = "";
    // The empty strings go through the save and back, so the dashes are checked on what a later
    // start would load and not just on values set in memory.
    save().SaveAccountData(account.userAccount);
    account.userAccount = save().LoadUserAccount();
    EXPECT_EQ(account.userAccountInfo().email, "-");
    EXPECT_EQ(account.userAccountInfo().phoneNumber, "-");
}

TEST_F(AccountFlowsTest, TheStoreButtonCreatesAMissingAccountOnlyAndAlwaysEndsItsLoadingBox) {
    AccountManager& account = NewPlayer();
    // The number of requests so far. With an account present the button must leave it unchanged,
    // even after a few frames.
    const std::size_t forms = fake_.Forms().size();
    account.ConnectToBazar();
    engine().AdvanceFrames(5);
    EXPECT_EQ(fake_.Forms().size(), forms);
    EXPECT_FALSE(AllertUI::instance->isShowingMiniLoading());

    // A default account has no server id, which is the state in which the button has work to do.
    account.userAccount = UserAccount{};
    account.ConnectToBazar();
    // The loading box has to be up in the same call, before a frame has passed.
    EXPECT_TRUE(AllertUI::instance->isShowingMiniLoading());
    // The first toast marks the end of the attempt, so the box can be checked right after it.
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return !Toast().empty(); }));
    // The account has been created by now, yet the toast asks the player to try once more, as this
    // tap was spent on creating it.
    EXPECT_EQ(Toast(), "لطفا یک بار دیگر تلاش نمایید");
    EXPECT_FALSE(AllertUI::instance->isShowingMiniLoading());
    EXPECT_NE(account.user_id(), UserAccount::NoServerAccountId);
}

/// The whole game over the simulated backend, booted the way a player starts it.
class AccountGameTest : public BackendTest {
protected:
    // A failed ASSERT leaves just this function, so the calling test would run on; its own waits
    // then fail too.
    void Launch() {
        server = &LaunchGame();
        ASSERT_TRUE(Booted());
    }
    /// The boot has finished its sync and shows its first scene.
    bool Booted() {
        // Runs during restarts as well, when the instances may be null, so both are tested before
        // anything is read through them. A hidden loading canvas is not enough by itself: the
        // scene must also have moved on from "Boot".
        return test_support::RunFramesUntil(engine(), [&] {
            return SceneLoader::Instance && GameManager::Instance &&
                   !SceneLoader::Instance->_canvasLoading->activeInHierarchy() &&
                   engine().activeScene().name() != "Boot";
        });
    }
    // Read from Instance at each call and never kept, because recovery and logout start the game
    // again and a stored reference could outlive its manager.
    AccountManager& Account() { return *AccountManager::Instance; }

    test_support::SimulatedGameBackend* server = nullptr;
};

TEST_F(AccountGameTest, RecoveryRestartsTheGameInPlaceIntoTheOlderAccountWithItsProgress) {
    Launch();
    const int older = server->AddAccount("old@example.ir", "", 4321, 77, 5);
    // The counters run on through all the flows of this test: 1 after the code request, 2 after
    // the check. They are captured by reference, which holds because they live until the test
    // ends.
    int ok = 0, fail = 0;
    Account().SendEmailToSendVerifyCode("old@example.ir", [&] { ++ok; }, [&] { ++fail; });
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return ok + fail == 1; }));
    Account().SubmitEmailVerifyCode("old@example.ir", *server->LastCode("old@example.ir"),
                                    [&] { ++ok; }, [&] { ++fail; });
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return ok + fail == 2; }));
    ASSERT_EQ(ok, 2);
    Account().ConfirmRecoverAccount([&] { ++ok; }, [&] { ++fail; });
    // Waits for the new user id, since a successful recovery calls neither action and waiting for
    // the counters would never end.
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        return AccountManager::Instance && AccountManager::Instance->user_id() == older;
    }));
    // The id changes before the restarted game is ready, so the coins and gems are read after this
    // second wait.
    ASSERT_TRUE(Booted());
    EXPECT_EQ(ok + fail, 2);  // the restart replaced the popup: no action ran
    EXPECT_EQ(GameManager::Instance->Coins, 4321);
    EXPECT_EQ(GameManager::Instance->Gems, 77);
    EXPECT_EQ(Account().CheckIsSetEmail(), "old@example.ir");
    EXPECT_EQ(save().LoadMissionSwitchs(), 5);
    // Everything restored was the server's already: the boot sync sent none of it.
    const auto sync = fake_.FormsOf("sync_data").back();
    // Restored values have to be saved as already sent. Otherwise the first sync would upload 4321
    // coins as if the player had just earned them.
    EXPECT_FALSE(FormValue(sync, "coins"));
    EXPECT_EQ(server->Account(older)["coins"], "4321");
}

TEST_F(AccountGameTest, LoggingOutStartsANewPlayerAndTheOldAccountsHistoryNeverGoesUp) {
    Launch();
    const int first = Account().user_id();
    // Earning coins puts one event into the history queue, the one that must not outlive the
    // logout.
    GameManager::Instance->AddCoin(15, "Road", "pickup");
    // The next line reads the first entry, so an empty queue has to stop the test here.
    ASSERT_EQ(PlayerHistory::Infrastructure::PlayerHistoryReporter::Instance().Queue().size(), 1u);
    const std::string leftBehind =
        PlayerHistory::Infrastructure::PlayerHistoryReporter::Instance().Queue()[0].EventId();
    int ok = 0, fail = 0;
    Account().ExitFromAccount([&] { ++ok; }, [&] { ++fail; });
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return ok + fail > 0; }));
    EXPECT_EQ(ok, 1);
    ASSERT_TRUE(Booted());
    EXPECT_NE(Account().user_id(), first);  // a new server account for the new player
    // The new player's own starting coins; neither the old balance nor the 15 just earned came
    // along.
    EXPECT_EQ(GameManager::Instance->Coins, 500);
    // Gives the reporter 130 seconds to send what it holds. The loop below would also pass with
    // nothing received, so the last check is needed to show that the old event is not still
    // waiting in the queue.
    engine().Advance(130.0);
    for (const auto& record : server->HistoryReceived()) EXPECT_NE(record["event_id"], leftBehind);
    EXPECT_TRUE(PlayerHistory::Infrastructure::PlayerHistoryReporter::Instance().Queue().empty());
}

}  // namespace
