// Filling and wiring the rim popup.
#include "garage/ChangeWheelRingPopupMenu.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/Texts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/CarShowroomPicture.h"
#include "garage/GarageManager.h"
#include "garage/RecyclableScrollerWheelRing.h"
#include "garage/WheelRingsManager.h"
#include "menus/TextAmount.h"

// Fills the rim popup and keeps the showroom car and the confirm button in step with the rim
// chosen in the list. Show takes the rims from the GarageManager and hands them to the scroller,
// whose callback leads to ChangeSelectionRing for each choice. Choices travel as list positions,
// and RingIdAt turns them into rim ids for comparison with the fitted rim. Confirm and close read
// the current position when pressed, not when wired.
int ChangeWheelRingPopupMenu::RingIdAt(int index) const {
    if (index < 0 || index >= static_cast<int>(wheelRingInCars.size())) return -1;
    return wheelRingInCars[static_cast<std::size_t>(index)].wheelRing->id;
}

void ChangeWheelRingPopupMenu::Show(int selectedRingID, std::vector<int> opededRings, int carID,
                                    int carWidth,
                                    std::shared_ptr<engine::render::RenderTexture> carTexture,
                                    std::function<void(int)> OnConfirmBtnClick,
                                    std::function<void(bool)> resetToPurchesdItem,
                                    Action onClosePopupAction, ActionSlot ClosePopup) {
    onClosePopup = std::move(onClosePopupAction);
    _ChangeWheelRingPopUp_Title_Txt->SetText(Texts::Get("rim_popup_title"));
    _ChangeWheelRingPopUp_CarImage_Img->Show(carWidth, carTexture);
    if (GarageManager* garage = GarageManager::Instance.Get()) {
        wheelRingInCars = garage->GetCarWheelWingsInCarArray();
        wheelRingsManager = garage->GetWheelRingsManager();
    }
    ClosePopup.Fill([self = engine::Ref<ChangeWheelRingPopupMenu>(this)] {
        if (self) self->HideAndDestroy();
    });
    // The parameter is moved from here, so the code below must use `openedRingsIds`. The fields
    // are filled before InitData because the scroller's callback reads them.
    openedRingsIds = std::move(opededRings);
    selectedCarID = carID;
    _selectedRingID = selectedRingID;
    _currentSelectedIndex = PositionOfRing(wheelRingInCars, selectedRingID);
    _RecyclableScrollerWheelRing->InitData(carID, wheelRingInCars, openedRingsIds, selectedRingID,
                                           [this](int index) { ChangeSelectionRing(index); });

    auto& confirm = _ChangeWheelRingPopUp_Confirm_Btn->onClick();
    confirm.RemoveAllListeners();
    // The fitted rim is never bought again, and a press during the fade-out after a purchase
    // does nothing.
    confirm.AddListener(WhileShowing([this, OnConfirmBtnClick] {
        // The comparison is by rim id, but the callback receives the list position.
        if (RingIdAt(_currentSelectedIndex) != _selectedRingID && OnConfirmBtnClick)
            OnConfirmBtnClick(_currentSelectedIndex);
    }));
    _ChangeWheelRingPopUp_Confirm_Btn->gameObject().SetActive(false);
    const Action reset = WhileShowing([this, resetToPurchesdItem] {
        AudioManager::PlaySound(kCloseSound);
        // True means another rim is being previewed: with rim 3 fitted and rim 7 chosen the
        // callback gets true, with rim 3 chosen again it gets false.
        if (resetToPurchesdItem) resetToPurchesdItem(RingIdAt(_currentSelectedIndex) != _selectedRingID);
        HideAndDestroy();
    });
    for (engine::ui::Button* button : {__backGround.Get(), __closeBtn.Get()}) {
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(reset);
    }
    gameObject().SetActive(true);
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*__panelRect);
}

void ChangeWheelRingPopupMenu::ChangeSelectionRing(int index) {
    _currentSelectedIndex = index;
    const int id = RingIdAt(index);
    // A position outside the list has no rim, so neither the car nor the confirm button changes.
    if (id < 0) return;
    if (GarageManager* garage = GarageManager::Instance.Get()) garage->changeRing(id);
    auto& confirm = *_ChangeWheelRingPopUp_Confirm_Btn;
    // An opened rim costs nothing more, so confirm offers to use it without a coin icon, and is
    // hidden when that rim is already fitted.
    if (std::ranges::find(openedRingsIds, id) != openedRingsIds.end()) {
        confirm.gameObject().SetActive(id != _selectedRingID);
        _confirmIcon->gameObject().SetActive(false);
        _ChangeWheelRingPopUp_ConfirmBtn_Txt->setText(Texts::Get("rim_popup_use"));
        return;
    }
    confirm.gameObject().SetActive(true);
    ShowDialogIcon(*_confirmIcon, "btn_coin_icon");
    // The price comes from the rings manager that Show took from the garage; without one the
    // button reads 0.
    _ChangeWheelRingPopUp_ConfirmBtn_Txt->setText(
        std::to_string(wheelRingsManager ? wheelRingsManager->GetRingAmountOnThisCar(id) : 0));
}
