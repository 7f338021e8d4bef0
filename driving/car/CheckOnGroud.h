// The car's ground sensor: a count of open ground contacts and the air-time meter that pays
// for jumps.
#pragma once

#include <limits>

#include "engine/core/Component.h"

class CheckOnGroud : public engine::Component {
public:
    /// The car touches the ground.
    bool OnGround() const { return _onGroundint > 0; }
    void AddOnGround() { ++_onGroundint; }
    void MineOnGround() { --_onGroundint; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    int _onGroundint = 0;
    float _airTime = 0.0f;
    /// The next air-time mark, seconds; nothing pays before the first landing.
    float _variableUnitAirTime = std::numeric_limits<float>::infinity();
    bool _airTimeViewerVisible = false;
};
