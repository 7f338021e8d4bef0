// The two info dialogs behind the home screen's switch and adventure-record counters.
#include "core/Texts.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

namespace {

// Both counters open their dialog through here: an unqueued one whose only labelled button has no
// action behind it, so it informs and changes nothing. Without a living popup factory the call
// does nothing.
void ShowInfoDialog(std::string_view title, std::string_view description,
                    std::string_view imageName) {
    if (!UIPopupManager::Instance) return;
    UIPopupManager::Instance->ShowDialogPublic(false, title, "", description, imageName,
                                               Texts::Get("got_it"), "", nullptr, "", nullptr,
                                               nullptr, UIManager::MainMenus::None, nullptr, true,
                                               false, TopCanvasMode::Hidden);
}

}  // namespace

// The texts are looked up on each call, so the dialog shows what Texts holds at that moment.
void UIManager::OpenMisstionSwitchPopup() {
    ShowInfoDialog(Texts::Get("switch_info_title"), Texts::Get("switch_info_text"),
                   "misstion_switch_icon");
}

void UIManager::OpenAdventureRecordPopup() {
    ShowInfoDialog(Texts::Get("adventure_record_title"), Texts::Get("adventure_record_text"),
                   "adventure_record_icon");
}
