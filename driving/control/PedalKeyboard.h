// Desktop keys for the pedals: right arrow or D for the right pedal, left arrow or A for the
// left, through the input manager's handlers and its gate.
#pragma once

#include "engine/core/Component.h"

class PedalKeyboard : public engine::Component {
public:
    void Update() override;

private:
    bool rightHeld_ = false;
    bool leftHeld_ = false;
};
