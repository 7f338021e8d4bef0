// Sign-in, verification and recovery: linking an e-mail or phone with a code, recovering the
// account a contact already belongs to, logging out, the store-account button, the name and
// plate, gender and birth year.
#include <exception>
#include <utility>

#include "backend/AbTestManagment.h"
#include "backend/AccountManager.h"
#include "backend/AsciiDigits.h"
#include "backend/MyGameAnalytics.h"
#include "backend/PlayerHistoryReporter.h"
#include "ads/infrastructure/AdEventReporter.h"
#include "core/SceneLoader.h"
#include "core/Texts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "menus/AllertUI.h"
#include "menus/UIPopupManager.h"

using AB_TestSystem::AbTestManagment;
using DataSaving::DataManager;

/// What the e-mail and the phone flows differ in.
struct AccountManager::ContactFlow {
    // Action name the code request is posted under. The same name goes to Arrived and
    // ApplyReplyConfigs, so that the reply is handled under the action that asked for it.
    std::string_view codeRequestAction;
    // Action name of the second step, in which the typed code goes up together with the game data.
    std::string_view checkAction;
    /// The form field of the address or number.
    std::string_view field;
    // Toast for a code request that fails in transport. The check step does not use it and shows
    // its own general failure text instead.
    TextKey transportToastKey;
    /// Only the phone flow tells the player to wait for a new code.
    bool toastsWaitForNewCode;
    // Compared for equality with the reply's message, so it must match the server's text to the
    // letter. A match means the contact is now linked to the current account.
    std::string_view linkedMessage;
    // Text with a place for the contact, which is filled in when the link succeeds.
    TextKey linkedToastKey;
    std::string_view verifyLogName;
    // Pointers to members let one routine write either the e-mail or the phone field:
    // `userAccount.*flow.accountField = contact` sets email in one flow and phoneNumber in the
    // other.
    std::string UserAccount::*accountField;
    std::string RecoveryAccountData::*recoveryField;
};

