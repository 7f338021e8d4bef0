// Text inputs and sliders in popup screens: a screen file lays out the box, its text and its
// hint (or the bar, its fill and its knob); the popup's build makes them work.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "menus/ScreenSlots.h"

namespace popup_inputs {

/// The slots of an input named `name`: the box, "<name>_text" and "<name>_hint".
template <typename Screen>
std::vector<typename ScreenSlots<Screen>::Slot> InputSlots(const std::string& name) {
    using Slots = ScreenSlots<Screen>;
    return {Slots::Uses(name), Slots::template Uses<engine::ui::Text>(name + "_text"),
            Slots::template Uses<engine::ui::Text>(name + "_hint")};
}

/// The slots of a slider named `name`: the bar, "<name>_fill" and "<name>_handle".
template <typename Screen>
std::vector<typename ScreenSlots<Screen>::Slot> SliderSlots(const std::string& name) {
    using Slots = ScreenSlots<Screen>;
    return {Slots::Uses(name), Slots::Uses(name + "_fill"), Slots::Uses(name + "_handle")};
}

/// `base` followed by `more`, for a screen's slot list.
template <typename Slot>
std::vector<Slot> Joined(std::vector<Slot> base, std::vector<std::vector<Slot>> more) {
    for (auto& part : more) base.insert(base.end(), part.begin(), part.end());
    return base;
}

/// Makes the built box `name` an input of `type` holding at most `limit` characters (0: any).
engine::ui::InputField& MakeInput(const BuiltSlots& built, const std::string& name,
                                  engine::ui::InputField::ContentType type, int limit);
/// Makes the built bar `name` a slider from 0 to 1.
engine::ui::Slider& MakeSlider(const BuiltSlots& built, const std::string& name);

}  // namespace popup_inputs
