// Plays a named sound on every click of a button.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class BtnClickSound : public engine::Component {
public:
    std::string _clickSoundName = "Regular btn click";
    /// The button on the same object unless the template names another.
    engine::Ref<engine::ui::Button> btn;

    void Awake() override;
};
