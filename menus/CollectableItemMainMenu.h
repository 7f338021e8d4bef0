// One flying reward icon: glides to its counter on game time, fading towards half opacity, and
// removes itself once it arrives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"

class CollectableItemMainMenu : public engine::Component {
public:
    /// Starts the flight to `endPoint` (screen pixels) with smoothing time `timeSpeed` seconds.
    void Move(float timeSpeed, engine::Vector3 endPoint);

private:
    engine::Routine Fly();
    /// One frame of the flight.
    void Step();
    bool Arrived() const;

    engine::Vector3 _endPoint;
    float _timeSpeed = 0;
    engine::Ref<engine::ui::Image> _Img;
    engine::Vector2 reff;  ///< the smoothing's velocity
};
