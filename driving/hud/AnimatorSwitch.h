// A boolean animator parameter: setting it plays the animator's trigger for the new value.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"

class AnimatorSwitch : public engine::Component {
public:
    /// The parameter's name.
    std::string parameter;
    /// Triggers played when the parameter turns true and false.
    std::string onTrigger;
    std::string offTrigger;
    engine::Ref<engine::render::Animator> animator;

    /// Throws std::invalid_argument for a name other than `parameter`.
    void SetBool(std::string_view name, bool value);
    bool value() const { return _value; }

private:
    bool _value = false;
};
