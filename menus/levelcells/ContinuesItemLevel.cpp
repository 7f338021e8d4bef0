// The more-levels dialog: shown at once, over any menu, with the top bar hidden.
#include "menus/levelcells/ContinuesItemLevel.h"

#include "core/AudioManager.h"
#include "core/Texts.h"
#include "menus/SocialPages.h"
#include "menus/UIPopupManager.h"

// Wires the button on the cell's own object to a static dialog opener, so a click needs nothing
// from the cell itself. Without a button the component does nothing.
void ContinuesItemLevel::Awake() {
    _continuesBtn = GetComponent<engine::ui::Button>();
    if (!_continuesBtn) return;
    // Clearing first keeps one click from opening the dialog twice if the button already had a
    // listener.
    _continuesBtn->onClick().RemoveAllListeners();
    _continuesBtn->onClick().AddListener(&ShowComingLevelsDialog);
}

void ContinuesItemLevel::ShowComingLevelsDialog() {
    if (!UIPopupManager::Instance) return;
    UIPopupManager::Instance->ShowDialogPublic(
        false, Texts::Get("more_levels_title"), Texts::Get("more_levels_subtitle"),
        Texts::Get("more_levels_text"), "", Texts::Get("more_levels_follow"), "",
        [] {
            // The callback captures nothing, so it does not depend on the cell.
            AudioManager::PlaySound("Dialog_btn_click");
            social_pages::OpenInstagram();
        },
        "", nullptr, nullptr, UIManager::MainMenus::None, nullptr, true, false,
        TopCanvasMode::Hidden);
}
