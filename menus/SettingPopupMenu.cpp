// The settings popup's rows and steps.
#include "menus/SettingPopupMenu.h"

#include "backend/AccountManager.h"
#include "backend/GoftinoWebView.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/StoreIdentity.h"
#include "core/Texts.h"
#include "engine/core/Settings.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/Shop.h"
#include "menus/AllertUI.h"
#include "menus/ConnectionDialog.h"
#include "menus/FreeCoinsReward.h"
#include "menus/MenuScreens.h"
#include "menus/SocialPages.h"
#include "menus/UIPopupManager.h"
#include "menus/home/UIHomeMenu.h"

namespace {

using MainMenus = UIManager::MainMenus;
// The settings key for the channel's name, and the default that JoinChannel hands in with it.
constexpr const char* kChannelSetting = "social.players_group";
constexpr const char* kChannelDefault = "jadde_game";

// Looked up on each use instead of being kept, so a button handler that runs much later sees the
// current manager. The result can be null.
AccountManager* Account() { return AccountManager::Instance.Get(); }

void Toast(const std::string& text, float seconds) { AllertUI::ShowAllert(text, seconds); }

/// The generic dialog at once, in any menu, closed by its backdrop, with no pattern.
void Dialog(std::string_view title, std::string_view subTitle, std::string_view description,
            std::string_view icon, std::string_view ok, std::string_view okIcon,
            std::function<void()> onOk, std::string_view cancel, std::function<void()> onClose,
            TopCanvasMode mode) {
    // Without the popup manager nothing is shown and neither callback runs.
    if (!UIPopupManager::Instance) return;
    UIPopupManager::Instance->ShowDialogPublic(false, title, subTitle, description, icon, ok, okIcon,
                                               std::move(onOk), cancel, nullptr,
                                               std::move(onClose), MainMenus::None, nullptr, true,
                                               false, mode);
}

/// Rebinds `button` to the settings' click and then `action`.
void Bind(engine::ui::Button* button, std::function<void()> action) {
    // Null is allowed, so a screen that lacks a button needs no test at the call. Clearing the old
    // listeners matters because ShowAccountRows binds the same buttons on opening and again on
    // every update; without it one click would run the action several times.
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([action = std::move(action)] {
        AudioManager::PlaySound(SettingPopupMenu::kClickSound);
        action();
    });
}

// Switches the whole game object and not just the component, and ignores null.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

// Binds every button and fills the rows and labels while preparing the popup, then activates it
// and rebuilds the account layout last, since rows shown or hidden on the way change its size. It
// can be called again, because each binding replaces the one before.
void SettingPopupMenu::Show(Action onClosePopup) {
    this->onClosePopup = std::move(onClosePopup);
    Bind(_settingPopup_SoundOptionBtn_Btn.Get(), [] {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowSoundSettingPopup();
    });
    ShowAccountRows(LinkedLook::Picture);
    Bind(_settingPopup_InstagramBtn_Btn.Get(), [] { social_pages::OpenInstagram(); });
    // One flag governs both the channel and the studio button. A missing shop counts as disabled,
    // so both are hidden then.
    const bool shop = Shop::Instance && Shop::Instance->ShopIsEnable;
    SetShown(_settingPopup_SocialBtn.Get(), shop);
    SetShown(_settingPopup_StudioBtn_Btn.Get(), shop);
    if (_settingPopup_SocialBtn) {
        // Bound by hand instead of through Bind, so this press plays no click sound here;
        // JoinChannel plays it when the offer is accepted.
        _settingPopup_SocialBtn->onClick().RemoveAllListeners();
        _settingPopup_SocialBtn->onClick().AddListener([this] { OnProfissionalGroupBtnClick(); });
    }
    Bind(_settingPopup_StudioBtn_Btn.Get(), [] { social_pages::Open(social_pages::kStudio); });
    Bind(_settingPopup_SupportBtn_Btn.Get(), [this] { SupportStep(); });
    Bind(_settingPopup_CreatorsBtn_Btn.Get(), [] {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowCreatorsPopup();
    });
    // An account without a server id leaves the id line untouched, so no placeholder number is
    // shown to the player.
    if (Account() && Account()->user_id() != UserAccount::NoServerAccountId &&
        _settingPopup_userIDNumber_Txt)
        _settingPopup_userIDNumber_Txt->SetText(Texts::Filled("id_line", {Account()->user_id()}));
    if (_settingPopup_versionNumber_Txt && Account())
        _settingPopup_versionNumber_Txt->SetText(Texts::FilledWith("version_line", Account()->versionApk));
    gameObject().SetActive(true);
    RebuildAccountLayout();
}

// Refreshes just the account rows, for instance after a link was made. Newly drawn rows get the
// coloured text here, where opening the popup gives them the active picture. The id, version and
// other buttons stay as Show left them.
void SettingPopupMenu::UpdateSettingPopup() {
    ShowAccountRows(LinkedLook::Colour);
    RebuildAccountLayout();
}

// Starts with the hint to link an account visible, and lets each linked row hide it again through
// ShowLinkedRow, so it stays only when no row is linked. With an e-mail set and no phone, the
// e-mail row shows the address, the hint goes off and the log-out button comes on, while the phone
// row keeps its look.
void SettingPopupMenu::ShowAccountRows(LinkedLook look) {
    if (_settingPopup_GuideToSetAccount) _settingPopup_GuideToSetAccount->SetActive(true);
    AccountManager* account = Account();
    // The store row makes sense only in the CafeBazar build, so any other store hides it whatever
    // the account says.
    if (StoreIdentity::GetStoreName() != Store::CafeBazar) {
        SetShown(_settingPopup_ConnectToStoreBtn_Btn.Get(), false);
    } else if (account && account->CheckIsSetStoreID()) {
        ShowLinkedRow({_settingPopup_ConnectToStoreBtn_Btn.Get(),
                       _settingPopup_ConnectToStoreBtn_Txt.Get(),
                       _settingPopup_ConnectToStoreBtn_MarkIsActive.Get()},
                      Texts::Get("store_linked"), look);
    }
    Bind(_settingPopup_ConnectToStoreBtn_Btn.Get(), [this] { StoreStep(); });

    // An empty string means not linked, and a missing account manager gives the same result.
    const std::string email = account ? account->CheckIsSetEmail() : std::string();
    if (!email.empty())
        ShowLinkedRow({_settingPopup_ConnectToEmailBtn_Btn.Get(),
                       _settingPopup_ConnectToEmailBtn_Txt.Get(),
                       _settingPopup_ConnectToEmailBtn_Btn_MarkIsActive.Get()},
                      email, look);
    // The handler asks for the address again when clicked and does not reuse the one read above,
    // so a link made since then leads to the toast and not to the popup.
    Bind(_settingPopup_ConnectToEmailBtn_Btn.Get(), [this] {
        ContactStep(Account() ? Account()->CheckIsSetEmail() : std::string(),
                    "email_linked_already", [] {
                        if (UIPopupManager::Instance)
                            UIPopupManager::Instance->ShowSetEmailAccountPopup();
                    });
    });

    // Follows the e-mail row's pattern. Its popup is opened in the AccountVerification mode, as
    // the other mode belongs to prizes.
    const std::string phone = account ? account->ChechIsSetPhoneNumber() : std::string();
    if (!phone.empty())
        ShowLinkedRow({_settingPopup_ConnectToPhoneNumberBtn_Btn.Get(),
                       _settingPopup_ConnectToPhoneNumberBtn_Txt.Get(),
                       _settingPopup_ConnectToPhoneNumberBtn_Btn_MarkIsActive.Get()},
                      phone, look);
    Bind(_settingPopup_ConnectToPhoneNumberBtn_Btn.Get(), [this] {
        ContactStep(Account() ? Account()->ChechIsSetPhoneNumber() : std::string(),
                    "phone_linked_already", [] {
                        if (UIPopupManager::Instance)
                            UIPopupManager::Instance->ShowSetPhoneNumberAccountPopup(
                                PhonePopupMode::AccountVerification);
                    });
    });
    Bind(_settingPopup_ExitAccountBtn_Btn.Get(), [this] { LogOutStep(); });
}

// Marks one row as linked. The look picks one of two changes: Colour tints the text, Picture swaps
// the button's sprite, and neither undoes the other. Every part of the row may be null and is then
// skipped.
void SettingPopupMenu::ShowLinkedRow(const Row& row, const std::string& text, LinkedLook look) {
    if (row.mark) row.mark->SetActive(true);
    if (row.text) {
        row.text->SetText(text);
        if (look == LinkedLook::Colour) row.text->SetColor(kJustLinkedColour);
    }
    if (look == LinkedLook::Picture && row.button)
        if (auto* picture = row.button->GetComponent<engine::ui::Image>())
            picture->SetSprite(_settingPopup_ActiveAccount_Img);
    // Any single linked row is enough to offer logging out and to drop the hint, so this runs for
    // each row and repeating it does no harm.
    SetShown(_settingPopup_ExitAccountBtn_Btn.Get(), true);
    if (_settingPopup_GuideToSetAccount) _settingPopup_GuideToSetAccount->SetActive(false);
}

void SettingPopupMenu::RebuildAccountLayout() {
    if (_settingPopup_AccountBtnsParent)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_settingPopup_AccountBtnsParent);
}

