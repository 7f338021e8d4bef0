// Filling and wiring the scene loader's dialog.
#include "menus/SceneLoaderMiniDialogPopup.h"

#include <string>

#include "core/AudioManager.h"
#include "engine/ui/LayoutRebuilder.h"

void SceneLoaderMiniDialogPopup::ConfigureDismissBehavior() {
    if (!__backGround || !__closeBtn) return;
    __backGround->onClick().RemoveAllListeners();
    __closeBtn->onClick().RemoveAllListeners();
    __closeBtn->gameObject().SetActive(_allowDismiss);
    // Still a raycast target, so taps never reach the loading screen behind.
    __backGround->SetInteractable(_allowDismiss);
    if (!_allowDismiss) return;
    const auto dismiss = WhileShowing([this] {
        AudioManager::PlaySound(kCloseSound);
        if (_onCloseItemsClick) _onCloseItemsClick();
        HideAndDestroy();
    });
    __backGround->onClick().AddListener(dismiss);
    __closeBtn->onClick().AddListener(dismiss);
}

void SceneLoaderMiniDialogPopup::ShowText(engine::ui::Text& text, std::string_view value) {
    text.SetText(std::string(value));
    text.gameObject().SetActive(!value.empty());
}

void SceneLoaderMiniDialogPopup::Show(std::string_view title, std::string_view description,
                                      std::string_view confirmBtnText, Action onConfirmBtnClick,
                                      Action onCloseItemsClick, bool allowDismiss) {
    _allowDismiss = allowDismiss;
    _onCloseItemsClick = std::move(onCloseItemsClick);
    ShowAnimation();
    ConfigureDismissBehavior();
    ShowText(*titleTxt, title);
    ShowText(*DescTxt, description);
    if (!confirmBtnText.empty()) {
        AudioManager::PlaySound(kCloseSound);
        auto& confirm = confirmBtn->onClick();
        confirm.RemoveAllListeners();
        // The caller decides what follows: the dialog stays open.
        confirm.AddListener(WhileShowing([action = std::move(onConfirmBtnClick)] {
            if (action) action();
        }));
        ConfirmBtnTxt->SetText(std::string(confirmBtnText));
    }
    confirmBtn->gameObject().SetActive(true);
    // The button holds the caption; both are laid out now so the caption fits on the first
    // frame.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(engine::ui::RequireRect(*confirmBtn));
}
