// Making the inputs and sliders of a built popup screen.
#include "menus/PopupInputs.h"

namespace popup_inputs {

// Turns slots of an already built screen into working controls: the component is added to the box
// or bar object, then pointed at its companion slots, found by name plus a fixed suffix. The
// screen's slot list must hold the same names, as InputSlots and SliderSlots produce them, before
// either function runs.
engine::ui::InputField& MakeInput(const BuiltSlots& built, const std::string& name,
                                  engine::ui::InputField::ContentType type, int limit) {
    auto& field = screen_slots::Get(built, name).AddComponent<engine::ui::InputField>();
    field.SetContentType(type);
    field.SetCharacterLimit(limit);
    field.SetTextComponent(&screen_slots::Get<engine::ui::Text>(built, name + "_text"));
    field.SetPlaceholder(&screen_slots::Get<engine::ui::Text>(built, name + "_hint"));
    return field;
}

engine::ui::Slider& MakeSlider(const BuiltSlots& built, const std::string& name) {
    auto& slider = screen_slots::Get(built, name).AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&screen_slots::Get<engine::ui::RectTransform>(built, name + "_fill"));
    slider.SetHandleRect(&screen_slots::Get<engine::ui::RectTransform>(built, name + "_handle"));
    return slider;
}

}  // namespace popup_inputs
