// Filling and wiring the generic dialog.
#include "menus/MiniDialogPopupMenu.h"

#include <string>

#include "core/AudioManager.h"
#include "engine/ui/LayoutRebuilder.h"

// Fills a newly instantiated dialog and wires its buttons in one call to Show. Empty texts switch
// their parts off, and old listeners are removed before new ones are added, so a button does not
// run two handlers. OK and cancel go through CloseThen, which closes the dialog before running the
// caller's action, letting that action open another dialog. The layout is rebuilt last, once the
// texts and parts have their final state.
MiniDialogPopupMenu::Action MiniDialogPopupMenu::CloseThen(Action then) {
    return WhileShowing([this, then = std::move(then)] {
        HideAndDestroy();
        if (then) then();
    });
}

// Switches the whole part, so anything beside the text disappears with it. An empty value leaves
// the old text untouched in the hidden part.
void MiniDialogPopupMenu::ShowPart(engine::GameObject& part, engine::ui::Text& text,
                                   std::string_view value) {
    if (!value.empty()) text.SetText(std::string(value));
    part.SetActive(!value.empty());
}

// The pattern, close button and backdrop may be unbound and are tested first; the other fields are
// used directly and must be bound before this call.
void MiniDialogPopupMenu::Show(std::string_view titleDialog, std::string_view titleDescription,
                               std::string_view description, std::string_view imageName,
                               std::string_view OkBtnTxt, std::string_view confirmBtnIconNameSp,
                               Action OnOkBtnClick, std::string_view cancellBtnTxt,
                               Action OnCancellBtnClick, Action onClosePopupAction,
                               const Action& otherActionInvokeWhenShow, bool BgBtnClickable,
                               bool isPattern) {
    if (_miniDialog_pattern) _miniDialog_pattern->SetActive(isPattern);
    if (__closeBtn) {
        __closeBtn->onClick().RemoveAllListeners();
        __closeBtn->onClick().AddListener(CloseTap());
    }
    if (__backGround) {
        __backGround->onClick().RemoveAllListeners();
        if (BgBtnClickable) __backGround->onClick().AddListener(CloseTap());
    }
    ShowAnimation();
    onClosePopup = std::move(onClosePopupAction);
    _miniDialog_Title_Txt->SetText(std::string(titleDialog));
    // Runs between the title and the rest: a title it changes stays, while the icon, sub-title,
    // description and buttons are still set below.
    if (otherActionInvokeWhenShow) otherActionInvokeWhenShow();

    if (imageName.empty())
        _miniDialog_Icon_Img->gameObject().SetActive(false);
    else
        ShowDialogIcon(*_miniDialog_Icon_Img, imageName);
    ShowPart(*_miniDialog_Info_Part, *_miniDialog_Info_Txt, titleDescription);
    ShowPart(*_miniDialog_Desc_Part, *_miniDialog_Desc_Txt, description);

    auto& ok = _miniDialog_ConfirmBtn_Btn->onClick();
    ok.RemoveAllListeners();
    // Hidden by default; ShowDialogIcon is reached only when both an OK text and an icon name are
    // given.
    _miniDialog_ConfirmBtnIcon_Img->gameObject().SetActive(false);
    // The OK text decides the wiring: when it is empty, OnOkBtnClick is dropped and the label
    // keeps the text it had.
    if (OkBtnTxt.empty()) {
        // A dialog must always be closable, whatever its caller left out.
        ok.AddListener(CloseThen(nullptr));
    } else {
        AudioManager::PlaySound(kCloseSound);
        ok.AddListener(CloseThen(std::move(OnOkBtnClick)));
        _miniDialog_ConfirmBtnText_Txt->SetText(std::string(OkBtnTxt));
        if (!confirmBtnIconNameSp.empty())
            ShowDialogIcon(*_miniDialog_ConfirmBtnIcon_Img, confirmBtnIconNameSp);
    }
    _miniDialog_ConfirmBtn_Btn->gameObject().SetActive(true);

    // The label alone decides: a cancel action passed with an empty label is not wired, and the
    // button is hidden.
    const bool hasCancel = !cancellBtnTxt.empty();
    if (hasCancel) {
        AudioManager::PlaySound(kCloseSound);
        auto& cancel = _miniDialog_CancelBtn_Btn->onClick();
        cancel.RemoveAllListeners();
        cancel.AddListener(CloseThen(std::move(OnCancellBtnClick)));
        _miniDialog_CancelBtnText_Txt->SetText(std::string(cancellBtnTxt));
    }
    _miniDialog_CancelBtn_Btn->gameObject().SetActive(hasCancel);

    gameObject().SetActive(true);
    // The panel fits its content on the first frame.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_miniDialog_Panel_Rect);
}
