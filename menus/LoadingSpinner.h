// Turns the loading box's busy indicator while it shows, on real time so it turns while paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class LoadingSpinner : public engine::Component {
public:
    /// Seconds per full turn.
    float secondsPerTurn = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween _turn;
};
