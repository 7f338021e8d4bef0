// A kill zone below the road: lost debris that falls in is switched off; the car body falling
// in loses the run.
#pragma once

#include "engine/core/Component.h"

class FailItemDisabaler : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
