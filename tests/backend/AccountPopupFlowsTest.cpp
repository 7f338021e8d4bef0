// The account and settings popups played through the main menu against the local backend:
// linking an e-mail and a phone with their codes from the settings, the code's countdown,
// recovering an older account, renaming for gems and the gender form; with the refusals,
// time-outs and late replies on the way.
#include <gmock/gmock.h>

#include "core/DataManager.h"
#include "core/SceneLoader.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "engine/core/Settings.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NetworkReachability.h"
#include "menus/GenderFormPopup.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/RecoverAccountPopupMenu.h"
#include "menus/SetEmailPopup.h"
#include "menus/SetNameAndPlateCodePopupMenu.h"
#include "menus/SetPhoneNumberPopup.h"
#include "menus/SettingPopupMenu.h"
#include "menus/UIPopupManager.h"
#include "menus/home/Plate.h"
#include "menus/home/UIHomeMenu.h"
#include "menus/tutorial/TutorialSystem.h"
#include "tests/backend/BackendTestFixture.h"
#include "tests/support/FirstTimeWindows.h"
#include "tests/support/Typing.h"

namespace {

using test_support::ScriptedReply;
using test_support::TapCentre;
using test_support::TypeInto;

// Plays the account popups as a player does, with taps and typing in the running main menu, while
// the simulated backend answers. Most tests begin with Home; those that need an older account on
// the server call Launch themselves, add it, and then take the same steps to the menu.
// OpenSettings and SendEmailCode lead to the point where a code can be typed, Showing finds the
// popup in front, and Eventually runs frames until a reply has had its effect. Popups and their
// state survive being closed in some cases, so the helpers allow for one that is already open.
class AccountPopupFlowsTest : public backend_tests::GameMenuTest {
protected:
    AccountPopupFlowsTest() {
        // Longer than the one-second delay of the late replies in these tests, so those arrive as
        // real answers and do not turn into time-outs.
        engine::Settings::Current().Set("backend.action_timeout_seconds", 2.0);
        auto links = std::make_unique<engine::platform::RecordingLinkOpener>();
        // The plain pointer has to be taken before the move below, which hands the recorder over
        // to the services. The local variable hides the member of the same name, hence this->.
        this->links = links.get();
        engine::platform::Services::SetLinks(std::move(links));
    }

    /// A player back in the main menu after the first lesson level, past the menu's own
    /// first-time lessons.
    void Home() {
        Launch();
        // Marked before the menu opens; done later, the menu's first-time windows could already be
        // in the way of the taps.
        test_support::MarkFirstTimeWindowsSeen();
        GoHome();
        ReadTheStory();
    }
    /// The first mission's story, which the main menu tells first, read to its end.
    void ReadTheStory() {
        // At most 40 rounds, so a window that never closes ends in the failed check below and not
        // in an endless loop.
        for (int page = 0; page < 40 && !UIManager::Instance->showingWindows().empty(); ++page) {
            // The story's instance may not exist yet in the first rounds; time then simply moves
            // on until it does.
            if (StoryHandlerMainMenu::Instance)
                TapCentre(engine(), *StoryHandlerMainMenu::Instance->_backgroundBtnDialog);
            engine().Advance(1.0);
        }
        ASSERT_TRUE(UIManager::Instance->showingWindows().empty());
    }
    /// The popup of this kind that shows, or null.
    template <typename Popup>
    Popup* Showing() {
        // A popup that is closing can still be active in the scene, so one that is hiding does not
        // count as showing.
        for (Popup* popup : engine().FindObjectsOfType<Popup>())
            if (popup->gameObject().activeInHierarchy() && !popup->isHiding()) return popup;
        return nullptr;
    }
    void Tap(const engine::Component& element) {
        TapCentre(engine(), element);
        // Half a second for the popup that the tap opens or closes. Tests that must act while a
        // request is still out call TapCentre directly and skip this pause.
        engine().Advance(0.5);
    }
    bool Eventually(const std::function<bool()>& done) {
        return test_support::RunFramesUntil(engine(), done);
    }
    SettingPopupMenu& OpenSettings() {
        Tap(*UIHomeMenu::instance->_settingBtn);
        SettingPopupMenu* settings = Showing<SettingPopupMenu>();
        // Throws because a function returning a reference cannot use ASSERT; GoogleTest reports
        // the exception as a failure and ends the test.
        if (!settings) throw std::runtime_error("the settings did not open");
        return *settings;
    }
    /// Typed into the field from empty, after the popup's own texts are gone.
    void Type(engine::ui::InputField& field, std::string_view text) {
        test_support::EraseField(engine(), field);
        TypeInto(engine(), field, text);
    }
    engine::platform::ManualDeviceClock& Clock() {
        // The cast to a reference throws if the services hold another kind of clock, so a wrong
        // setup shows at once.
        return dynamic_cast<engine::platform::ManualDeviceClock&>(
            engine::platform::Services::DeviceClock());
    }
    /// The e-mail popup from the settings, its code sent to `address`.
    SetEmailPopup& SendEmailCode(SettingPopupMenu& settings, const std::string& address) {
        Tap(*settings._settingPopup_ConnectToEmailBtn_Btn);
        SetEmailPopup* email = Showing<SetEmailPopup>();
        if (!email) throw std::runtime_error("the e-mail popup did not open");
        // Shown again, it is where the player left it.
        if (email->_setVerifyCodeEmailPart->activeSelf()) Tap(*email->_changeEmailverifyCode);
        // The spaces around the address are there on purpose: every test that comes this way also
        // checks that they are trimmed before the address is used.
        Type(*email->_setEmail_Input, "  " + address + " ");
        Tap(*email->_sendCodeBtn);
        // The popup turns to the code part once the server has accepted the request, so a code can
        // be looked up as soon as this returns.
        EXPECT_TRUE(Eventually([&] { return email->_setVerifyCodeEmailPart->activeSelf(); }));
        return *email;
    }
    /// The shown dialog's title, or empty.
    std::string DialogTitle() {
        auto* dialog = Showing<MiniDialogPopupMenu>();
        return dialog ? dialog->_miniDialog_Title_Txt->text() : std::string();
    }

