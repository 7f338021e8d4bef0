// The look behind the air-rotation card's triggers, on real time since the card plays while the
// game stands still: "Play" fades the card in and rocks its car picture nose up and nose down
// without end, "Hide" fades it out.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class TutorialCardAnimator : public engine::Component {
public:
    static constexpr std::string_view kPlay = "Play";
    static constexpr std::string_view kHide = "Hide";
    static constexpr float kRockDegrees = 20.0f;
    static constexpr float kRockSeconds = 1.0f;  ///< real seconds each way

    /// The card's car picture.
    engine::Ref<engine::GameObject> _rockingCar;

    /// Throws std::invalid_argument for a name other than "Play" and "Hide".
    void SetTrigger(std::string_view trigger);
    /// The last trigger played; empty before the first.
    const std::string& lastTrigger() const { return lastTrigger_; }

private:
    std::string lastTrigger_;
    engine::Tween rock_;
};
