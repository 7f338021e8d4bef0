// The slots a screen's code binds its fields to, declared once per screen: checked against the
// screen file at start and bound after each build.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/DataFileReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ScreenLayout.h"

namespace screen_slots {

/// Whether a node of the file gives a field of type T.
template <typename T>
bool Gives(const ScreenNode& node) {
    if constexpr (std::is_same_v<T, engine::ui::Text>)
        return node.text.has_value();
    else if constexpr (std::is_same_v<T, engine::ui::Image>)
        return node.image.has_value() && !node.image->raw;
    else if constexpr (std::is_same_v<T, engine::ui::RawImage>)
        return node.image.has_value() && node.image->raw;
    else if constexpr (std::is_same_v<T, engine::ui::Button>)
        return node.button;
    else
        return true;  // the object itself or its rect
}

template <typename T>
T& Part(engine::GameObject& object) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return object;
    else
        return *object.GetComponent<T>();
}

/// The object of a slot the screen's code uses, or its part T; the file was checked to have it.
template <typename T = engine::GameObject>
T& Get(const BuiltSlots& built, std::string_view slot) {
    return Part<T>(*built.find(slot)->second);
}

}  // namespace screen_slots

/// The fields of a `Screen` component bound by slot name.
template <typename Screen>
class ScreenSlots {
public:
    struct Slot {
        std::string name;
        std::function<bool(const ScreenNode&)> gives;
        std::function<void(Screen&, engine::GameObject&)> bind;
    };

    /// `Owner` is the screen's class or one it derives from (the popup's shared fields).
    template <typename T, typename Owner>
    requires std::is_base_of_v<Owner, Screen>
    static Slot Bind(std::string name, engine::Ref<T> Owner::*field) {
        return {std::move(name), &screen_slots::Gives<T>,
                [field](Screen& screen, engine::GameObject& object) {
                    screen.*field = &screen_slots::Part<T>(object);
                }};
    }

    /// A slot whose object or part the code takes after the build (screen_slots::Get) to add
    /// its behaviour to: an animator, a gauge, a spinner.
    template <typename T = engine::GameObject>
    static Slot Uses(std::string name) {
        return {std::move(name), &screen_slots::Gives<T>, {}};
    }

    explicit ScreenSlots(std::vector<Slot> slots) : slots_(std::move(slots)) {}

    /// Throws engine::data::DataFileError naming the file and the first slot the layout lacks
    /// or gives without the part the field needs.
    void Check(const ScreenLayout& layout) const {
        for (const Slot& slot : slots_) {
            const ScreenNode* node = layout.FindSlot(slot.name);
            if (!node)
                throw engine::data::DataFileError(layout.source() + ": no slot '" + slot.name +
                                                  "'");
            if (!slot.gives(*node))
                throw engine::data::DataFileError(layout.source() + ": slot '" + slot.name +
                                                  "' lacks the part its field needs");
        }
    }

    /// Check as a function, for the lists of screens checked at start.
    std::function<void(const ScreenLayout&)> Checks() const {
        return [this](const ScreenLayout& layout) { Check(layout); };
    }

    void Bind(Screen& screen, const BuiltSlots& built) const {
        for (const Slot& slot : slots_)
            if (slot.bind) slot.bind(screen, *built.find(slot.name)->second);
    }

private:
    std::vector<Slot> slots_;
};