    engine::platform::RecordingLinkOpener* links = nullptr;
};

TEST_F(AccountPopupFlowsTest, AnEmailIsLinkedFromTheSettingsWithItsMailedCode) {
    Home();
    SettingPopupMenu& settings = OpenSettings();
    // With nothing linked the settings show the hint to link an account and hide the logout
    // button; both turn round after the link below.
    EXPECT_TRUE(settings._settingPopup_GuideToSetAccount->activeSelf());
    EXPECT_FALSE(settings._settingPopup_ExitAccountBtn_Btn->gameObject().activeSelf());
    // A build for another store has no store row.
    EXPECT_FALSE(settings._settingPopup_ConnectToStoreBtn_Btn->gameObject().activeSelf());
    EXPECT_EQ(settings._settingPopup_userIDNumber_Txt->text(), "ID : " + std::to_string(UserId()));
    EXPECT_EQ(settings._settingPopup_versionNumber_Txt->text(), "v : 1.2.3");

    SetEmailPopup& email = SendEmailCode(settings, "player@example.ir");
    // The trimmed address, without the spaces typed around it.
    EXPECT_EQ(email._inputEmailTxt, "player@example.ir");
    const std::optional<std::string> code = server->LastCode("player@example.ir");
    ASSERT_TRUE(code);

    // A wrong code is refused and may be typed again.
    Type(*email._sendVerifyCode_Input, "00000");
    Tap(*email._confirmVerifyCodeBtn);
    ASSERT_TRUE(Eventually([&] { return Toast() == "کد ارسال شده معتبر نیست!"; }));
    EXPECT_TRUE(email._setVerifyCodeEmailPart->activeSelf());
    // The button is locked while a check is out. Tapping before it is free again would lose the
    // second try.
    ASSERT_TRUE(Eventually([&] { return email._confirmVerifyCodeBtn->interactable(); }));

    Type(*email._sendVerifyCode_Input, *code);
    Tap(*email._confirmVerifyCodeBtn);
    // A successful link closes the popup by switching it off. The object stays, which is why the
    // reference can still be read at the end of the test.
    ASSERT_TRUE(Eventually([&] { return !email.gameObject().activeSelf(); }));
    EXPECT_EQ(AccountManager::Instance->CheckIsSetEmail(), "player@example.ir");
    EXPECT_EQ(server->Account(UserId())["email"], "player@example.ir");
    EXPECT_EQ(Toast(), "حساب شما روی ایمیل player@example.ir با موفقیت ذخیره شد!");
    // The settings, still open, show the link.
    EXPECT_EQ(settings._settingPopup_ConnectToEmailBtn_Txt->text(), "player@example.ir");
    EXPECT_EQ(settings._settingPopup_ConnectToEmailBtn_Txt->color(),
              SettingPopupMenu::kJustLinkedColour);
    EXPECT_TRUE(settings._settingPopup_ExitAccountBtn_Btn->gameObject().activeSelf());
    EXPECT_FALSE(settings._settingPopup_GuideToSetAccount->activeSelf());
    // On a linked row the tap answers with a toast naming the address and does not open the popup
    // again.
    Tap(*settings._settingPopup_ConnectToEmailBtn_Btn);
    EXPECT_EQ(Toast(), "شما به حساب ایمیل : player@example.ir متصل شده اید");
    EXPECT_FALSE(email.gameObject().activeSelf());
}

TEST_F(AccountPopupFlowsTest, APhoneTypedInPersianDigitsIsLinkedAndAWrongNumberSendsNothing) {
    Home();
    SettingPopupMenu& settings = OpenSettings();
    Tap(*settings._settingPopup_ConnectToPhoneNumberBtn_Btn);
    SetPhoneNumberPopup* phone = Showing<SetPhoneNumberPopup>();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->_title->text(), "اتصال به پیامک");
    EXPECT_TRUE(phone->__closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(phone->_rewardMoneyPattern->activeSelf());

    // The leading zero is missing, so the popup itself turns the number down and no form reaches
    // the server.
    Type(*phone->_setPhoneNumber_Input, "9123456789");
    Tap(*phone->_sendCodeBtn);
    EXPECT_EQ(Toast(), "شماره معتبر نیست!");
    EXPECT_TRUE(fake_.FormsOf("login_phone_number").empty());

    // ASCII and Persian digits mixed. The popup repeats the number as it was typed, while the
    // request carries 09123456789, the form under which the code is looked up.
    Type(*phone->_setPhoneNumber_Input, "09۱۲۳۴۵۶۷۸۹");
    Tap(*phone->_sendCodeBtn);
    ASSERT_TRUE(Eventually([&] { return phone->_setVerifyCodeSmsPart->activeSelf(); }));
    EXPECT_EQ(phone->_infoSetVerifyCode_Txt->text(),
              "کدی که به شماره 09۱۲۳۴۵۶۷۸۹ ارسال شده را وارد کنید");
    const std::optional<std::string> code = server->LastCode("09123456789");
    ASSERT_TRUE(code);
    // The code too, typed on a Persian keyboard.
    std::string persian;
    // Two bytes for each Persian digit, so '7' takes the bytes 14 and 15 of the string.
    for (const char digit : *code) persian += std::string("۰۱۲۳۴۵۶۷۸۹").substr((digit - '0') * 2, 2);
    Type(*phone->_sendVerifyCode_Input, persian);
    Tap(*phone->_confirmVerifyCodeBtn);
    ASSERT_TRUE(Eventually([&] { return !phone->gameObject().activeSelf(); }));
    EXPECT_EQ(AccountManager::Instance->ChechIsSetPhoneNumber(), "09123456789");
    EXPECT_EQ(settings._settingPopup_ConnectToPhoneNumberBtn_Txt->text(), "09123456789");

    // Linked, the player may log out: the game starts again as a new player.
    const int linked = UserId();
    Tap(*settings._settingPopup_ExitAccountBtn_Btn);
    auto* dialog = Showing<MiniDialogPopupMenu>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_miniDialog_Title_Txt->text(), "خروج از حساب");
    Tap(*dialog->_miniDialog_ConfirmBtn_Btn);
    // Three states are waited out: no manager during the restart, the old id before it, and a new
    // player who has no server id yet. Testing just for a changed id would stop too early, in the
    // third.
    ASSERT_TRUE(Eventually([&] {
        return AccountManager::Instance && UserId() != linked &&
               UserId() != UserAccount::NoServerAccountId;
    }));
    EXPECT_EQ(AccountManager::Instance->ChechIsSetPhoneNumber(), "");
}

