// The name-and-plate popup's prefill, its checks and the rename.
#include "menus/SetNameAndPlateCodePopupMenu.h"

#include "backend/AccountManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Texts.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/text/Trim.h"
#include "events/LeaderboardManager.h"
#include "garage/Shop.h"
#include "menus/AllertUI.h"
#include "menus/ConnectionDialog.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"
#include "menus/UIPopupManager.h"
#include "menus/home/Plate.h"

namespace {

// The category the shop is opened on when the player has too few gems.
constexpr int kShopGemsCategory = 1;

/// A stored name or code worth showing: neither empty nor the "-" of a missing one.
bool Shown(const std::string& text) { return !text.empty() && text != "-"; }

// Counts decoded characters, not bytes, so the limits treat all scripts alike: "é" takes two bytes
// in UTF-8 but counts as 1.
int Characters(const std::string& text) { return static_cast<int>(engine::DecodeUtf8(text).size()); }

// Both the shown price and the price checked in Submit come from here. Without a data manager it
// is 0.
int RenamePrice() {
    return DataSaving::DataManager::Instance
               ? DataSaving::DataManager::Instance->GetGemAmountForRenameConfig()
               : 0;
}

}  // namespace

// Stores the callbacks and brings the popup to the front before filling it from the account. A
// name or code that is empty or "-" is not written, so the field keeps the text it had. The submit
// button is bound anew on each call.
void SetNameAndPlateCodePopupMenu::Show(Action onSuccess, Action onClosePopup) {
    _onSuccess = std::move(onSuccess);
    // The parameter hides the member of the same name, so this-> is needed to reach the member.
    this->onClosePopup = std::move(onClosePopup);
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    ShowAnimation();
    if (_title) _title->SetText(Texts::Get("name_plate_title"));
    if (AccountManager::Instance) {
        const UserAccount account = AccountManager::Instance->userAccountInfo();
        if (name_field && Shown(account.name)) name_field->SetText(account.name);
        if (plate_code_field && Shown(account.plate_code)) plate_code_field->SetText(account.plate_code);
    }
    if (amount_gem_for_rename)
        amount_gem_for_rename->SetText(std::to_string(RenamePrice()));
    else
        engine::Log::Error("SetNameAndPlateCodePopupMenu: no price text");
    // The base's first frame binds the backdrop and the close button to the same close.
    if (_submitBtn) {
        // Clearing first keeps a repeated Show from stacking listeners, which would send the
        // rename more than once per press.
        _submitBtn->onClick().RemoveAllListeners();
        _submitBtn->onClick().AddListener(WhileShowing([this] { Submit(); }));
    }
}

// Returns the first broken rule, name before plate, or nullopt when both pass. It does no
// trimming, so the caller must do that or blanks would count as characters. A name of 20
// characters passes and one of 21 gives "name_too_long" with 20; a plate code must have 2 to 8
// characters.
std::optional<SetNameAndPlateCodePopupMenu::Problem> SetNameAndPlateCodePopupMenu::InputProblem(
    const std::string& name, const std::string& plateCode) {
    if (name.empty()) return Problem{"name_empty"};
    if (Characters(name) > MAX_NAME_LENGTH) return Problem{"name_too_long", MAX_NAME_LENGTH};
    if (plateCode.empty()) return Problem{"plate_empty"};
    if (Characters(plateCode) == 1) return Problem{"plate_one_char"};
    if (Characters(plateCode) > MAX_PLATE_CODE_LENGTH)
        return Problem{"plate_too_long", MAX_PLATE_CODE_LENGTH};
    return std::nullopt;
}

