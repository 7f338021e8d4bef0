// Filling the upgrade popup, and its success before it closes.
#include "garage/UpgradeCarPopupMenu.h"

#include <array>

#include "core/AudioManager.h"
#include "core/Texts.h"
#include "engine/time/Routine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/CarData.h"
#include "menus/TextAmount.h"

namespace {

// Runs the upgrade popup in its two forms, an offer of the next level and a notice that the top
// level is reached. Both take their texts and icon from one table by upgrade type, fill the shared
// widgets through ShowKind and finish with Open. In the offer the caller's actions do the buying;
// the caller gets the success step through a slot and runs it once the upgrade is done. That step
// swaps the look, disarms the buttons and starts the timed close.
struct KindEntry {
    UpgradeType type;
    TextKey name;
    TextKey description;
    TextKey topLevel;
    const char* icon;
};

// One row for each upgrade type the popup can show. A type without a row gets empty texts and no
// icon, so a new type needs a row here.
constexpr std::array kKinds{
    KindEntry{UpgradeType::Motor, "upgrade_motor_name", "upgrade_motor_desc", "upgrade_motor_top",
              "upgrade_motor"},
    KindEntry{UpgradeType::Tire, "upgrade_tire_name", "upgrade_tire_desc", "upgrade_tire_top",
              "upgrade_tire"},
    KindEntry{UpgradeType::Spring, "upgrade_spring_name", "upgrade_spring_desc",
              "upgrade_spring_top", "upgrade_spring"},
    KindEntry{UpgradeType::StickingToRoad, "upgrade_grip_name", "upgrade_grip_desc",
              "upgrade_grip_top", "upgrade_grip"},
    KindEntry{UpgradeType::Rotate, "upgrade_rotate_name", "upgrade_rotate_desc",
              "upgrade_rotate_top", "upgrade_rotate"},
    KindEntry{UpgradeType::Barband, "upgrade_barband_name", "upgrade_barband_desc",
              "upgrade_barband_top", "upgrade_strap"},
};

}  // namespace

UpgradeKindTexts UpgradeKindTexts::Of(UpgradeType type) {
    for (const KindEntry& kind : kKinds)
        if (kind.type == type)
            return {Texts::Get(kind.name), Texts::Get(kind.description),
                    Texts::Get(kind.topLevel), kind.icon};
    return {};
}

void UpgradeCarPopupMenu::ShowKind(const UpgradeKindTexts& kind, bool topLevel) {
    // Joined with nothing in between, so any space has to be part of the title text.
    _upgradePopup_Title->SetText(Texts::Get("upgrade_popup_title") + kind.name);
    _upgradePopup_UpgradeIconImage->SetSprite(kind.icon);
    _upgradePopup_UpgradeIconImage->gameObject().SetActive(!kind.icon.empty());
    _upgradePopup_InfoBackgroundImage->SetSprite(topLevel ? _infoBackgroundTopLevelSp
                                                          : _infoBackgroundSp);
    _upgradePopup_UpgradeDecriptionTxt->SetText(topLevel ? kind.topLevel : kind.description);
    // The up arrows and the highlight exclude each other: arrows while a next level exists,
    // highlight at the top. ShowSuccess makes the same swap.
    _upgradePopup_UpIconImageParent->SetActive(!topLevel);
    _upgradePopup_HighLightBGIconImg->SetActive(topLevel);
}

// The last step of both dialogs: the button row is laid out again only after the popup is active
// and the ad button has been shown or hidden.
void UpgradeCarPopupMenu::Open() {
    gameObject().SetActive(true);
    // The button row: the ad button may have come or gone.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(
        *_upgradePopup_ConfirmBtn->transform().parent()->gameObject().GetComponent<
            engine::ui::RectTransform>());
}

