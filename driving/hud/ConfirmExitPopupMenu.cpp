// The exit question's two answers.
#include "driving/hud/ConfirmExitPopupMenu.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/GameManager.h"

// Wires the two answers from a table of button and member function, then plays the opening
// animation. Existing listeners are removed first, so a button never answers twice. Cancelling
// plays a sound and closes the popup, while confirming only asks GameManager for the home menu.
void ConfirmExitPopupMenu::Start() {
    const std::pair<engine::ui::Button*, void (ConfirmExitPopupMenu::*)()> answers[] = {
        {_miniDialog_Confirm_Btn.Get(), &ConfirmExitPopupMenu::confirmExit},
        {_miniDialog_Close_Btn.Get(), &ConfirmExitPopupMenu::CancelExit},
    };
    for (const auto& [button, answer] : answers) {
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(WhileShowing([this, answer] { (this->*answer)(); }));
    }
    ShowAnimation();
}

void ConfirmExitPopupMenu::confirmExit() {
    if (GameManager::Instance) GameManager::Instance->GoToHomeMenu(true);
}

void ConfirmExitPopupMenu::CancelExit() {
    AudioManager::PlaySound(kCancelSound);
    HideAndDestroy();
}
