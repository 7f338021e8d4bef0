// The popup of a grant or deduction of gems, coins and money by the server's administrator, with
// the administrator's message. It closes only through its confirm button, which applies the
// grant and flies the granted icons to their counters.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"
#include "menus/ResourceRewardData.h"
#include "menus/ScreenSlots.h"

class AdminGrantDataPopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "AdminGrantDataPopupMenu";
    static constexpr const char* kScreenName = "admin-grant";
    static constexpr const char* kConfirmSound = "Dialog_btn_click";
    /// The most icons one row sends flying.
    static constexpr int kMaxIcons = 20;
    static constexpr float kIconStartOffset = 0.2f;

    // Template data.
    engine::Ref<engine::GameObject> _coinItem;
    engine::Ref<engine::GameObject> _gemItem;
    engine::Ref<engine::GameObject> _moneyItem;
    engine::Ref<engine::ui::Text> _coinAmount_AdminGrantTxt;
    engine::Ref<engine::ui::Text> _gemsAmount_AdminGrantTxt;
    engine::Ref<engine::ui::Text> _moneyAmount_AdminGrantTxt;
    engine::Ref<engine::ui::Text> _adminMessage_AdminGrantTxt;
    engine::Ref<engine::ui::Button> _confirmAdminGrantBtn;

    /// Shows the grant: a row per amount other than 0 (a deduction with its minus sign) and the
    /// message, or the greeting when it is blank.
    virtual void Show(int gems, int coins, int money, std::string_view adminMessage,
                      Action onConfirmBtnClick, Action onClosePopup);

    /// Only the confirm button closes a grant: the backdrop and close button do nothing, and
    /// it shows without the pop-in.
    void Start() override;

    /// The icon flights the confirm starts, one per granted resource with a counter on screen.
    const std::vector<ResourceCollectAnimationRequest>& Requests() const { return _requests; }

private:
    struct Row {
        ResourceType resource;
        int amount;
        engine::GameObject* item;
        engine::ui::Text* text;
    };
    void ShowRow(const Row& row);
    void Confirm();

    Action _onConfirm;
    std::vector<ResourceCollectAnimationRequest> _requests;
    std::vector<engine::GameObject*> _requestRows;
};

const ScreenSlots<AdminGrantDataPopupMenu>& AdminGrantSlots();
void BuildAdminGrantDataPopupMenu(engine::GameObject& root);