TEST_F(AccountPopupFlowsTest, TheCodeWindowRunsOnWhileHiddenAndEndsBackAtTheAddress) {
    Home();
    SettingPopupMenu& settings = OpenSettings();
    SetEmailPopup& email = SendEmailCode(settings, "player@example.ir");
    // The countdown follows the device clock, which moves by hand here, so the frames run so far
    // have not used up any of it. After 100 of its 300 seconds, 200 remain: 03:20.
    Clock().Advance(100);
    // The label is rewritten during a frame, so moving the clock alone would leave the old text.
    engine().AdvanceFrames(1);
    EXPECT_EQ(email._sendVerifyCodeTimer->text(), "03:20");

    // Closed and opened again, it is the same popup in the same part, its window still running.
    Tap(*email.__closeBtn);
    ASSERT_FALSE(email.gameObject().activeSelf());
    ASSERT_EQ(Showing<SettingPopupMenu>(), &settings);
    Tap(*settings._settingPopup_ConnectToEmailBtn_Btn);
    // The same object, not a new one: a fresh popup would start at the address and lose the
    // running window.
    ASSERT_EQ(Showing<SetEmailPopup>(), &email);
    EXPECT_TRUE(email._setVerifyCodeEmailPart->activeSelf());
    // Now 250 seconds have passed, counted across the time the popup was closed, which leaves 50.
    Clock().Advance(150);
    engine().AdvanceFrames(1);
    EXPECT_EQ(email._sendVerifyCodeTimer->text(), "00:50");

    // The full 300 seconds. At zero the popup goes back to the address part by itself, so that a
    // new code can be asked for.
    Clock().Advance(50);
    engine().AdvanceFrames(1);
    EXPECT_EQ(email._sendVerifyCodeTimer->text(), "00:00");
    EXPECT_TRUE(email._setEmailPart->activeSelf());
    EXPECT_FALSE(email._setVerifyCodeEmailPart->activeSelf());
}

