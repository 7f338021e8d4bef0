// The notice of a car still locked by switches: how many more the taxi missions must give.
#pragma once

#include <functional>

#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"

class CarIsLockPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "CarIsLockPopupMenu";
    static constexpr const char* kShowSound = "Not_enough_key";

    // Template data; the backdrop and close button are the base's.
    engine::Ref<engine::GameObject> _carIsLockPopup;  ///< the panel
    engine::Ref<engine::GameObject> _carIsLockPopup_GoFreightTabGuide;
    engine::Ref<engine::GameObject> _carIsLockPopup_GoTaxiTabGuide;
    engine::Ref<engine::GameObject> _carIsLockPopup_switchNeedToOpenLockFloatPanel;
    engine::Ref<engine::ui::Text> _carIsLockPopup_switchNeedToOpenLockInFloatPanelTxt;
    engine::Ref<engine::ui::Image> _carIsLockPopup_switchNeedToOpenLockInFloatPaneImg;
    engine::Ref<engine::ui::Text> _carIsLockPopup_InfoTxt;
    engine::Ref<engine::ui::Button> _carIsLockPopup_ConfirmBtn;

    /// Shows how many switches open the car; the confirm button closes the notice.
    virtual void Show(int carSwitchNeedToOpen, Action onClosePopup);
};
