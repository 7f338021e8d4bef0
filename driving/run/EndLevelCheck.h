// The finish line: the car body entering it while the run is going finishes the level.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Animator.h"

class EndLevelCheck : public engine::Component {
public:
    /// The finish area's animator; its "Hide" trigger fires at the finish.
    engine::Ref<engine::render::Animator> _greenAreaAniamtor;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    /// Car body colliders inside now: the car enters when the first of them does.
    int _carCollidersInside = 0;
};