TEST_F(AccountPopupFlowsTest, AnAddressOfAnOlderAccountOffersItAndTheGameRestartsIntoIt) {
    Launch();
    // Added after Launch, which sets up the server, and before the address is typed; this is why
    // the test does not use Home.
    const int older = server->AddAccount("old@example.ir", "", 4321, 77, 5);
    test_support::MarkFirstTimeWindowsSeen();
    GoHome();
    ReadTheStory();
    SettingPopupMenu& settings = OpenSettings();
    SetEmailPopup& email = SendEmailCode(settings, "old@example.ir");
    Type(*email._sendVerifyCode_Input, *server->LastCode("old@example.ir"));
    Tap(*email._confirmVerifyCodeBtn);
    RecoverAccountPopupMenu* recovery = nullptr;
    // The assignment inside the condition keeps the popup that ended the wait, and a null pointer
    // counts as not yet.
    ASSERT_TRUE(Eventually([&] { return (recovery = Showing<RecoverAccountPopupMenu>()); }));
    // Lets the popup finish opening and the e-mail popup finish closing before either is checked
    // or tapped.
    engine().Advance(0.5);
    EXPECT_FALSE(email.gameObject().activeSelf());
    EXPECT_EQ(recovery->_userID_recoveryPart->text(), "ID : " + std::to_string(older));
    EXPECT_EQ(recovery->_missionSwitchs_recoveryPart->text(), "5");
    EXPECT_EQ(recovery->_coins_recoveryPart->text(), "4321");
    EXPECT_EQ(recovery->_gems_recoveryPart->text(), "77");
    Tap(*recovery->__backGround);  // beside the panel: nothing
    ASSERT_EQ(Showing<RecoverAccountPopupMenu>(), recovery);

    Tap(*recovery->_confirmRecoverBtn);
    // Two waits in this order: the id shows that the restart took the older account, and the
    // hidden loading canvas that the game behind it is ready to be read.
    ASSERT_TRUE(Eventually([&] { return AccountManager::Instance && UserId() == older; }));
    ASSERT_TRUE(Eventually([&] {
        return SceneLoader::Instance && !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
    }));
    EXPECT_EQ(GameManager::Instance->Coins, 4321);
    EXPECT_EQ(GameManager::Instance->Gems, 77);
    EXPECT_EQ(AccountManager::Instance->CheckIsSetEmail(), "old@example.ir");
}

