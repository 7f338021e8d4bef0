// The generic dialog behind every message, warning and confirmation: title, optional sub-title,
// description and icon, an OK button and an optional cancel button.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"

class MiniDialogPopupMenu : public PopupMenu {
public:
    /// The template the popup factory instantiates.
    static constexpr const char* kTemplateName = "MiniDialogPopupMenu";

    using Action = std::function<void()>;

    // Template data.
    engine::Ref<engine::ui::RectTransform> _miniDialog_Panel_Rect;
    engine::Ref<engine::GameObject> _miniDialog_pattern;
    engine::Ref<engine::ui::Text> _miniDialog_Title_Txt;
    engine::Ref<engine::ui::Image> _miniDialog_Icon_Img;
    engine::Ref<engine::ui::Text> _miniDialog_Info_Txt;
    engine::Ref<engine::GameObject> _miniDialog_Info_Part;
    engine::Ref<engine::ui::Text> _miniDialog_Desc_Txt;
    engine::Ref<engine::GameObject> _miniDialog_Desc_Part;
    engine::Ref<engine::ui::Button> _miniDialog_ConfirmBtn_Btn;
    engine::Ref<engine::ui::Text> _miniDialog_ConfirmBtnText_Txt;
    engine::Ref<engine::ui::Button> _miniDialog_CancelBtn_Btn;
    engine::Ref<engine::ui::Text> _miniDialog_CancelBtnText_Txt;
    engine::Ref<engine::ui::Image> _miniDialog_ConfirmBtnIcon_Img;

    /// Fills and opens the dialog; called once, right after it is instantiated. Empty texts and
    /// actions are absent. OK and cancel close the dialog first, then run their action; without
    /// an OK text the OK button only closes it.
    void Show(std::string_view titleDialog, std::string_view titleDescription,
              std::string_view description, std::string_view imageName, std::string_view OkBtnTxt,
              std::string_view confirmBtnIconNameSp, Action OnOkBtnClick,
              std::string_view cancellBtnTxt, Action OnCancellBtnClick, Action onClosePopup,
              const Action& otherActionInvokeWhenShow, bool BgBtnClickable, bool isPattern);

    /// The dialog is wired by Show alone: no base listeners and no second pop-in.
    void Start() override {}

private:
    /// A listener that closes the dialog and then runs `then` (when given).
    Action CloseThen(Action then);
    static void ShowPart(engine::GameObject& part, engine::ui::Text& text, std::string_view value);
};
