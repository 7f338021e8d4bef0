// Filling the car popup for a purchase with coins, with gems, or the car's story.
#include "garage/CarPopupMenu.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Texts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/CarShowroomPicture.h"
#include "garage/Shop.h"
#include "menus/TextAmount.h"

// The three public forms fill the same popup in one sequence: ShowCar sets the shared parts, the
// confirm button is set up next, and Open shows the result. Both purchases set the button up
// through ShowPurchase, which ties it to the caller's action and puts a closing action into the
// caller's slot. The story form wires the button to closing instead. A purchase press does not
// close the popup by itself here: it stays until the slot's action runs.
void CarPopupMenu::ShowCar(std::string_view title, std::string_view carName, int carWidth,
                           std::string_view carStory, const Texture& carTexture, bool showLock,
                           Action onClosePopupAction) {
    onClosePopup = std::move(onClosePopupAction);
    _CarPopup_Title_Txt->SetText(std::string(title));
    _CarPopup_CarName_Txt->SetText(std::string(carName));
    _CarPopup_Desc_Txt->SetText(std::string(carStory));
    _CarPopup_CarImage_Img->Show(carWidth, carTexture);
    _CarPopup_LockImage->SetActive(showLock);
    _CarPopup_CarLogo_Img->SetActive(false);
}

void CarPopupMenu::ShowPurchase(ResourceType currency, int price, std::string_view icon,
                                Action buttonConfirm, const ActionSlot& onSucces) {
    _CarPopup_ConfirmBtn_Txt->SetResourceType(currency);
    _CarPopup_ConfirmBtn_Txt->setText(std::to_string(price));
    ShowDialogIcon(*_CarPopup_ConfirmBtnIcon_Img, icon);
    auto& confirm = _CarPopup_Confirm_Btn->onClick();
    // Listeners add up, so without this clearing a press would also run the action left by an
    // earlier fill.
    confirm.RemoveAllListeners();
    // A purchase closes the popup at once through the success action; a second press during
    // the fade-out must not charge again.
    confirm.AddListener(WhileShowing([buttonConfirm = std::move(buttonConfirm)] {
        if (buttonConfirm) buttonConfirm();
    }));
    // The slot may be run after the popup is gone, so the action holds a Ref and tests it at that
    // moment instead of using a bare this.
    onSucces.Fill([self = engine::Ref<CarPopupMenu>(this)] {
        if (self) self->HideAndDestroy();
    });
}

// Comes last in each form, when all texts are set: the rebuild measures the story just written, on
// an object that is already active.
void CarPopupMenu::Open() {
    gameObject().SetActive(true);
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(
        engine::ui::RequireRect(*_CarPopup_Desc_Txt));
}

namespace {
/// The car's name shows in a purchase only while the shop is enabled.
std::string_view PurchaseName(std::string_view carName) {
    // A missing Shop counts as disabled. The empty view blanks the name; otherwise the view still
    // points at the caller's characters, which ShowCar copies into a string.
    return Shop::Instance && Shop::Instance->ShopIsEnable ? carName : std::string_view();
}
}  // namespace

void CarPopupMenu::ShowCarBuyPopup(std::string_view carName, int carWidth,
                                   std::string_view carStory, Texture carTexture,
                                   Action buttonConfirm, int caramount, ActionSlot onSuccesBuyCar,
                                   Action onClosePopupAction) {
    ShowCar(Texts::Get("car_popup_buy_title"), PurchaseName(carName), carWidth, carStory,
            carTexture, false, std::move(onClosePopupAction));
    ShowPurchase(ResourceType::Coin, caramount, "btn_coin_icon", std::move(buttonConfirm),
                 onSuccesBuyCar);
    Open();
}

void CarPopupMenu::ShowBuyWCarPopupWithGem(std::string_view carName, int carWidth,
                                           std::string_view carStory, Texture carTexture,
                                           Action buttonConfirm, int carGemAmount,
                                           ActionSlot onSuccesBuyCar, Action onClosePopupAction) {
    ShowCar(Texts::Get("car_popup_gem_title"), PurchaseName(carName), carWidth, carStory,
            carTexture, true, std::move(onClosePopupAction));
    ShowPurchase(ResourceType::Gem, carGemAmount, "btn_gem_icon", std::move(buttonConfirm),
                 onSuccesBuyCar);
    Open();
}

void CarPopupMenu::ShowCarStory(std::string_view carName, int carWidth, std::string_view carStory,
                                Texture carTexture, Action onClosePopupAction) {
    ShowCar(Texts::Get("car_popup_story_title"), carName, carWidth, carStory, carTexture, false,
            std::move(onClosePopupAction));
    // A story has no price, so the amount field carries a word and the currency icon is switched
    // off.
    _CarPopup_ConfirmBtn_Txt->setText(Texts::Get("car_popup_close"));
    _CarPopup_ConfirmBtnIcon_Img->gameObject().SetActive(false);
    auto& confirm = _CarPopup_Confirm_Btn->onClick();
    confirm.RemoveAllListeners();
    confirm.AddListener(CloseTap());
    Open();
}
