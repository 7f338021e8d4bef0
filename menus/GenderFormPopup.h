// The gender form: the player picks a gender and types a birth year of the Persian solar
// calendar; both go to analytics and into the account record the backend requests carry.
// Nothing closes it but its confirm, which stays off until a gender is picked.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "menus/PopupMenu.h"
#include "menus/ScreenSlots.h"

class GenderFormPopup : public PopupMenu {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplateName = "GenderFormPopup";
    static constexpr const char* kScreenName = "gender-form";
    static constexpr const char* kClickSound = "Dialog_btn_click";
    static constexpr int kYearDigits = 4;

    // Template data.
    engine::Ref<engine::ui::Button> _maleBtn;
    engine::Ref<engine::ui::Button> _femaleBtn;
    engine::Ref<engine::ui::InputField> _birtDayYear_input;
    engine::Ref<engine::ui::Button> _confirmBtn;
    engine::Ref<engine::GameObject> _selectedMark;

    /// "Male" or "Female"; empty until a choice.
    std::string _userGender;

    /// Keeps the close action and binds the confirm.
    virtual void Show(Action onClosePopup);
    /// Binds the gender buttons; neither the backdrop nor the close button closes the form.
    void Start() override;

    /// The age bucket analytics groups players by: the age in solar years, odd ages raised by
    /// one; "40" from 41 to 100; "Unknown" below 3 or from 101.
    static std::string getUserAge(int year);
    /// The trimmed input as a whole number of any script's digits; 0 when it is not one.
    static int ReadYear(const std::string& text);

private:
    void Choose(engine::ui::Button& button, const char* gender);
    void Confirm();
};

const ScreenSlots<GenderFormPopup>& GenderFormSlots();
void BuildGenderFormPopup(engine::GameObject& root);
