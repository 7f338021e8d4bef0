// The driver popup: the six drivers, the one highlighted with its name, a buy button with its
// gem price under every driver not owned yet, and the confirm button that makes the highlighted
// driver the adventure driver. Buying never chooses; only the confirm button does.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/DriversName.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class SelectDriverPopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SelectDriverPopup";
    static constexpr const char* kScreenName = "select-driver";
    static constexpr const char* kClickSound = "Dialog_btn_click";

    // Template data.
    engine::Ref<engine::ui::Button> d0_btn, d1_btn, d2_btn, d3_btn, d4_btn, d5_btn;
    engine::Ref<engine::ui::Button> _confirmBtn;
    /// Drivers 1 to 5; driver 0 is free.
    engine::Ref<engine::ui::Button> _buyItem1_btn, _buyItem2_btn, _buyItem3_btn, _buyItem4_btn,
        _buyItem5_btn;
    engine::Ref<engine::ui::Text> _buusItem1_txt, _buusItem2_txt, _buusItem3_txt, _buusItem4_txt,
        _buusItem5_txt;
    engine::Ref<engine::ui::RectTransform> _activeBtnBackground;
    engine::Ref<engine::ui::Text> _activetTextDriverName;

    /// Opens on the driver set now; `onClosePopup` runs when it closes.
    virtual void Show(int setedDriverID, Action onClosePopup);
    /// Highlights a driver; an id outside the six only hides the name and leaves confirm off.
    void SelectDriver(int driverId);
    /// Shows each driver as owned (choosable) or for sale (its buy button with the price).
    void UpdatePopup();

    int setedDriverID() const { return _setedDriverID; }
    /// The name the player reads ("فرهاد").
    static const std::string& ShownName(DriversName name);

private:
    engine::ui::Button* DriverButton(int driverId) const;
    void BuyDriver(int driverId);

    int _setedDriverID = 0;
};

const ScreenSlots<SelectDriverPopup>& SelectDriverSlots();
void BuildSelectDriverPopup(engine::GameObject& root);
