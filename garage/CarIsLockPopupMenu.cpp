// Filling the locked-car notice.
#include "garage/CarIsLockPopupMenu.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Texts.h"

void CarIsLockPopupMenu::Show(int carSwitchNeedToOpen, Action onClosePopupAction) {
    AudioManager::PlaySound(kShowSound);
    onClosePopup = std::move(onClosePopupAction);
    auto& confirm = _carIsLockPopup_ConfirmBtn->onClick();
    // The menu can be shown repeatedly; without this, every showing would add another close
    // handler to the button and one tap would run them all.
    confirm.RemoveAllListeners();
    confirm.AddListener(CloseTap());
    _carIsLockPopup_GoFreightTabGuide->SetActive(false);
    _carIsLockPopup_GoTaxiTabGuide->SetActive(true);
    // The count appears twice: beside this icon and inside the sentence below.
    ShowDialogIcon(*_carIsLockPopup_switchNeedToOpenLockInFloatPaneImg, "mission switch");
    _carIsLockPopup_switchNeedToOpenLockInFloatPanelTxt->SetText(
        std::to_string(carSwitchNeedToOpen));
    _carIsLockPopup_InfoTxt->SetText(Texts::Filled("car_lock_info", {carSwitchNeedToOpen}));
}
