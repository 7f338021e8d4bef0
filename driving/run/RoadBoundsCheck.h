// The edges of the world: the car body past either end of the road or below its floor has
// left the road for good, which loses the run.
#pragma once

#include "driving/level/RoadBounds.h"
#include "engine/core/Component.h"

class RoadBoundsCheck : public engine::Component {
public:
    RoadBounds bounds;

    /// Checked ahead of the car's step, where flips pay, and of the frame's updates, where air
    /// time pays (this object is made before the car), so nothing pays once the car is out.
    void FixedUpdate() override { Check(); }
    void Update() override { Check(); }

private:
    void Check() const;
};
