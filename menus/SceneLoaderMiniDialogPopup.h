// The dialog the scene loader shows on the loading screen, before any menu exists: a title, a
// description, a confirm button whose action the caller owns, and an optional dismissal.
#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"

class SceneLoaderMiniDialogPopup : public PopupMenu {
public:
    /// The template the scene loader instantiates.
    static constexpr const char* kTemplateName = "SceneLoaderMiniDialogPopup";

    using Action = std::function<void()>;

    // Template data.
    engine::Ref<engine::ui::Text> titleTxt;       ///< hidden without a title
    engine::Ref<engine::ui::Text> DescTxt;        ///< hidden without a description
    engine::Ref<engine::ui::Button> confirmBtn;   ///< always shown; never closes the dialog
    engine::Ref<engine::ui::Text> ConfirmBtnTxt;  ///< the confirm button's caption

    /// Fills and opens the dialog; called right after it is instantiated. Empty texts and actions
    /// are absent. With `allowDismiss` the backdrop and the close button run `onCloseItemsClick`
    /// and close the dialog; without it there is no close button and the backdrop is inert.
    void Show(std::string_view title, std::string_view description, std::string_view confirmBtnText,
              Action onConfirmBtnClick, Action onCloseItemsClick, bool allowDismiss);

    /// Wires the dismissal again; no base listeners and no second pop-in.
    void Start() override { ConfigureDismissBehavior(); }

private:
    /// Rewires the backdrop and the close button as `_allowDismiss` says; a dialog missing
    /// either cannot be dismissed.
    void ConfigureDismissBehavior();
    static void ShowText(engine::ui::Text& text, std::string_view value);

    bool _allowDismiss = true;
    Action _onCloseItemsClick;
};
