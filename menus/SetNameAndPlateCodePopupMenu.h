// The name-and-plate popup: the player's display name and licence-plate code, shown on the
// home menu's plate and the event leaderboards. A change costs gems, spent only once the
// server has taken it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/TextKeys.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class SetNameAndPlateCodePopupMenu : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "SetNameAndPlateCodePopupMenu";
    static constexpr const char* kScreenName = "name-plate";
    static constexpr const char* kCloseSound = "Hide_popup";
    static constexpr const char* kSpendItemType = "Profile";
    static constexpr const char* kSpendItem = "re_name name and plate code";
    static constexpr int MAX_NAME_LENGTH = 20;
    static constexpr int MAX_PLATE_CODE_LENGTH = 8;
    static constexpr float kToastSeconds = 2.0f;

    // Template data.
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::InputField> name_field;
    engine::Ref<engine::ui::InputField> plate_code_field;
    engine::Ref<engine::ui::Text> amount_gem_for_rename;
    engine::Ref<engine::ui::Button> _submitBtn;

    Action _onSuccess;

    /// Opens with the account's name and plate filled in and the price shown.
    virtual void Show(Action onSuccess, Action onClosePopup);

    /// The rule a trimmed name and plate code break, in the order they are told: the text and
    /// the number it names (0 for none).
    struct Problem {
        TextKey text;
        int limit = 0;
    };
    static std::optional<Problem> InputProblem(const std::string& name,
                                               const std::string& plateCode);

private:
    void Submit();
    /// The server took the change: the gems are spent and the plates shown anew.
    static void Renamed(int price);
};

const ScreenSlots<SetNameAndPlateCodePopupMenu>& NameAndPlateSlots();
void BuildSetNameAndPlateCodePopupMenu(engine::GameObject& root);