// The link state is read at the click, after the connection check, so an account already tied to
// the store gets a toast instead of a second connect.
void SettingPopupMenu::StoreStep() {
    if (!connection_dialog::Online()) return;
    if (Account()->CheckIsSetStoreID())
        Toast(Texts::Get("store_linked_toast"), kToastSeconds);
    else
        Account()->ConnectToBazar();
}

// Shared by the e-mail and phone rows. The linked text serves twice: it decides the branch and
// fills the toast, so the player sees which address or number is set. The link action runs only
// when the text is empty.
void SettingPopupMenu::ContactStep(const std::string& linked, TextKey linkedToast,
                                   const Action& link) {
    if (!connection_dialog::Online()) return;
    if (!linked.empty())
        Toast(Texts::FilledWith(linkedToast, linked), kToastSeconds);
    else
        link();
}

// Saves the items before the connection check, so they are saved even if the player is offline or
// answers no. Logging out itself waits for the yes button.
void SettingPopupMenu::LogOutStep() {
    if (GameManager::Instance) GameManager::Instance->SaveItems();
    if (!connection_dialog::Online()) return;
    Dialog(Texts::Get("logout_title"), Texts::Get("logout_question"), "", "", Texts::Get("yes"), "",
           [] {
               // The answer comes some time after the dialog opened, so the manager is tested
               // again here.
               if (!Account()) return;
               // Success needs no reaction from this popup, hence the empty first callback; a
               // failure is told with a toast.
               Account()->ExitFromAccount([] {}, [] {
                   Toast(Texts::Get("logout_failed_toast"), kToastSeconds);
               });
           },
           Texts::Get("no"), nullptr, TopCanvasMode::Hidden);
}

