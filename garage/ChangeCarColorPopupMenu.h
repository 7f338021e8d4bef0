// The paint popup of the garage: the player tries the car's colours on the showroom car and
// confirms a paint change, which the garage charges in coins.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "menus/ActionSlot.h"
#include "menus/PopupMenu.h"

class CarShowroomPicture;
class TextAmount;

/// Which colour buttons a palette fills and which one the paint in use marks: a palette
/// shorter than the buttons hides the rest, and a paint index without a shown button (a
/// damaged record) counts as paint 0.
struct PaintButtons {
    int shown = 0;
    int selected = 0;

    static PaintButtons For(int paletteSize, int buttons, int selectedColor);
};

class ChangeCarColorPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "ChangeCarColorPopupMenu";
    static constexpr const char* kSpraySound = "Spray_color";
    static constexpr const char* kSprayTrigger = "Spray";

    // Template data; the backdrop and close button are the base's.
    engine::Ref<engine::ui::Text> _ChangeColorPopUp_Title_Txt;
    engine::Ref<CarShowroomPicture> _ChangeColorPopUp_CarImage_Img;
    /// In the order of the car's colour list.
    std::vector<engine::Ref<engine::ui::Button>> _ChangeColorPopUp_SelecColorBtns_Btns;
    engine::Ref<engine::ui::Image> _ChangeColorPopUp_SprayParticle;
    engine::Ref<engine::render::Animator> _sprayAnimator;
    engine::Ref<engine::ui::RectTransform> _ChangeColorPopUp_checkMark;
    engine::Ref<engine::ui::Button> _ChangeColorPopUp_Confirm_Btn;
    engine::Ref<TextAmount> _ChangeColorPopUp_ConfirmBtn_Txt;
    engine::Ref<engine::ui::Image> _confirmIcon;
    engine::Ref<engine::ui::Button> _ChangeColorPopUp_Cancel_Btn;

    /// Opens the paints with `selectedColor` marked. A colour button previews its colour
    /// (`OnSelectColor`); confirm (shown for any other colour than the paint in use) asks the
    /// garage to buy the previewed one; the close button, the backdrop and cancel put the paint
    /// in use back (`setToPurchasedColor`). `onSuccesChangeColor` receives the action that
    /// closes the popup.
    virtual void Show(int selectedColor, int carWidth,
                      std::shared_ptr<engine::render::RenderTexture> carTexture,
                      std::vector<engine::render::Color> colors, int changeColorAmount,
                      std::function<void(int)> OnSelectColor, Action setToPurchasedColor,
                      Action OnConfirmBtnClick, ActionSlot onSuccesChangeColor,
                      Action onClosePopup);

    /// The colour being tried; the paint in use until a button is pressed.
    int previewedColor() const { return _previewed; }

    /// The backdrop and close button are wired by Show, not by the base.
    void Start() override { ShowAnimation(); }

private:
    void SelectColor(int index, const std::function<void(int)>& onSelectColor);
    void SizeButtons(int selected);

    int _selectedColor = 0;
    int _previewed = 0;
};
