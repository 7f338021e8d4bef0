// The upgrade popup: the next level of one of a car's upgrades, bought with coins or free with
// an ad, its success, and the notice that the upgrade is at its top level.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

enum class UpgradeType;
class TextAmount;

/// The texts and icon of one upgrade kind; all empty for a kind the popup does not know.
struct UpgradeKindTexts {
    std::string name;
    std::string description;
    std::string topLevel;
    std::string icon;

    static UpgradeKindTexts Of(UpgradeType type);
};

class UpgradeCarPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "UpgradeCarPopupMenu";
    static constexpr const char* kSuccessSound = "Upgrade_success";
    static constexpr const char* kPulseTrigger = "Pulse";
    /// Real seconds the success shows before the popup closes.
    static constexpr float kSuccessSeconds = 1.0f;

    // Template data; the backdrop is the base's.
    engine::Ref<engine::ui::Text> _upgradePopup_Title;
    engine::Ref<engine::ui::Image> _upgradePopup_UpgradeIconImage;
    engine::Ref<engine::GameObject> _upgradePopup_HighLightBGIconImg;
    engine::Ref<engine::GameObject> _upgradePopup_InfoPanel;
    engine::Ref<engine::ui::Image> _upgradePopup_InfoBackgroundImage;
    engine::Ref<engine::GameObject> _upgradePopup_UpIconImageParent;  ///< the up arrows
    engine::Ref<engine::GameObject> _upgradePopup_SucssesUpgradeParticle;
    engine::Ref<engine::ui::Text> _upgradePopup_UpgradeInfoTxt;
    engine::Ref<engine::render::Animator> _upgradePopup_upArrowAnimSuccessUpgrade;
    engine::Ref<engine::ui::Text> _upgradePopup_UpgradeDecriptionTxt;
    engine::Ref<engine::ui::Button> _upgradePopup_ConfirmBtn;
    engine::Ref<engine::ui::Image> _upgradePopup_ConfirmBtnIconImg;
    engine::Ref<TextAmount> _upgradePopup_ConfirmBtnTxt;
    engine::Ref<engine::ui::Button> _upgradePopup_ConfirmAdBtn;
    engine::Ref<engine::ui::Text> _upgradePopup_ConfirmAdBtnTxt;
    std::string _infoBackgroundSp = "upgrade_info";
    std::string _infoBackgroundTopLevelSp = "upgrade_info_top";

    /// The purchase of level u + 1 (shown as u + 2). The coin button runs `confirmBtnClick`,
    /// the ad button (shown with `isSetAd`) `AdBtnClick`; `onSuccessUpgrade` receives the
    /// success, which shows the new level and closes the popup a second later.
    virtual void ShowUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel,
                                   int upgradeAmount, bool isSetAd, Action confirmBtnClick,
                                   ActionSlot onSuccessUpgrade, Action onClosePopup,
                                   Action AdBtnClick);
    /// The notice that level u (shown as u + 1) is the top one; its button closes it.
    virtual void ShowDoneUpgradeDialog(UpgradeType upgradeType, int selectedUpgradeLevel,
                                       Action onClosePopup);

private:
    void ShowKind(const UpgradeKindTexts& kind, bool topLevel);
    void ShowSuccess(int selectedUpgradeLevel);
    engine::Routine CloseAfterSuccess();
    void Open();
};