// The connection check comes first because the support page is a web page.
void SettingPopupMenu::SupportStep() {
    if (!connection_dialog::Online()) return;
    if (GoftinoWebView::Instance) GoftinoWebView::Instance->OpenSupportPage();
}

// Shows the offer with the coin amount taken from kChannelRewardCoins, the same constant
// JoinChannel pays, so text and payment cannot drift apart. The handler captures nothing, as
// JoinChannel needs no popup.
void SettingPopupMenu::OnProfissionalGroupBtnClick() {
    Dialog(Texts::Get("channel_title"), Texts::Filled("channel_offer", {kChannelRewardCoins}),
           Texts::Get("channel_desc"), "Professional_popup_image", Texts::Get("channel_join"), "",
           [] { JoinChannel(); }, "", nullptr, TopCanvasMode::Hidden);
}

// Opens the channel on every call but pays once. On the first join no flag is stored, so it is
// written and the coins are paid; on the second the flag is found and a toast says they were paid
// before.
void SettingPopupMenu::JoinChannel() {
    AudioManager::PlaySound(kClickSound);
    UIHomeMenu::openTelegramLink(
        engine::Settings::Current().GetString(kChannelSetting, kChannelDefault));
    // Tests that the key exists, not its value, so storing any number under it, even 0, would
    // count as paid.
    if (DataSaving::DataManager::HasData(IS_OPENED_PROFESSIONAL_GROUP_LINK)) {
        Toast(Texts::Get("channel_paid_before"), kPaidBeforeToastSeconds);
        return;
    }
    // Written before the payment, so a further join that comes while the reward is being shown
    // already finds the flag.
    DataSaving::DataManager::SaveIntData(IS_OPENED_PROFESSIONAL_GROUP_LINK, 1, false);
    free_coins_reward::Pay(kChannelRewardCoins, "GoinToTelegramGroupPopup", TopCanvasMode::SourcesOnly);
}