namespace {

constexpr double kToastSeconds = 2.0;
constexpr double kDefaultNamePlateTimeoutSeconds = 30.0;

// Callers may pass an empty callback. Calling an empty std::function would throw, so it is skipped
// here.
void Run(const std::function<void()>& action) {
    if (action) action();
}

void Toast(const std::string& text) { AllertUI::ShowAllert(text, static_cast<float>(kToastSeconds)); }

// Without a reply this gives an empty string, so callers can compare messages without testing for
// null first; no known message is empty.
std::string MessageOf(const ApiReplyObject& reply) {
    return reply ? ApiReply::CodeText(ApiReply::Node(*reply, "message")) : std::string();
}

// A number that does not fit an int becomes 0 instead of being cut to its low bits: 3000000000
// reads as 0, and 250 stays 250.
int IntOf(const ApiJson& node, std::string_view key) {
    const std::int64_t value = ApiReply::Int64(ApiReply::Node(node, key));
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

}  // namespace

// --- Linking checks ----------------------------------------------------------------------------

bool AccountManager::CheckIsSavedDataOnOtherAccount() {
    // One linked contact of the three is enough to answer true. The dialog is a side effect of
    // that answer: without a popup manager the result is still true, and the caller must still
    // stop.
    if (userAccount.bazarID.empty() && userAccount.email.empty() &&
        userAccount.phoneNumber.empty())
        return false;
    if (UIPopupManager::Instance)
        UIPopupManager::Instance->ShowDialogPublic(
            false, Texts::Get("error_title"), Texts::Get("logout_first_subtitle"),
            Texts::Get("logout_first_text"), "", Texts::Get("ok"), "", nullptr, "", nullptr,
            nullptr, UIManager::MainMenus::None, nullptr, true, false, TopCanvasMode::Hidden);
    return true;
}

// --- Codes -------------------------------------------------------------------------------------

void AccountManager::SendEmailToSendVerifyCode(std::string address, Action onOk, Action onFail) {
    StartCoroutine(sendEmailForSendVerifyCode(std::move(address), std::move(onOk), std::move(onFail)));
}

void AccountManager::SendSmsForSendVerifyCode(std::string number, Action onOk, Action onFail) {
    StartCoroutine(sendSmdForSendVerifyCode(std::move(number), std::move(onOk), std::move(onFail)));
}

void AccountManager::SubmitEmailVerifyCode(std::string address, std::string code, Action onOk,
                                           Action onFail) {
    StartCoroutine(submitEmailVerifyCode(std::move(address), std::move(code), std::move(onOk),
                                         std::move(onFail)));
}

void AccountManager::SubmiPhoneNumberVerifyCode(std::string number, std::string code,
                                                Action onOk, Action onFail) {
    StartCoroutine(submitPhoneNumberVerifyCode(std::move(number), std::move(code),
                                               std::move(onOk), std::move(onFail)));
}

engine::Routine AccountManager::sendEmailForSendVerifyCode(std::string address, Action onOk,
                                                           Action onFail) {
    return RequestCodeRoutine(EmailFlow(), std::move(address), std::move(onOk), std::move(onFail));
}

// The number goes through AsciiDigits here and again in the check step, so both requests carry the
// same form of it. That form is also what ends up in the account.
engine::Routine AccountManager::sendSmdForSendVerifyCode(std::string number, Action onOk,
                                                         Action onFail) {
    return RequestCodeRoutine(PhoneFlow(), AsciiDigits(number), std::move(onOk),
                              std::move(onFail));
}

engine::Routine AccountManager::submitEmailVerifyCode(std::string address, std::string code,
                                                      Action onOk, Action onFail) {
    return CheckCodeRoutine(EmailFlow(), std::move(address), AsciiDigits(code), std::move(onOk),
                            std::move(onFail));
}

engine::Routine AccountManager::submitPhoneNumberVerifyCode(std::string number, std::string code,
                                                            Action onOk, Action onFail) {
    return CheckCodeRoutine(PhoneFlow(), AsciiDigits(number), AsciiDigits(code), std::move(onOk),
                            std::move(onFail));
}

// The flow is held by reference across the waits, so it must outlive the routine; EmailFlow and
// PhoneFlow return static objects for this. The strings and callbacks are taken by value, since
// the caller's copies may be gone by the time the routine resumes.
engine::Routine AccountManager::RequestCodeRoutine(const ContactFlow& flow, std::string contact,
                                                   Action onOk, Action onFail) {
    co_await engine::NextFrame{};
    BuildActionForm(flow.codeRequestAction,
                    {{"user_id", std::to_string(userAccount.userID)},
                     {"user_pas", userAccount.password},
                     {std::string(flow.field), contact}});
    // Both members describe the last request built, and another request may overwrite them while
    // this one waits. The copies keep the values that belong to this reply.
    const bool abFieldSent = abTestGroupFieldIncludedInLastRequest;
    const std::string abGroupSent = abTestGroupSentWithLastRequest;
    // Shared ownership keeps the exchange alive for the request as well as for this routine,
    // whichever lets go of it last.
    auto exchange = std::make_shared<Exchange>();
    StartPost(publicwwwForm, ActionTimeoutSeconds(), exchange);
    co_await Finished(exchange.get());
    // Each outcome without a usable answer ends here with onFail, and only the transport error
    // adds a toast.
    switch (Arrived(flow.codeRequestAction, *exchange)) {
        case Arrival::Maintenance: Run(onFail); co_return;
        case Arrival::TransportError:
            Toast(Texts::Get(flow.transportToastKey));
            Run(onFail);
            co_return;
        case Arrival::Answered: break;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    if (IsApiStatusSuccess(reply)) {
        ApplyReplyConfigs(flow.codeRequestAction, reply, abFieldSent, abGroupSent,
                          "login email/phone: configs not applied (AB echo policy)");
        // The reply may carry credentials for the account the code was requested under. They are
        // saved at once, because the check step signs its request with userID and password.
        if (const ApiJson* credentials = GetApiResponseCredentials(*reply)) {
            const int id = IntOf(*credentials, "user_id");
            // An id that is zero, negative or too large for an int does not replace the current
            // one: IntOf turns an oversized id into 0, which this test rejects.
            if (id > 0) userAccount.userID = id;
            userAccount.password = ApiReply::Text(ApiReply::Node(*credentials, "user_ps"));
            saveUserAcountToPrefs();
        }
        Run(onOk);
        co_return;
    }
    // Must come before the message is looked at. After a wipe the routine ends without calling
    // either callback, as WipeAndQuit has already taken over.
    if (WipedOnOrder(reply, *exchange)) co_return;
    const std::string message = MessageOf(reply);
    // Just these known refusals get a toast. With any other message the player sees nothing from
    // here, and onFail is the sole signal to the caller.
    if (IsApiStatusFailure(reply)) {
        if (flow.toastsWaitForNewCode && message == "Wait to create new code")
            Toast(Texts::Get("code_wait_retry"));
        else if (message == "can not send code")
            Toast(Texts::Get("code_send_unknown_error"));
    }
    Run(onFail);
}

// Sends the code with the current game data and handles three accepted outcomes: the contact is
// linked, it belongs to another account that can be recovered, or the message is unknown. onOk
// runs after each of them, so it means the code was accepted, not that the contact is linked.
engine::Routine AccountManager::CheckCodeRoutine(const ContactFlow& flow, std::string contact,
                                                 std::string code, Action onOk, Action onFail) {
    co_await engine::NextFrame{};
    const GameDataPost post = PostGameData(
        flow.checkAction,
        [&] {
            publicwwwForm.Add("user_id", std::to_string(userAccount.userID));
            // The field is left out altogether when there is no password, rather than sent empty.
            if (!userAccount.password.empty()) publicwwwForm.Add("user_pas", userAccount.password);
            publicwwwForm.Add(std::string(flow.field), contact);
            publicwwwForm.Add("user_verify_code", code);
        },
        ActionTimeoutSeconds());
    // When the post could not be built there is no exchange to wait for, so the routine has to end
    // before it reads post.exchange.
    if (!post.built) {
        Toast(Texts::Get("code_check_failed"));
        Run(onFail);
        co_return;
    }
    co_await Finished(post.exchange.get());
    const Exchange& exchange = *post.exchange;
    // A transport error has no branch of its own. It fails the Answered test below and falls
    // through to the toasts at the end, where a missing message selects code_check_failed.
    const Arrival arrival = Arrived(flow.checkAction, exchange);
    if (arrival == Arrival::Maintenance) {
        Run(onFail);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(exchange);
    if (arrival == Arrival::Answered && IsApiStatusSuccess(reply)) {
        ApplyReplyConfigs(flow.checkAction, reply, post.abFieldSent, post.abGroupSent,
                          std::string(flow.verifyLogName) +
                              ": configs not applied (AB echo policy)");
        const std::string message = MessageOf(reply);
        // The message, not the status, tells a finished link from a contact that already has an
        // account: both arrive as a success.
        if (message == flow.linkedMessage) {
            userAccount.*flow.accountField = contact;
            Toast(Texts::FilledWith(flow.linkedToastKey, contact));
            // The game data sent with the check is on the server now.
            if (DataManager::Instance) DataManager::Instance->ClearMarksUnchangedSince(post.sentAt);
            if (UIPopupManager::Instance) UIPopupManager::Instance->UpdateSettingMenu();
            saveUserAcountToPrefs();
        } else if (message == "code is Verified") {
            // Nothing in userAccount changes on this path. The offer is only stored and shown, and
            // the switch waits for ConfirmRecoverAccount.
            OfferRecovery(flow, contact, *reply);
        } else {
            Log(std::string(flow.verifyLogName) + ": code accepted without a known message");
        }
        Run(onOk);
        co_return;
    }
    if (WipedOnOrder(reply, exchange)) co_return;
    // Empty when there is no reply, which leads to the general failure toast.
    const std::string message = MessageOf(reply);
    if (message == "Invalid code credentials")
        Toast(Texts::Get("code_invalid"));
    else if (message == "expire code")
        Toast(Texts::Get("code_expired"));
    else
        Toast(Texts::Get("code_check_failed"));
    Run(onFail);
}

// Turns the reply to a verified code into a stored offer and shows it in a popup. The numbers are
// a preview of the other account; the values that are finally saved are read again from the
// recovery reply.
void AccountManager::OfferRecovery(const ContactFlow& flow, const std::string& contact,
                                   const ApiJson& reply) {
    // An account that already has a linked contact must be logged out first, because recovery
    // would replace it. The check shows that dialog itself, and no new offer is stored.
    if (CheckIsSavedDataOnOtherAccount()) return;
    RecoveryAccountData offer;
    offer.*flow.recoveryField = contact;
    offer.userID = IntOf(reply, "new account user id");
    offer.userRecoveryPas = ApiReply::Text(ApiReply::Node(reply, "recover pass"));
    const ApiJson& gameData = ApiReply::Node(reply, "game data");
    offer.switchs = IntOf(gameData, "switchs");
    offer.switchBari = IntOf(gameData, "switch_bari");
    offer.switchSavari = IntOf(gameData, "switch_savari");
    offer.coins = IntOf(gameData, "coins");
    offer.gems = IntOf(gameData, "gems");
    // Stored before the popup opens, since confirming the popup leads to ConfirmRecoverAccount,
    // which fails at once without an offer. A later offer replaces an earlier one.
    recoveryAccountData = offer;
    if (UIPopupManager::Instance)
        UIPopupManager::Instance->ShowRecoveryAccountPopupMenu(offer.userID, offer.switchs,
                                                               offer.coins, offer.gems);
}

// --- Recovery ----------------------------------------------------------------------------------

void AccountManager::ConfirmRecoverAccount(Action onSuccess, Action onFailed) {
    // Without an offer there is neither an id nor a recovery password to send, so the caller gets
    // its failure before any routine starts.
    if (!recoveryAccountData) {
        Run(onFailed);
        return;
    }
    StartCoroutine(confirmRecoverAccount(std::move(onSuccess), std::move(onFailed)));
}

// The success callback is left unnamed because it is not called: a successful recovery ends in a
// game reload. Every exit that leaves the account as it was goes through onFailed.
engine::Routine AccountManager::confirmRecoverAccount(Action /*onSuccess*/, Action onFailed) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Tested again because the offer may have been cleared during the two frames since
    // ConfirmRecoverAccount looked at it.
    if (!recoveryAccountData) {
        Run(onFailed);
        co_return;
    }
    BuildActionForm("confirm_recover_account",
                    {{"user_id", std::to_string(recoveryAccountData->userID)},
                     {"user_recover_pas", recoveryAccountData->userRecoveryPas}});
    auto exchange = std::make_shared<Exchange>();
    StartPost(publicwwwForm, ActionTimeoutSeconds(), exchange);
    co_await Finished(exchange.get());
    const Arrival arrival = Arrived("confirm_recover_account", *exchange);
    if (arrival == Arrival::Maintenance) {
        Run(onFailed);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    // Comes before the transport error branch, so a wipe order is still obeyed if a reply arrived
    // with an exchange that counts as failed.
    if (WipedOnOrder(reply, *exchange)) {
        Run(onFailed);
        co_return;
    }
    if (arrival == Arrival::TransportError) {
        Run(onFailed);
        Toast(Texts::Get("connect_retry_later"));
        co_return;
    }
    // Both the status and the exact message are required, since what follows erases the local
    // data.
    if (IsApiStatusSuccess(reply) && MessageOf(reply) == "Recovery succes") {
        RestoreRecoveredAccount(*reply);  // restarts the game: nothing may follow
        co_return;
    }
    // Any other answer, a success without its message included, leaves everything as it was;
    // the popup hears of it so it can end its wait.
    if (IsApiStatusFailure(reply) && MessageOf(reply) == "can not send code")
        Toast(Texts::Get("recovery_code_failed"));
    Run(onFailed);
}

// Replaces the local player with the recovered one. The order matters: copy the offer, wipe the
// old data, write the new account, write the progress, mark it as synced, then reload.
void AccountManager::RestoreRecoveredAccount(const ApiJson& reply) {
    // Copied before the reset below, because the user id comes from the offer and not from this
    // reply.
    RecoveryAccountData data = *recoveryAccountData;
    recoveryAccountData.reset();
    // Has to precede every save below; run later, it would erase the recovered progress along with
    // the old.
    WipeForIdentityChange();

    UserAccount account;
    account.userID = data.userID;
    account.email = ApiReply::Text(ApiReply::Node(reply, "user email"));
    account.bazarID = ApiReply::Text(ApiReply::Node(reply, "user bazaar id"));
    account.phoneNumber = ApiReply::Text(ApiReply::Node(reply, "user phone number"));
    account.gender = ApiReply::Text(ApiReply::Node(reply, "user gender"));
    account.birthday = IntOf(reply, "user birthday");
    // The reply brings a new password, which takes over from the recovery password used for the
    // request. From here on requests are signed with it.
    account.password = ApiReply::Text(ApiReply::Node(reply, "new user pass"));
    userAccount = account;
    // Follows the assignment above, which replaces the whole account and would discard the profile
    // values set here.
    SetUserPublicProfileFromResponse(reply);
    saveUserAcountToPrefs();

    const ApiJson& game = ApiReply::Node(reply, "game data");
    // Level, car and driver data are handed on as text. An empty result counts as nothing to
    // restore, and the matching save below is skipped.
    const auto text = [&game](std::string_view key) {
        return NormalizeApiJsonString(ApiReply::Node(game, key));
    };
    data.password = account.password;
    data.switchs = IntOf(game, "switchs");
    data.coins = IntOf(game, "coins");
    data.gems = IntOf(game, "gems");
    data.AdventureDistance = IntOf(game, "all_length_adventure");
    data.flips = IntOf(game, "flips");
    data.airTime = IntOf(game, "air_time");  // a whole number: 12.7 is stored as 12
    data.consumableItems = text("consumables");
    data.missionLevelDatas = text("mission_levels");
    data.adventureLevelData = text("adventure_levels");
    data.carsData = text("cars_data");
    data.buysDrivers = text("buys_drivers");
    if (!DataManager::Instance) return;
    DataManager& save = *DataManager::Instance;
    // This one key decides for all four savari and bari values. If it is absent, none of them is
    // saved, even though data still holds the counts from the offer.
    if (ApiReply::Has(game, "switch_savari")) {
        data.switchSavari = IntOf(game, "switch_savari");
        data.switchBari = IntOf(game, "switch_bari");
        data.savariLevelData = text("savari_levels");
        data.bariLevelData = text("bari_levels");
        save.SavariSwitchs(data.switchSavari);
        save.SaveBariSwitchs(data.switchBari);
        if (!data.savariLevelData.empty()) save.SaveSaveriLevelDataFromStringData(data.savariLevelData);
        if (!data.bariLevelData.empty()) save.SaveBariLevelDataFromStringData(data.bariLevelData);
    }
    save.SaveAdventureDistance(data.AdventureDistance);
    // Despite their names, SetHelp2 takes the coins and SetHelp1 the gems; swapping the calls
    // would swap the player's two balances.
    save.SetHelp2(data.coins);
    save.SetHelp1(data.gems);
    save.SaveFlips(data.flips);
    save.SaveAirTime(static_cast<float>(data.airTime));
    if (!data.consumableItems.empty()) save.SaveConumableDataFromString(data.consumableItems);
    // A negative count skips the mission levels as well as the count. With -1 neither is saved;
    // with 0 the count is saved, and the levels too if their text is not empty.
    if (data.switchs >= 0) {
        save.SaveMissionSwitchs(data.switchs);
        if (!data.missionLevelDatas.empty())
            save.SaveMissionsLevelDataFromStringData(data.missionLevelDatas);
    }
    if (!data.adventureLevelData.empty())
        save.SaveAdventureLevelDataFromStringData(data.adventureLevelData);
    if (!data.carsData.empty()) save.SaveCarDataFromStringData(data.carsData);
    if (!data.buysDrivers.empty()) save.SaveDriversDataFronStringData(data.buysDrivers);
    // Placed after the saves because everything they wrote has just come from the server and needs
    // no upload.
    save.MarkLocalProgressAsSyncedWithServer();
    SceneLoader::ReloadGame();
}

// --- Logout ------------------------------------------------------------------------------------

void AccountManager::ExitFromAccount(Action onSuccess, Action onFail) {
    StartCoroutine(exitFromAccount(std::move(onSuccess), std::move(onFail)));
}

// Uploads the game data under the leaving account first and wipes the device only once the server
// confirms it. On any other answer, short of a wipe order, the local progress stays, so a failed
// upload does not cost the player anything.
engine::Routine AccountManager::exitFromAccount(Action onSuccess, Action onFail) {
    co_await engine::NextFrame{};
    const GameDataPost post = PostGameData(
        "sync_data",
        [this] {
            publicwwwForm.Add("user_id", std::to_string(userAccount.userID));
            publicwwwForm.Add("user_pas", userAccount.password);
        },
        ActionTimeoutSeconds());
    // Logging out stops here if the game data could not be packed, as wiping now would lose
    // progress that was never uploaded.
    if (!post.built) {
        Run(onFail);
        co_return;
    }
    co_await Finished(post.exchange.get());
    const Exchange& exchange = *post.exchange;
    const Arrival arrival = Arrived("sync_data", exchange);
    if (arrival == Arrival::Maintenance) {
        Run(onFail);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(exchange);
    if (WipedOnOrder(reply, exchange)) {
        Run(onFail);
        co_return;
    }
    if (arrival == Arrival::TransportError) {
        Run(onFail);
        Toast(Texts::Get("connect_retry_later"));
        co_return;
    }
    if (IsApiStatusSuccess(reply)) {
        // The wipe does not reset userAccount itself, so the next line does. onSuccess runs before
        // the reload because nothing may follow it.
        WipeForIdentityChange();
        userAccount = UserAccount{};
        Run(onSuccess);
        SceneLoader::ReloadGame();
        co_return;
    }
    // No reply, no status or a refusal: nothing local changes and the popup ends its wait.
    Run(onFail);
    // The Has test keeps an answer without a status field from showing the toast; such an answer
    // ends with onFail alone.
    if (reply && IsApiStatusFailure(reply) && ApiReply::Has(*reply, "status"))
        Toast(Texts::Get("logout_failed"));
}

// --- Identity changes --------------------------------------------------------------------------

void AccountManager::WipeForIdentityChange() {
    if (MyGameAnalytics::instance) MyGameAnalytics::instance->PrepareForAccountIdentityChange();
    if (AbTestManagment::Instance) AbTestManagment::Instance->PrepareForAccountIdentityChange();
    ForgetQueuedReports();
    if (DataManager::Instance) DataManager::Instance->ClearAllLocalData();
    // Called on the class, so the stored assignment is removed even when no AbTestManagment
    // instance exists.
    AbTestManagment::ClearPersistedAssignment();
}

void AccountManager::ForgetQueuedReports() {
    // The queues belong to the account that leaves: the wipe takes their stored copies, and
    // nothing of them may go up under the next account.
    if (!engine::Engine::TryCurrent()) return;
    PlayerHistory::Infrastructure::PlayerHistoryReporter::Instance().ResetForIdentityChange();
    Ads::Infrastructure::AdEventReporter::Instance().ResetForIdentityChange();
}

// Carries out a wipe ordered by the server. It takes a reply with a failure status that also
// passes IsTrustedWipeOrder, which gets the exchange as well as the body. When this returns true
// the data is already being wiped, and the caller must end without using the account.
bool AccountManager::WipedOnOrder(const ApiReplyObject& reply, const Exchange& exchange) {
    if (!reply || !IsApiStatusFailure(reply) || !IsTrustedWipeOrder(*reply, exchange)) return false;
    WipeAndQuit();
    return true;
}

// --- Store account, name and plate, gender -----------------------------------------------------

void AccountManager::ConnectToBazar() {
    // Goes on only while the player has no server account; with an id already assigned the button
    // does nothing.
    if (userAccount.userID != UserAccount::NoServerAccountId) return;
    AllertUI::ShowMiniLoading(Texts::Get("please_wait"));
    // One callback serves both results of createData, so the loading sign is taken down either way
    // and the player is asked to press again.
    const auto done = [] {
        AllertUI::HideMiniLoading();
        Toast(Texts::Get("try_once_more"));
    };
    StartCoroutine(createData(done, done));
}

void AccountManager::SetUserNameAndPlate(std::string name, std::string plateCode,
                                         Action onSuccess, Action onFail) {
    StartCoroutine(SetUserNameAndPlateRoutine(std::move(name), std::move(plateCode),
                                              std::move(onSuccess), std::move(onFail)));
}

engine::Routine AccountManager::SetUserNameAndPlateRoutine(std::string name, std::string plateCode,
                                                           Action onSuccess, Action onFail) {
    co_await engine::NextFrame{};
    BuildActionForm("set_user_name_and_plate", {{"new_name", name},
                                                {"new_plate_code", plateCode},
                                                {"user_id", std::to_string(userAccount.userID)},
                                                {"user_pas", userAccount.password}});
    // A stalled connection must end the popup's wait too.
    const double timeout = engine::Settings::Current().GetDouble(
        "backend.name_plate_timeout_seconds", kDefaultNamePlateTimeoutSeconds);
    auto exchange = std::make_shared<Exchange>();
    StartPost(publicwwwForm, timeout, exchange);
    co_await Finished(exchange.get());
    // A transport error is not singled out here. It fails the Succeeded test below, and if it left
    // no reply, the connection toast is shown.
    if (Arrived("set_user_name_and_plate", *exchange) == Arrival::Maintenance) {
        Run(onFail);
        co_return;
    }
    const ApiReplyObject reply = ReplyOf(*exchange);
    // Points into reply, so it may be used only while reply lives. It is null when there was no
    // reply.
    const ApiJson* status = reply ? &ApiReply::Node(*reply, "status") : nullptr;
    // Stricter than the other routines: the status has to be a JSON boolean. A reply with 1 or
    // "true" in its place counts as a refusal.
    if (exchange->Succeeded() && status && status->is_boolean() && status->get<bool>()) {
        // The server's own version of the profile wins, as it may differ from what was typed. The
        // sent name and plate are stored only when the reply has no user object.
        if (GetApiResponseUser(*reply)) {
            SetUserPublicProfileFromResponse(*reply);
        } else {
            userAccount.name = name;
            userAccount.plate_code = plateCode;
            saveUserAcountToPrefs();
        }
        Run(onSuccess);
        co_return;
    }
    // A reply's message is shown as the server wrote it, while an empty one gives no toast. onFail
    // runs in each case.
    if (!reply)
        Toast(Texts::Get("server_connection_error"));
    else if (const std::string message = ApiReply::Text(ApiReply::Node(*reply, "message"));
             !message.empty())
        Toast(message);
    Run(onFail);
}

// Changes the account in memory and in the prefs only; no request is sent from here.
void AccountManager::SetUserGenderAndBirthday(std::string gender, int birthday) {
    userAccount.gender = std::move(gender);
    userAccount.birthday = birthday;
    saveUserAcountToPrefs();
}

// The static object lives until the program ends, which the routines rely on when they keep a
// reference to it across frames. The values are matched by position, so their order must follow
// the fields of ContactFlow.
const AccountManager::ContactFlow& AccountManager::EmailFlow() {
    static const ContactFlow flow{
        "login_email_account", "check_login_verify_code_email", "user_email",
        "code_send_failed_email", false, "set email success", "email_linked", "email verify",
        &UserAccount::email, &RecoveryAccountData::email};
    return flow;
}

// Differs from the e-mail flow in its texts and target fields, and in the true flag that turns on
// the wait-for-a-new-code toast.
const AccountManager::ContactFlow& AccountManager::PhoneFlow() {
    static const ContactFlow flow{
        "login_phone_number", "check_login_verify_code_phone", "phone_number",
        "code_send_failed_phone", true, "set phone number success", "phone_linked",
        "phone verify", &UserAccount::phoneNumber, &RecoveryAccountData::phoneNumber};
    return flow;
}
