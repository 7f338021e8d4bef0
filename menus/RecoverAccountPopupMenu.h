// The recovery popup: a verified e-mail or phone belongs to another server account; it shows
// that account's id, mission switches, coins and gems and, when confirmed, the game restarts
// into it. Made fresh for each offer.
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class RecoverAccountPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "RecoverAccountPopupMenu";
    static constexpr const char* kScreenName = "recover-account";
    static constexpr const char* kConfirmSound = "Dialog_btn_click";
    static constexpr float kToastSeconds = 2.0f;

    // Template data.
    engine::Ref<engine::ui::Text> _userID_recoveryPart;
    engine::Ref<engine::GameObject> _missionSwitchsParent;
    engine::Ref<engine::ui::Text> _missionSwitchs_recoveryPart;
    engine::Ref<engine::ui::Text> _coins_recoveryPart;
    engine::Ref<engine::ui::Text> _gems_recoveryPart;
    engine::Ref<engine::ui::Button> _confirmRecoverBtn;
    engine::Ref<engine::ui::Button> _cancelRecoverBtn;

    /// Shows the offered account.
    virtual void ShowPopup(int userID, int missionSwitchs, int coins, int gems,
                           Action onClosePopup);
    /// Shows as laid out, without the pop-in; the backdrop does nothing, the close and cancel
    /// buttons close it.
    void Start() override;

private:
    /// Asks for the recovery once; a refusal leaves only cancel.
    void Confirm();
};

const ScreenSlots<RecoverAccountPopupMenu>& RecoverAccountSlots();
void BuildRecoverAccountPopupMenu(engine::GameObject& root);