const ScreenSlots<SettingPopupMenu>& SettingSlots() {
    using Slots = ScreenSlots<SettingPopupMenu>;
    using D = SettingPopupMenu;
    // Pairs each slot name of the screen with the member it fills. The names have to match the
    // "settings" screen's own, while the member names can change freely. The table is made once
    // and shared.
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("close", &D::__closeBtn),
        Slots::Bind("sound", &D::_settingPopup_SoundOptionBtn_Btn),
        Slots::Bind("link_hint", &D::_settingPopup_GuideToSetAccount),
        Slots::Bind("accounts", &D::_settingPopup_AccountBtnsParent),
        Slots::Bind("store", &D::_settingPopup_ConnectToStoreBtn_Btn),
        Slots::Bind("store_text", &D::_settingPopup_ConnectToStoreBtn_Txt),
        Slots::Bind("store_mark", &D::_settingPopup_ConnectToStoreBtn_MarkIsActive),
        Slots::Bind("email", &D::_settingPopup_ConnectToEmailBtn_Btn),
        Slots::Bind("email_text", &D::_settingPopup_ConnectToEmailBtn_Txt),
        Slots::Bind("email_mark", &D::_settingPopup_ConnectToEmailBtn_Btn_MarkIsActive),
        Slots::Bind("phone", &D::_settingPopup_ConnectToPhoneNumberBtn_Btn),
        Slots::Bind("phone_text", &D::_settingPopup_ConnectToPhoneNumberBtn_Txt),
        Slots::Bind("phone_mark", &D::_settingPopup_ConnectToPhoneNumberBtn_Btn_MarkIsActive),
        Slots::Bind("logout", &D::_settingPopup_ExitAccountBtn_Btn),
        Slots::Bind("instagram", &D::_settingPopup_InstagramBtn_Btn),
        Slots::Bind("studio", &D::_settingPopup_StudioBtn_Btn),
        Slots::Bind("channel", &D::_settingPopup_SocialBtn),
        Slots::Bind("support", &D::_settingPopup_SupportBtn_Btn),
        Slots::Bind("creators", &D::_settingPopup_CreatorsBtn_Btn),
        Slots::Bind("user_id", &D::_settingPopup_userIDNumber_Txt),
        Slots::Bind("version", &D::_settingPopup_versionNumber_Txt),
    });
    return slots;
}

// There are no input fields to make afterwards, so the result of Build is not kept.
void BuildSettingPopupMenu(engine::GameObject& root) {
    menu_screens::Build(root, SettingPopupMenu::kScreenName, SettingSlots());
}
