// The rim popup of the garage: the shown car's rims in a list, each previewed on the showroom
// car as it is chosen; confirm buys or fits the chosen one through the garage.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "garage/WheelRing.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class CarShowroomPicture;
class RecyclableScrollerWheelRing;
class TextAmount;
class WheelRingsManager;

class ChangeWheelRingPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "ChangeWheelRingPopupMenu";

    // Template data; the backdrop and close button are the base's.
    engine::Ref<engine::ui::Text> _ChangeWheelRingPopUp_Title_Txt;
    engine::Ref<CarShowroomPicture> _ChangeWheelRingPopUp_CarImage_Img;
    engine::Ref<engine::ui::Button> _ChangeWheelRingPopUp_Confirm_Btn;
    engine::Ref<TextAmount> _ChangeWheelRingPopUp_ConfirmBtn_Txt;
    engine::Ref<engine::ui::Image> _confirmIcon;
    engine::Ref<RecyclableScrollerWheelRing> _RecyclableScrollerWheelRing;

    /// Opens the shown car's rims with the fitted one chosen. Confirm hands the chosen list
    /// position to `OnConfirmBtnClick`; the close button and the backdrop hand
    /// `resetToPurchesdItem` whether the chosen rim differs from the fitted one. `ClosePopup`
    /// receives the action that closes the popup.
    virtual void Show(int selectedRingID, std::vector<int> opededRings, int carID, int carWidth,
                      std::shared_ptr<engine::render::RenderTexture> carTexture,
                      std::function<void(int)> OnConfirmBtnClick,
                      std::function<void(bool)> resetToPurchesdItem, Action onClosePopup,
                      ActionSlot ClosePopup);
    /// The player chose list position `index`: the showroom car wears it, and confirm offers
    /// what it would do.
    void ChangeSelectionRing(int index);

    int currentSelectedIndex() const { return _currentSelectedIndex; }

    /// The backdrop and close button are wired by Show, not by the base.
    void Start() override { ShowAnimation(); }

private:
    /// The id of the rim at list position `index`, or -1 for none.
    int RingIdAt(int index) const;

    engine::Ref<WheelRingsManager> wheelRingsManager;
    std::vector<WheelRingInCar> wheelRingInCars;
    std::vector<int> openedRingsIds;
    int _selectedRingID = 0;
    int selectedCarID = 0;
    int _currentSelectedIndex = -1;
};
