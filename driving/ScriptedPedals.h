// Holds pedals for a headless drive: presses them through the input manager as soon as its
// gate opens and never lets go.
#pragma once

#include "engine/core/Component.h"

class ScriptedPedals : public engine::Component {
public:
    bool holdRight = false;
    bool holdLeft = false;

    void Update() override;

private:
    bool _pressed = false;
};
