// The admin grant popup: its rows, its message and the confirm step.
#include "menus/AdminGrantDataPopupMenu.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "engine/text/Trim.h"
#include "menus/MenuScreens.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

// Shows one grant and carries it out on confirmation. Show keeps the callbacks, fills a row per
// resource and prepares an icon flight for each positive amount whose counter is on screen;
// Confirm runs the callback, corrects the flights' starting points, launches them and closes the
// popup. The flights and their rows sit in two parallel lists, where equal indexes belong
// together, so both are cleared and extended together.
void AdminGrantDataPopupMenu::Show(int gems, int coins, int money, std::string_view adminMessage,
                                   Action onConfirmBtnClick, Action onClosePopup) {
    this->onClosePopup = std::move(onClosePopup);
    _onConfirm = std::move(onConfirmBtnClick);
    _requests.clear();
    _requestRows.clear();
    const std::string message(engine::text::TrimBlanks(adminMessage));
    if (_adminMessage_AdminGrantTxt)
        _adminMessage_AdminGrantTxt->SetText(message.empty() ? Texts::Get("admin_grant_greeting")
                                                             : message);
    ShowRow({ResourceType::Gem, gems, _gemItem.Get(), _gemsAmount_AdminGrantTxt.Get()});
    ShowRow({ResourceType::Coin, coins, _coinItem.Get(), _coinAmount_AdminGrantTxt.Get()});
    ShowRow({ResourceType::Money, money, _moneyItem.Get(), _moneyAmount_AdminGrantTxt.Get()});
    if (_confirmAdminGrantBtn) {
        // Show may run again on the same popup; without this, one press would confirm twice.
        _confirmAdminGrantBtn->onClick().RemoveAllListeners();
        _confirmAdminGrantBtn->onClick().AddListener(WhileShowing([this] { Confirm(); }));
    }
}

// Draws one resource and queues its flight. A row whose object is not bound is skipped entirely,
// and an amount of 0 hides the row.
void AdminGrantDataPopupMenu::ShowRow(const Row& row) {
    if (!row.item) return;
    row.item->SetActive(row.amount != 0);
    if (row.amount == 0) return;
    if (row.text) row.text->SetText(KelTools::Math::KelMath::ToStingInt3Space(row.amount));
    engine::Vector3 counter;
    // A deduction is shown but sends no icons, and the counter's position is valid only when the
    // lookup succeeds. A grant of 50 gems flies 20 icons, the cap, while -30 coins only shows its
    // row.
    if (row.amount > 0 && UIManager::Instance &&
        UIManager::Instance->TryGetActiveResourceViewrPos(row.resource, counter)) {
        const engine::Vector3 start = row.item->transform().position();
        _requests.push_back({row.resource, std::min(row.amount, kMaxIcons),
                             {start.x, start.y, 0}, counter, kIconStartOffset});
        _requestRows.push_back(row.item);
    }
}

// Does not call the base class's Start.
void AdminGrantDataPopupMenu::Start() {
    if (__closeBtn) {
        __closeBtn->onClick().RemoveAllListeners();
        __closeBtn->gameObject().SetActive(false);
    }
    if (__backGround) __backGround->onClick().RemoveAllListeners();
}

// The grant is applied before any icon flies, and closing comes last because the rows' positions
// are still read here.
void AdminGrantDataPopupMenu::Confirm() {
    if (_onConfirm) _onConfirm();
    AudioManager::PlaySound(kConfirmSound);
    if (!_requests.empty() && UIPopupManager::Instance) {
        // The rows are laid out by now: the icons start where the player sees them.
        for (std::size_t i = 0; i < _requests.size(); ++i) {
            // Brings the row's transform up to date with its layout, so that the position read
            // next is the one on screen and replaces the one stored by Show.
            if (auto* rect = _requestRows[i]->GetComponent<engine::ui::RectTransform>())
                rect->ApplyChainToTransform();
            const engine::Vector3 at = _requestRows[i]->transform().position();
            _requests[i].StartPoint = {at.x, at.y, 0};
        }
        UIPopupManager::Instance->ShowCollectResources(_requests);
    }
    HideAndDestroy();
}

const ScreenSlots<AdminGrantDataPopupMenu>& AdminGrantSlots() {
    using Slots = ScreenSlots<AdminGrantDataPopupMenu>;
    using D = AdminGrantDataPopupMenu;
    // Built on the first call and shared by reference afterwards. It binds no close button, so
    // Start has to allow for a null one.
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("message", &D::_adminMessage_AdminGrantTxt),
        Slots::Bind("coins", &D::_coinItem),
        Slots::Bind("coins_text", &D::_coinAmount_AdminGrantTxt),
        Slots::Bind("gems", &D::_gemItem),
        Slots::Bind("gems_text", &D::_gemsAmount_AdminGrantTxt),
        Slots::Bind("money", &D::_moneyItem),
        Slots::Bind("money_text", &D::_moneyAmount_AdminGrantTxt),
        Slots::Bind("confirm", &D::_confirmAdminGrantBtn),
    });
    return slots;
}

void BuildAdminGrantDataPopupMenu(engine::GameObject& root) {
    menu_screens::Build(root, AdminGrantDataPopupMenu::kScreenName, AdminGrantSlots());
}
