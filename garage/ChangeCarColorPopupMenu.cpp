// Filling and wiring the paint popup.
#include "garage/ChangeCarColorPopupMenu.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/Texts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "garage/CarShowroomPicture.h"
#include "menus/TextAmount.h"

// Fills the paint popup and turns its button presses into previews, a purchase request or a return
// to the paint in use. Show does the setup: PaintButtons decides how many colour buttons are used,
// and each shown one leads to SelectColor. `_selectedColor` keeps the paint in use and
// `_previewed` the one being tried, and confirm acts only while the two differ. Repainting the car
// and charging for it are left to the callbacks given to Show.
PaintButtons PaintButtons::For(int paletteSize, int buttons, int selectedColor) {
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its
    // upper bound lies below its lower one.
    const int shown = std::clamp(paletteSize, 0, std::max(buttons, 0));
    // With 4 colours, 6 buttons and paint 5, shown is 4 and the selection falls back to 0. An
    // empty palette also gives selected 0, so callers must check shown before using it as a button
    // index.
    return {shown, selectedColor >= 0 && selectedColor < shown ? selectedColor : 0};
}

void ChangeCarColorPopupMenu::SizeButtons(int selected) {
    for (std::size_t i = 0; i < _ChangeColorPopUp_SelecColorBtns_Btns.size(); ++i) {
        const float scale = static_cast<int>(i) == selected ? 1.0f : 0.5f;
        _ChangeColorPopUp_SelecColorBtns_Btns[i]->transform().SetLocalScale({scale, scale, 1});
    }
}

void ChangeCarColorPopupMenu::SelectColor(int index,
                                          const std::function<void(int)>& onSelectColor) {
    AudioManager::PlaySound(kSpraySound);
    // Set before the callback runs, so a callback that reads previewedColor() gets the new colour.
    _previewed = index;
    if (onSelectColor) onSelectColor(index);
    SizeButtons(index);
    const auto& button = _ChangeColorPopUp_SelecColorBtns_Btns[static_cast<std::size_t>(index)];
    // The spray takes its colour from the button's image, which Show tinted from the palette, so
    // the popup needs no copy of the colour list.
    _ChangeColorPopUp_SprayParticle->SetColor(
        button->GetComponent<engine::ui::Image>()->color());
    _ChangeColorPopUp_SprayParticle->gameObject().SetActive(true);
    _sprayAnimator->SetTrigger(kSprayTrigger);
    // Going back to the paint in use hides confirm again.
    _ChangeColorPopUp_Confirm_Btn->gameObject().SetActive(index != _selectedColor);
}

void ChangeCarColorPopupMenu::Show(int selectedColor, int carWidth,
                                   std::shared_ptr<engine::render::RenderTexture> carTexture,
                                   std::vector<engine::render::Color> colors,
                                   int changeColorAmount, std::function<void(int)> OnSelectColor,
                                   Action setToPurchasedColor, Action OnConfirmBtnClick,
                                   ActionSlot onSuccesChangeColor, Action onClosePopupAction) {
    onClosePopup = std::move(onClosePopupAction);
    _ChangeColorPopUp_Title_Txt->SetText(Texts::Get("paint_popup_title"));
    _ChangeColorPopUp_CarImage_Img->Show(carWidth, carTexture);

    const auto& buttons = _ChangeColorPopUp_SelecColorBtns_Btns;
    const PaintButtons paint = PaintButtons::For(static_cast<int>(colors.size()),
                                                 static_cast<int>(buttons.size()), selectedColor);
    _selectedColor = paint.selected;
    _previewed = paint.selected;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        engine::ui::Button& button = *buttons[static_cast<std::size_t>(i)];
        // Cleared for hidden buttons too, so a second Show leaves no listener from an earlier
        // palette and no press is handled twice.
        button.onClick().RemoveAllListeners();
        button.gameObject().SetActive(i < paint.shown);
        if (i >= paint.shown) continue;
        button.GetComponent<engine::ui::Image>()->SetColor(colors[static_cast<std::size_t>(i)]);
        button.onClick().AddListener(
            WhileShowing([this, i, OnSelectColor] { SelectColor(i, OnSelectColor); }));
    }
    SizeButtons(_selectedColor);
    _ChangeColorPopUp_checkMark->gameObject().SetActive(paint.shown > 0);
    // With an empty palette no button is in use, so the mark stays hidden and keeps its parent.
    if (paint.shown > 0) {
        // As a child of the button the mark follows its scale, so it shrinks to half size while
        // another colour is previewed.
        _ChangeColorPopUp_checkMark->transform().SetParent(
            &buttons[static_cast<std::size_t>(_selectedColor)]->transform(), false);
        _ChangeColorPopUp_checkMark->SetAnchoredPosition({0, 0});
        _ChangeColorPopUp_checkMark->transform().SetLocalScale({1, 1, 1});
    }

    _ChangeColorPopUp_ConfirmBtn_Txt->setText(std::to_string(changeColorAmount));
    ShowDialogIcon(*_confirmIcon, "btn_coin_icon");
    auto& confirm = _ChangeColorPopUp_Confirm_Btn->onClick();
    confirm.RemoveAllListeners();
    // The paint in use is never bought again, and a press during the fade-out after a
    // purchase does nothing.
    confirm.AddListener(WhileShowing([this, OnConfirmBtnClick] {
        if (_previewed != _selectedColor && OnConfirmBtnClick) OnConfirmBtnClick();
    }));
    _ChangeColorPopUp_Confirm_Btn->gameObject().SetActive(false);

    // The slot may be called after the popup is gone, so the action holds a Ref and tests it
    // instead of using `this`.
    onSuccesChangeColor.Fill([self = engine::Ref<ChangeCarColorPopupMenu>(this)] {
        if (self) self->HideAndDestroy();
    });
    // The garage closes the popup when it has put the paint back; closing here as well keeps
    // the popup closable without one.
    const Action putBack = WhileShowing([this, setToPurchasedColor] {
        AudioManager::PlaySound(kCloseSound);
        if (setToPurchasedColor) setToPurchasedColor();
        HideAndDestroy();
    });
    for (engine::ui::Button* button :
         {__backGround.Get(), __closeBtn.Get(), _ChangeColorPopUp_Cancel_Btn.Get()}) {
        // A template may lack one of these three buttons; the others are still wired.
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(putBack);
    }

    gameObject().SetActive(true);
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*__panelRect);
}