void UpgradeCarPopupMenu::ShowUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel,
                                            int upgradeAmount, bool isSetAd,
                                            Action confirmBtnClick, ActionSlot onSuccessUpgrade,
                                            Action onClosePopupAction, Action AdBtnClick) {
    onClosePopup = std::move(onClosePopupAction);
    // The caller keeps this action and may run it after the popup is gone, so it tests a reference
    // instead of using `this`.
    onSuccessUpgrade.Fill([self = engine::Ref<UpgradeCarPopupMenu>(this), selectedUpgradeLevel] {
        if (self) self->ShowSuccess(selectedUpgradeLevel);
    });
    ShowKind(UpgradeKindTexts::Of(upgradeType), false);
    // Levels count from 0 but are shown from 1, and this names the level being bought: at level 2,
    // shown as 3, the text says 4.
    _upgradePopup_UpgradeInfoTxt->SetText(
        Texts::Filled("upgrade_popup_to_level", {selectedUpgradeLevel + 2}));

    _upgradePopup_ConfirmBtnIconImg->gameObject().SetActive(true);
    _upgradePopup_ConfirmBtnTxt->setText(std::to_string(upgradeAmount));
    auto& confirm = _upgradePopup_ConfirmBtn->onClick();
    // The popup can be filled again, and a listener left from an earlier offer would start that
    // purchase as well.
    confirm.RemoveAllListeners();
    // The success removes this listener, so a second press after a purchase does nothing.
    confirm.AddListener(WhileShowing([confirmBtnClick = std::move(confirmBtnClick)] {
        if (confirmBtnClick) confirmBtnClick();
    }));
    // Shown explicitly, because an earlier success on this popup hides both buttons.
    _upgradePopup_ConfirmBtn->gameObject().SetActive(true);

    auto& ad = _upgradePopup_ConfirmAdBtn->onClick();
    ad.RemoveAllListeners();
    _upgradePopup_ConfirmAdBtnTxt->SetText(Texts::Get("upgrade_popup_free"));
    ad.AddListener(WhileShowing([AdBtnClick = std::move(AdBtnClick)] {
        if (AdBtnClick) AdBtnClick();
    }));
    _upgradePopup_ConfirmAdBtn->gameObject().SetActive(isSetAd);
    Open();
}

// Turns the open offer into its success look. `selectedUpgradeLevel` is still the level from
// before the purchase, hence the same + 2 as in the offer: from level 2 it shows 4.
void UpgradeCarPopupMenu::ShowSuccess(int selectedUpgradeLevel) {
    AudioManager::PlaySound(kSuccessSound);
    _upgradePopup_SucssesUpgradeParticle->SetActive(true);
    _upgradePopup_UpIconImageParent->SetActive(false);
    _upgradePopup_upArrowAnimSuccessUpgrade->SetTrigger(kPulseTrigger);
    _upgradePopup_UpgradeInfoTxt->SetText(
        Texts::Filled("upgrade_popup_level", {selectedUpgradeLevel + 2}));
    _upgradePopup_HighLightBGIconImg->SetActive(true);
    _upgradePopup_InfoBackgroundImage->SetSprite(_infoBackgroundTopLevelSp);
    for (engine::ui::Button* button : {_upgradePopup_ConfirmBtn.Get(),
                                       _upgradePopup_ConfirmAdBtn.Get()}) {
        // Cleared as well as hidden, so neither button can start another purchase during the
        // second before the popup closes.
        button->onClick().RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
    StartCoroutine(CloseAfterSuccess());
}

engine::Routine UpgradeCarPopupMenu::CloseAfterSuccess() {
    // Real seconds, so the wait does not depend on game time.
    co_await engine::RealSeconds{kSuccessSeconds};
    // The menu shell may have closed the popup meanwhile; it closes once.
    if (!BeginHide()) co_return;
    FadeOut(0.2f, 0.2f, [this] {
        // The caller's close action runs inside the fade's callback, before the popup starts its
        // own removal.
        if (onClosePopup) onClosePopup();
        DestroyDelay();
    });
}

// Reuses the offer's widgets for a notice with nothing to buy: no coin icon, no ad button, and a
// confirm button that only closes the popup.
void UpgradeCarPopupMenu::ShowDoneUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel,
                                                Action onClosePopupAction) {
    onClosePopup = std::move(onClosePopupAction);
    ShowKind(UpgradeKindTexts::Of(upgradeType), true);
    // Adds 1, not 2, because this names the level already reached: level 4 is shown as 5.
    _upgradePopup_UpgradeInfoTxt->SetText(
        Texts::Filled("upgrade_popup_level", {selectedUpgradeLevel + 1}));
    _upgradePopup_ConfirmBtnIconImg->gameObject().SetActive(false);
    // The price field carries the button's label here; the offer writes the amount into it again.
    _upgradePopup_ConfirmBtnTxt->setText(Texts::Get("ok"));
    auto& confirm = _upgradePopup_ConfirmBtn->onClick();
    // Removes the purchase action an earlier offer may have left, so this press only closes.
    confirm.RemoveAllListeners();
    confirm.AddListener(WhileShowing([this] { HideAndDestroy(); }));
    _upgradePopup_ConfirmBtn->gameObject().SetActive(true);
    _upgradePopup_ConfirmAdBtn->gameObject().SetActive(false);
    Open();
}
