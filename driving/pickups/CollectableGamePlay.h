// Base of the pickups the car takes by touch: each pays at most once, and only while the run
// is on (after the first pedal press, before the finish or a loss).
#pragma once

#include "engine/core/Component.h"

class CollectableGamePlay : public engine::Component {
public:
    /// Taken in this run.
    bool IsCollected() const { return _isCollected; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    /// Runs once, at the first touch while the run is on; the pickup is already marked taken.
    virtual void OnTaken() = 0;

    bool _isCollected = false;
};
