// The connection dialog.
#include "menus/ConnectionDialog.h"

#include "backend/AccountManager.h"
#include "core/Texts.h"
#include "menus/UIPopupManager.h"

namespace connection_dialog {

// Answers whether the caller may go online and, if not, asks for the dialog itself. A missing
// AccountManager counts as offline.
bool Online() {
    if (AccountManager::Instance && AccountManager::Instance->IsConnectToNet()) return true;
    Show();
    return false;
}

void Show() {
    // Without a popup manager no dialog appears, yet Online still answers false.
    if (!UIPopupManager::Instance) return;
    UIPopupManager::Instance->ShowDialogPublic(
        false, Texts::Get("connection_title"), Texts::Get("connection_subtitle"), "",
        "Internet Error", Texts::Get("ok"), "", nullptr, "", nullptr, nullptr,
        UIManager::MainMenus::None, nullptr, true, false, TopCanvasMode::Hidden);
}

}  // namespace connection_dialog