TEST_F(AccountPopupFlowsTest, ARefusedRecoveryLeavesOnlyCancelAndALateOneFindsThePopupGone) {
    Launch();
    server->AddAccount("old@example.ir", "", 10, 10, 1);
    test_support::MarkFirstTimeWindowsSeen();
    GoHome();
    ReadTheStory();
    const int self = UserId();
    // Goes from the settings to a fresh offer. It serves twice, so it uses settings that are still
    // open from the first round, and it takes the newest code because each round has a new one
    // sent.
    const auto offer = [&] {
        SettingPopupMenu* settings = Showing<SettingPopupMenu>();
        SetEmailPopup& email = SendEmailCode(settings ? *settings : OpenSettings(), "old@example.ir");
        Type(*email._sendVerifyCode_Input, *server->LastCode("old@example.ir"));
        Tap(*email._confirmVerifyCodeBtn);
        RecoverAccountPopupMenu* recovery = nullptr;
        EXPECT_TRUE(Eventually([&] { return (recovery = Showing<RecoverAccountPopupMenu>()); }));
        engine().Advance(0.5);
        return recovery;
    };

    // Queued before the offer is made; it waits there until the confirm button sends its request.
    fake_.Script("confirm_recover_account", {test_support::JsonReply({{"status", false}})});
    RecoverAccountPopupMenu* recovery = offer();
    ASSERT_NE(recovery, nullptr);
    Tap(*recovery->_confirmRecoverBtn);
    ASSERT_TRUE(Eventually([&] { return Toast() == "ارتباط برقرار نشد! لطفا مدتی بعد تلاش نمایید"; }));
    // After a refusal the confirm button stays locked, so the same offer cannot be sent again and
    // cancelling is the way out.
    EXPECT_FALSE(recovery->_confirmRecoverBtn->interactable());
    Tap(*recovery->_cancelRecoverBtn);
    EXPECT_EQ(Showing<RecoverAccountPopupMenu>(), nullptr);

    // The answer comes after the player cancelled.
    ScriptedReply late = test_support::JsonReply({{"status", false}});
    // Due one second after the request. The cancel tap below takes half a second, so the popup is
    // gone before the answer, which still comes within the two-second time-out.
    late.delaySeconds = 1.0;
    fake_.Script("confirm_recover_account", {late});
    recovery = offer();
    ASSERT_NE(recovery, nullptr);
    // TapCentre without the pause of Tap, to leave as much time as possible before the answer.
    TapCentre(engine(), *recovery->_confirmRecoverBtn);
    Tap(*recovery->_cancelRecoverBtn);
    EXPECT_EQ(Showing<RecoverAccountPopupMenu>(), nullptr);
    ASSERT_TRUE(Eventually([&] { return Toast() == "ارتباط برقرار نشد! لطفا مدتی بعد تلاش نمایید"; }));
    // An answer that finds no popup must not touch the account.
    EXPECT_EQ(UserId(), self);
}

TEST_F(AccountPopupFlowsTest, ARenameFromThePlateCostsItsGemsOnlyOnceTheServerTookIt) {
    Home();
    // The balance before the rename; the later checks compare with it, so they do not depend on
    // what a new player starts with.
    const int gems = GameManager::Instance->Gems;
    Tap(*Plate::Instance);
    SetNameAndPlateCodePopupMenu* popup = Showing<SetNameAndPlateCodePopupMenu>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_title->text(), "ثبت نام و پلاک");
    EXPECT_EQ(popup->amount_gem_for_rename->text(), "10");
    EXPECT_EQ(popup->name_field->text(), "");  // a new player's "-" is not offered

    Type(*popup->name_field, "رهنورد");
    Type(*popup->plate_code_field, "۴۵");
    Tap(*popup->_submitBtn);
    // The popup closes when the server has accepted the name, so the gems are compared after the
    // answer and not after the tap.
    ASSERT_TRUE(Eventually([&] { return !Showing<SetNameAndPlateCodePopupMenu>(); }));
    EXPECT_EQ(GameManager::Instance->Gems, gems - 10);
    EXPECT_EQ(server->Account(UserId())["name"], "رهنورد");
    EXPECT_EQ(server->Account(UserId())["plate_code"], "۴۵");
    EXPECT_EQ(Plate::Instance->plateNameTxt->text(), "رهنورد");

    // Opened again, it offers the name and plate; a stalled server times out and costs nothing.
    engine::Settings::Current().Set("backend.name_plate_timeout_seconds", 1.0);
    ScriptedReply stalled = test_support::JsonReply({{"status", true}});
    // Four seconds against the one-second limit for names and plates set above: the request times
    // out before its success arrives.
    stalled.delaySeconds = 4.0;
    fake_.Script("set_user_name_and_plate", {stalled});
    engine().Advance(1.0);
    Tap(*Plate::Instance);
    popup = Showing<SetNameAndPlateCodePopupMenu>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name_field->text(), "رهنورد");
    EXPECT_EQ(popup->plate_code_field->text(), "۴۵");
    Type(*popup->name_field, "شبرو");
    Tap(*popup->_submitBtn);
    // Locked while the request is out, so a second tap cannot send, and pay for, the same rename
    // again.
    EXPECT_FALSE(popup->_submitBtn->interactable());
    // The button coming free again is the sign that the time-out was handled; the popup stays open
    // with the typed name for another try.
    ASSERT_TRUE(Eventually([&] { return popup->_submitBtn->interactable(); }));
    // Still one payment of 10 in all: the rename that timed out cost nothing.
    EXPECT_EQ(GameManager::Instance->Gems, gems - 10);
    EXPECT_EQ(popup->name_field->text(), "شبرو");
}

