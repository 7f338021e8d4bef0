// The gender form's choice, its age buckets and its confirm.
#include "menus/GenderFormPopup.h"

#include <charconv>

#include "backend/AccountManager.h"
#include "backend/AsciiDigits.h"
#include "core/AudioManager.h"
#include "core/ShamsiCalendar.h"
#include "engine/platform/Services.h"
#include "engine/text/Trim.h"
#include "menus/MenuScreens.h"
#include "menus/PopupInputs.h"

namespace {

// Asks the player for a gender and a birth year and reports both. Start prepares the form with
// confirm disabled, Choose stores the gender and enables it, and Show binds it to Confirm, which
// reads the year, reports the answers and closes the form. A gender is therefore required, while a
// missing or unreadable year goes through as 0. The analytics dimension gets a rounded age; the
// event and the account get the year itself.
constexpr int kOldestAge = 100;
constexpr int kTopBucketFrom = 41;
constexpr int kTopBucket = 40;
constexpr int kYoungestBucket = 3;

}  // namespace

// Rounds an odd age up to an even one: in Shamsi year 1403, a birth year of 1380 gives 23 and so
// "24", and 1364 gives 39 and so "40". Ages 41 to 100 also answer "40". Ages under 3 or over 100
// are "Unknown", which covers year 0 and years still to come.
std::string GenderFormPopup::getUserAge(int year) {
    int age = shamsi_calendar::GetShamsiYear() - year;
    if (age > kOldestAge) return "Unknown";
    if (age >= kTopBucketFrom) return std::to_string(kTopBucket);
    if (age % 2 != 0) ++age;
    return age >= kYoungestBucket ? std::to_string(age) : "Unknown";
}

int GenderFormPopup::ReadYear(const std::string& text) {
    const std::string digits = AsciiDigits(engine::text::TrimBlanks(text));
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    // The whole text must be a number: empty input, "13x" and a value too large for an int all
    // give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? year : 0;
}

void GenderFormPopup::Start() {
    // Takes off what was bound to the backdrop and the close button, so taps there no longer leave
    // the form.
    if (__backGround) __backGround->onClick().RemoveAllListeners();
    if (__closeBtn) __closeBtn->onClick().RemoveAllListeners();
    if (_selectedMark) _selectedMark->SetActive(false);
    if (_confirmBtn) _confirmBtn->SetInteractable(false);
    for (auto [button, gender] : {std::pair{_maleBtn.Get(), "Male"}, std::pair{_femaleBtn.Get(), "Female"}}) {
        if (!button) continue;
        button->onClick().RemoveAllListeners();
        // The captured gender points to a string literal, so it is still valid when the tap comes.
        button->onClick().AddListener([this, button, gender] { Choose(*button, gender); });
    }
}

void GenderFormPopup::Choose(engine::ui::Button& button, const char* gender) {
    AudioManager::PlaySound(kClickSound);
    if (_selectedMark) {
        // Under the chosen button, centred on it.
        engine::Transform& mark = _selectedMark->transform();
        // Moved before it is placed: anchors are relative to the parent, so the same values centre
        // the mark on either button.
        mark.SetParent(&button.transform(), false);
        if (auto* rect = _selectedMark->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 0});
        }
        mark.SetLocalScale({1, 1, 1});
        // The first sibling is drawn behind the button's other children.
        mark.SetAsFirstSibling();
        _selectedMark->SetActive(true);
    }
    if (_confirmBtn) _confirmBtn->SetInteractable(true);
    _userGender = gender;
}

void GenderFormPopup::Show(Action onClosePopup) {
    this->onClosePopup = std::move(onClosePopup);
    if (!_confirmBtn) return;
    _confirmBtn->onClick().RemoveAllListeners();
    _confirmBtn->onClick().AddListener(WhileShowing([this] { Confirm(); }));
}

void GenderFormPopup::Confirm() {
    AudioManager::PlaySound(kClickSound);
    const int year = ReadYear(_birtDayYear_input ? _birtDayYear_input->text() : std::string());
    auto& analytics = engine::platform::Services::GameAnalytics();
    // Both dimensions are set before the event so that it is recorded with them.
    analytics.SetCustomDimension(2, _userGender);
    analytics.SetCustomDimension(3, getUserAge(year));
    analytics.DesignEvent("Gender:" + _userGender + ":" + std::to_string(year), year);
    // The account gets only the first letter, "M" or "F".
    if (AccountManager::Instance)
        AccountManager::Instance->SetUserGenderAndBirthday(_userGender.substr(0, 1), year);
    if (_confirmBtn) _confirmBtn->SetInteractable(false);
    HideAndDestroy();
}

const ScreenSlots<GenderFormPopup>& GenderFormSlots() {
    using Slots = ScreenSlots<GenderFormPopup>;
    using D = GenderFormPopup;
    static const Slots slots(popup_inputs::Joined<Slots::Slot>(
        {
            Slots::Bind("backdrop", &D::__backGround),
            Slots::Bind("panel", &D::__panelRect),
            Slots::Bind("male", &D::_maleBtn),
            Slots::Bind("female", &D::_femaleBtn),
            Slots::Bind("confirm", &D::_confirmBtn),
            Slots::Bind("selected_mark", &D::_selectedMark),
        },
        {popup_inputs::InputSlots<D>("year")}));
    return slots;
}

void BuildGenderFormPopup(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    auto& popup = root.AddComponent<GenderFormPopup>();
    // The year input below is made from the parts this returns, so the screen has to be built
    // first.
    const BuiltSlots built = menu_screens::Build(root, GenderFormPopup::kScreenName, GenderFormSlots(), popup);
    popup._birtDayYear_input = &popup_inputs::MakeInput(
        built, "year", engine::ui::InputField::ContentType::IntegerNumber, GenderFormPopup::kYearDigits);
}
