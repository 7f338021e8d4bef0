// The settings popup of the main menu: the account links (store account, e-mail, mobile number)
// and the log-out, the sound settings, the game's pages and players' channel (paid once), the
// support chat, the credits, the player's id and the game version.
#pragma once

#include <functional>
#include <string>

#include "core/TextKeys.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class SettingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SettingPopupMenu";
    static constexpr const char* kScreenName = "settings";
    static constexpr const char* kClickSound = "Dialog_btn_click";
    /// The plain preference item (1) that records the players'-channel reward as paid.
    static constexpr const char* IS_OPENED_PROFESSIONAL_GROUP_LINK = "D8WkDaUYvGAT%rMf";
    static constexpr int kChannelRewardCoins = 200;
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kPaidBeforeToastSeconds = 4.0f;

    // Template data.
    engine::Ref<engine::ui::Button> _settingPopup_SoundOptionBtn_Btn;
    engine::Ref<engine::GameObject> _settingPopup_GuideToSetAccount;
    engine::Ref<engine::ui::RectTransform> _settingPopup_AccountBtnsParent;
    engine::Ref<engine::ui::Button> _settingPopup_ConnectToStoreBtn_Btn;
    engine::Ref<engine::ui::Text> _settingPopup_ConnectToStoreBtn_Txt;
    engine::Ref<engine::GameObject> _settingPopup_ConnectToStoreBtn_MarkIsActive;
    engine::Ref<engine::ui::Text> _settingPopup_ConnectToEmailBtn_Txt;
    engine::Ref<engine::ui::Button> _settingPopup_ConnectToEmailBtn_Btn;
    engine::Ref<engine::GameObject> _settingPopup_ConnectToEmailBtn_Btn_MarkIsActive;
    engine::Ref<engine::ui::Text> _settingPopup_ConnectToPhoneNumberBtn_Txt;
    engine::Ref<engine::ui::Button> _settingPopup_ConnectToPhoneNumberBtn_Btn;
    engine::Ref<engine::GameObject> _settingPopup_ConnectToPhoneNumberBtn_Btn_MarkIsActive;
    engine::Ref<engine::ui::Button> _settingPopup_ExitAccountBtn_Btn;
    engine::Ref<engine::ui::Button> _settingPopup_InstagramBtn_Btn;
    engine::Ref<engine::ui::Button> _settingPopup_StudioBtn_Btn;
    engine::Ref<engine::ui::Button> _settingPopup_SocialBtn;
    engine::Ref<engine::ui::Button> _settingPopup_SupportBtn_Btn;
    engine::Ref<engine::ui::Button> _settingPopup_CreatorsBtn_Btn;
    engine::Ref<engine::ui::Text> _settingPopup_userIDNumber_Txt;
    engine::Ref<engine::ui::Text> _settingPopup_versionNumber_Txt;
    /// The button picture of a linked account.
    std::string _settingPopup_ActiveAccount_Img = "account_row_linked";

    /// The light green of a row linked while the popup is open.
    static constexpr engine::render::Color kJustLinkedColour{0.827451f, 1.0f, 0.2352941f, 1.0f};

    virtual void Show(Action onClosePopup);
    /// Shows the account rows again after a link made while the popup is open.
    virtual void UpdateSettingPopup();
    /// The players' channel offer.
    void OnProfissionalGroupBtnClick();

private:
    /// How a linked row is told apart: its picture when the popup opens, its text colour
    /// when a link is made while it is open.
    enum class LinkedLook { Picture, Colour };
    struct Row {
        engine::ui::Button* button;
        engine::ui::Text* text;
        engine::GameObject* mark;
    };

    void ShowAccountRows(LinkedLook look);
    void ShowLinkedRow(const Row& row, const std::string& text, LinkedLook look);
    void RebuildAccountLayout();
    void StoreStep();
    /// The e-mail or phone row's tap: a toast naming the linked contact, or its popup.
    void ContactStep(const std::string& linked, TextKey linkedToast, const Action& link);
    void LogOutStep();
    static void JoinChannel();
    void SupportStep();
};

const ScreenSlots<SettingPopupMenu>& SettingSlots();
void BuildSettingPopupMenu(engine::GameObject& root);
