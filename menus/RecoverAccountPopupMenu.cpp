// The recovery popup's texts and its confirm step.
#include "menus/RecoverAccountPopupMenu.h"

#include <string>

#include "backend/AccountManager.h"
#include "core/AudioManager.h"
#include "core/Texts.h"
#include "menus/AllertUI.h"
#include "menus/MenuScreens.h"

// Fills in the offered account's figures and carries out the player's answer. ShowPopup keeps the
// close callback and writes the texts, skipping fields the layout lacks, while Start binds the
// buttons. Confirm passes the request to AccountManager, whose reply either closes the popup or
// shows a toast; close and cancel share the base class's close tap.
void RecoverAccountPopupMenu::ShowPopup(int userID, int missionSwitchs, int coins, int gems,
                                        Action onClosePopup) {
    this->onClosePopup = std::move(onClosePopup);
    if (_missionSwitchsParent) _missionSwitchsParent->SetActive(true);
    if (_missionSwitchs_recoveryPart)
        _missionSwitchs_recoveryPart->SetText(std::to_string(missionSwitchs));
    if (_userID_recoveryPart) _userID_recoveryPart->SetText(Texts::Filled("id_line", {userID}));
    if (_coins_recoveryPart) _coins_recoveryPart->SetText(std::to_string(coins));
    if (_gems_recoveryPart) _gems_recoveryPart->SetText(std::to_string(gems));
}

// The base Start is not called, so nothing marks the popup as showing; a new popup already has the
// hiding flag off, which is what the guarded listeners need.
void RecoverAccountPopupMenu::Start() {
    if (__backGround) __backGround->onClick().RemoveAllListeners();
    if (__closeBtn) {
        __closeBtn->onClick().RemoveAllListeners();
        __closeBtn->onClick().AddListener(CloseTap());
    }
    if (_confirmRecoverBtn) _confirmRecoverBtn->onClick().AddListener(WhileShowing([this] {
        Confirm();
    }));
    if (_cancelRecoverBtn) _cancelRecoverBtn->onClick().AddListener(CloseTap());
}

void RecoverAccountPopupMenu::Confirm() {
    AudioManager::PlaySound(kConfirmSound);
    // Switched off before the request goes out, so a second tap cannot send another one while the
    // answer is pending.
    if (_confirmRecoverBtn) _confirmRecoverBtn->SetInteractable(false);
    // Captures nothing from the popup, so it can run after the popup is gone; a late refusal still
    // shows its toast.
    const auto refused = [] {
        AllertUI::ShowAllert(Texts::Get("recover_failed"), kToastSeconds);
    };
    // With no account manager the player gets the same toast as for a refusal, and the popup stays
    // open.
    if (!AccountManager::Instance) return refused();
    // The answer may come after the player cancelled: only a popup still there closes.
    AccountManager::Instance->ConfirmRecoverAccount(
        [self = engine::Ref<RecoverAccountPopupMenu>(this)] {
            // If the answer comes during the fade-out the popup still exists, but BeginHide turns
            // the second hide away, so the close callback does not run twice.
            if (self) self->HideAndDestroy();
        },
        refused);
}

const ScreenSlots<RecoverAccountPopupMenu>& RecoverAccountSlots() {
    using Slots = ScreenSlots<RecoverAccountPopupMenu>;
    using D = RecoverAccountPopupMenu;
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("close", &D::__closeBtn),
        Slots::Bind("user_id", &D::_userID_recoveryPart),
        Slots::Bind("switches_row", &D::_missionSwitchsParent),
        Slots::Bind("switches", &D::_missionSwitchs_recoveryPart),
        Slots::Bind("coins", &D::_coins_recoveryPart),
        Slots::Bind("gems", &D::_gems_recoveryPart),
        Slots::Bind("confirm", &D::_confirmRecoverBtn),
        Slots::Bind("cancel", &D::_cancelRecoverBtn),
    });
    return slots;
}

void BuildRecoverAccountPopupMenu(engine::GameObject& root) {
    // Nothing is left to assign after the build, unlike in the rating popup: every template field
    // of this class has a slot in the list.
    menu_screens::Build(root, RecoverAccountPopupMenu::kScreenName, RecoverAccountSlots());
}
