// The pulsing circle over the motor card that tells a new player where upgrades are bought: it
// shows while the first taxi (car id 0) is shown and its highest motor level bought is below 4.
// It takes its turn in the overlay queue as a tutorial and gives it back at once, so the queue
// goes on while it pulses.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

class HintMotorUpgrade : public engine::Component {
public:
    /// The car the hint is for.
    static constexpr int kCarId = 0;
    /// The hint stops once the motor's highest bought level reaches this.
    static constexpr int kMotorLevel = 4;
    static constexpr float kPulseScale = 3.0f;

    // Template data.
    float durationAnimation = 1.2f;  ///< seconds of one pulse
    engine::Ref<engine::ui::Image> circleHint;

    /// Whether the circle pulses.
    bool isShowing() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Shows the hint through the overlay queue when it is due, hides it otherwise.
    void Check();
    bool IsDue() const;
    void Play();
    void Stop();

    std::function<void()> _closeOverView;
    /// A window is queued and has not shown yet.
    bool _waitingForWindow = false;
    engine::Tween _scale;
    engine::Tween _fade;
    engine::Subscription _purchased;
    engine::Subscription _refresh;
};