// Checks in the order connection, gems, input, then sends the request. A player short of gems
// therefore gets the gems dialog even when the name is empty. Nothing is spent here; that waits
// for the success reply.
void SetNameAndPlateCodePopupMenu::Submit() {
    AudioManager::PlayConfirmSound();
    if (!connection_dialog::Online()) return;
    const std::string name(engine::text::TrimBlanks(name_field ? name_field->text() : ""));
    const std::string plate(
        engine::text::TrimBlanks(plate_code_field ? plate_code_field->text() : ""));
    // Read once and carried into the success reply, so the amount spent is the one checked here
    // even if the configured price changes meanwhile.
    const int price = RenamePrice();
    // Having exactly the price is enough: 50 gems pass for a price of 50, 49 do not. A missing
    // game manager is treated like too few gems.
    if (!GameManager::Instance || GameManager::Instance->Gems < price) {
        // The dialog leads to the shop, so it is offered only while the shop is enabled.
        if (UIPopupManager::Instance && Shop::Instance && Shop::Instance->ShopIsEnable)
            UIPopupManager::Instance->ShowIsMinGemsDialog([] {
                if (UIManager::Instance) UIManager::Instance->OpenShop(kShopGemsCategory);
            });
        return;
    }
    if (const auto problem = InputProblem(name, plate)) {
        // The limit fills the number in the text; for rules without a number it is 0.
        AllertUI::ShowAllert(Texts::Filled(problem->text, {problem->limit}), kToastSeconds);
        return;
    }
    // Blocks a second request while this one is open. Only the failure reply enables the button
    // again, since success closes the popup.
    if (_submitBtn) _submitBtn->SetInteractable(false);
    AllertUI::ShowMiniLoading(Texts::Get("please_wait"));
    // The reply may come after the player closed the popup: the gems are spent all the same,
    // and only a popup still there is touched.
    const engine::Ref<SetNameAndPlateCodePopupMenu> self(this);
    // The callbacks capture the Ref and a copy of _onSuccess, not the raw this, because they may
    // run after the popup is gone. Renamed is static for the same reason: the spending must not
    // need a living popup.
    AccountManager::Instance->SetUserNameAndPlate(
        name, plate,
        [self, price, onSuccess = _onSuccess] {
            Renamed(price);
            AllertUI::HideMiniLoading();
            if (onSuccess) onSuccess();
            if (self) self->HideAndDestroy();
        },
        [self] {
            AllertUI::HideMiniLoading();
            if (self && self->_submitBtn) self->_submitBtn->SetInteractable(true);
        });
}

// Spends the gems first, then refreshes the home plate and the local player's leaderboard entry.
// Each manager is tested on its own, so a missing one skips just its own step.
void SetNameAndPlateCodePopupMenu::Renamed(int price) {
    if (GameManager::Instance)
        GameManager::Instance->MineGem(price, nullptr, nullptr, kSpendItemType, kSpendItem);
    if (Plate::Instance) Plate::Instance->UpdatePlateNameAndPlateCode();
    if (LeaderboardManager::Instance) LeaderboardManager::Instance->RefreshLocalUserIdentity();
}

const ScreenSlots<SetNameAndPlateCodePopupMenu>& NameAndPlateSlots() {
    using Slots = ScreenSlots<SetNameAndPlateCodePopupMenu>;
    using D = SetNameAndPlateCodePopupMenu;
    // InputSlots adds the entries for the two fields under the prefixes "name" and "plate".
    // MakeInput in the builder uses the same prefixes, so a rename has to be made in both places.
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("close", &D::__closeBtn),
            Slots::Bind("title", &D::_title),
            Slots::Bind("price", &D::amount_gem_for_rename),
            Slots::Bind("submit", &D::_submitBtn),
        },
        {popup_inputs::InputSlots<D>("name"), popup_inputs::InputSlots<D>("plate")}));
    return slots;
}

void BuildSetNameAndPlateCodePopupMenu(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<SetNameAndPlateCodePopupMenu>();
    const BuiltSlots built =
        menu_screens::Build(root, SetNameAndPlateCodePopupMenu::kScreenName, NameAndPlateSlots(), popup);
    using Type = engine::ui::InputField::ContentType;
    // The fields get the same limits that InputProblem checks, so changing a constant moves both
    // together.
    popup.name_field = &popup_inputs::MakeInput(built, "name", Type::Standard,
                                                SetNameAndPlateCodePopupMenu::MAX_NAME_LENGTH);
    popup.plate_code_field = &popup_inputs::MakeInput(
        built, "plate", Type::Standard, SetNameAndPlateCodePopupMenu::MAX_PLATE_CODE_LENGTH);
}
