// Filling a name plate.
#include "menus/home/Plate.h"

#include <string>

#include "backend/AccountManager.h"
#include "core/Texts.h"
#include "menus/UIPopupManager.h"

namespace {

bool IsBlank(std::string_view value) { return value.empty() || value == "-"; }

}  // namespace

// Plates that show other players do not claim Instance, and a second local plate leaves the first
// in place.
void Plate::Awake() {
    plateBtn = GetComponent<engine::ui::Button>();
    if (useLocalAccount && !Instance) Instance = this;
}

void Plate::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Runs at each enabling, so the plate picks up account changes made while it was hidden. The
// listeners are cleared first, or each enabling would add another popup call to one tap.
void Plate::OnEnable() {
    if (!useLocalAccount) return;
    RefreshFromLocalAccount();
    if (!plateBtn) return;
    plateBtn->onClick().RemoveAllListeners();
    plateBtn->onClick().AddListener([] {
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowSetNameAndPlateCodePopup(nullptr);
    });
}

void Plate::Set(std::string_view name, std::string_view plateCode) {
    if (plateNameTxt)
        plateNameTxt->SetText(IsBlank(name) ? Texts::Get("guest_user") : std::string(name));
    if (plateCodeTxt) plateCodeTxt->SetText(IsBlank(plateCode) ? "0" : std::string(plateCode));
}

void Plate::RefreshFromLocalAccount() {
    if (AccountManager::Instance) {
        const UserAccount account = AccountManager::Instance->userAccountInfo();
        // The name decides for both texts: an account without one shows the guest text and "0",
        // even if it has a plate code.
        if (!account.name.empty()) {
            Set(account.name, account.plate_code);
            return;
        }
    }
    Set("", "");
}