TEST_F(AccountPopupFlowsTest, ARenameAnsweredAfterThePopupClosedStillPaysAndOfflineSendsNothing) {
    Home();
    const int gems = GameManager::Instance->Gems;
    // The reply carries the full profile, whose name is what the plate shows at the end.
    ScriptedReply late = test_support::JsonReply(
        {{"status", true}, {"user", {{"name", "دیرکرد"}, {"plate_code", "12"}}}});
    late.delaySeconds = 1.0;
    fake_.Script("set_user_name_and_plate", {late});
    Tap(*Plate::Instance);
    SetNameAndPlateCodePopupMenu* popup = Showing<SetNameAndPlateCodePopupMenu>();
    ASSERT_NE(popup, nullptr);
    Type(*popup->name_field, "دیرکرد");
    Type(*popup->plate_code_field, "12");
    // No pause here, so the popup can be closed while the answer is still a second away.
    TapCentre(engine(), *popup->_submitBtn);
    Tap(*popup->__closeBtn);
    engine().Advance(0.5);
    // This popup is destroyed when it closes, unlike the e-mail popup, so the reply has no popup
    // object left to work on.
    EXPECT_EQ(engine().FindObjectOfType<SetNameAndPlateCodePopupMenu>(), nullptr);
    // The price is tied to the server's acceptance and not to the popup: a player who closes it
    // early gets the name and still pays the 10 gems.
    ASSERT_TRUE(Eventually([&] { return GameManager::Instance->Gems == gems - 10; }));
    EXPECT_EQ(Plate::Instance->plateNameTxt->text(), "دیرکرد");

    // The connection is cut after the late answer has arrived, so it affects just the next
    // attempt.
    dynamic_cast<engine::platform::FixedNetworkReachability&>(
        engine::platform::Services::Reachability())
        .SetReachable(false);
    // Counted beforehand, because the accepted rename above has already sent a form of this kind.
    const std::size_t sent = fake_.FormsOf("set_user_name_and_plate").size();
    Tap(*Plate::Instance);
    popup = Showing<SetNameAndPlateCodePopupMenu>();
    ASSERT_NE(popup, nullptr);
    // Nothing is typed, as the popup offers the current name and plate. Offline, the tap opens the
    // connection-error dialog in place of a request.
    Tap(*popup->_submitBtn);
    EXPECT_EQ(DialogTitle(), "خطا در اتصال");
    EXPECT_EQ(fake_.FormsOf("set_user_name_and_plate").size(), sent);
}

TEST_F(AccountPopupFlowsTest, TheGenderFormWaitsForAChoiceAndKeepsGenderAndSolarBirthYear) {
    Home();
    // Built straight from its template under the popup manager, since no menu button leads to it
    // in this test.
    auto& form = *engine()
                      .Instantiate(GenderFormPopup::kTemplateName, &UIPopupManager::Instance->transform())
                      .GetComponent<GenderFormPopup>();
    form.Show(nullptr);
    engine().Advance(0.5);
    // Neither gender is chosen beforehand, so the form cannot be confirmed by accident, and the
    // tap beside the panel below does not close it either.
    EXPECT_FALSE(form._confirmBtn->interactable());
    EXPECT_FALSE(form._selectedMark->activeSelf());
    Tap(*form.__backGround);
    ASSERT_EQ(Showing<GenderFormPopup>(), &form);

    // Both are tapped to show that the last choice counts. The single mark moves along by becoming
    // a child of the chosen button.
    Tap(*form._femaleBtn);
    Tap(*form._maleBtn);
    EXPECT_EQ(form._userGender, "Male");
    EXPECT_EQ(form._selectedMark->transform().parent(), &form._maleBtn->transform());
    // A year in Persian digits, which must end up as the number 1375 in the account.
    TypeInto(engine(), *form._birtDayYear_input, "۱۳۷۵");
    Tap(*form._confirmBtn);
    engine().Advance(0.5);
    EXPECT_EQ(engine().FindObjectOfType<GenderFormPopup>(), nullptr);
    // The form works with "Male" while the account keeps the short "M".
    EXPECT_EQ(AccountManager::Instance->userAccount.gender, "M");
    EXPECT_EQ(AccountManager::Instance->userAccount.birthday, 1375);
}

}  // namespace
