// The car popup: buying an open car with coins, opening a locked car with gems, and the car's
// story, each over the showroom car's picture.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"
#include "menus/ResourceType.h"

class CarShowroomPicture;
class TextAmount;

class CarPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;
    using Texture = std::shared_ptr<engine::render::RenderTexture>;

    static constexpr const char* kTemplateName = "CarPopupMenu";

    // Template data.
    engine::Ref<engine::ui::Text> _CarPopup_Title_Txt;
    engine::Ref<CarShowroomPicture> _CarPopup_CarImage_Img;
    engine::Ref<engine::GameObject> _CarPopup_LockImage;  ///< drawn over the car
    engine::Ref<engine::ui::Text> _CarPopup_CarName_Txt;
    engine::Ref<engine::GameObject> _CarPopup_CarLogo_Img;
    engine::Ref<engine::ui::Text> _CarPopup_Info_Txt;
    engine::Ref<engine::ui::Text> _CarPopup_Desc_Txt;  ///< the story, wrapped
    engine::Ref<engine::ui::Button> _CarPopup_Confirm_Btn;
    engine::Ref<TextAmount> _CarPopup_ConfirmBtn_Txt;
    engine::Ref<engine::ui::Image> _CarPopup_ConfirmBtnIcon_Img;

    /// The purchase with coins. The button runs `buttonConfirm` while the popup shows; it stays
    /// open until the garage runs the action put in `onSuccesBuyCar`, which closes it, so a
    /// press after a purchase does nothing.
    virtual void ShowCarBuyPopup(std::string_view carName, int carWidth, std::string_view carStory,
                                 Texture carTexture, Action buttonConfirm, int caramount,
                                 ActionSlot onSuccesBuyCar, Action onClosePopup);
    /// The opening of a locked car with gems, the lock drawn over it; as ShowCarBuyPopup.
    virtual void ShowBuyWCarPopupWithGem(std::string_view carName, int carWidth,
                                         std::string_view carStory, Texture carTexture,
                                         Action buttonConfirm, int carGemAmount,
                                         ActionSlot onSuccesBuyCar, Action onClosePopup);
    /// The car's story; its button closes it.
    virtual void ShowCarStory(std::string_view carName, int carWidth, std::string_view carStory,
                              Texture carTexture, Action onClosePopup);

private:
    /// The parts every form shares: the name (only while the shop is enabled, for the
    /// purchases), the story, the picture, the lock and logo.
    void ShowCar(std::string_view title, std::string_view carName, int carWidth,
                 std::string_view carStory, const Texture& carTexture, bool showLock,
                 Action onClosePopup);
    /// A purchase: the price in its currency and the confirm that acts on the first press.
    void ShowPurchase(ResourceType currency, int price, std::string_view icon,
                      Action buttonConfirm, const ActionSlot& onSucces);
    /// Switches the popup on and lays the story out again.
    void Open();
};
