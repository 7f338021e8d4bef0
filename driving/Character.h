// A ragdoll driver or passenger. Declared only with what the car calls; built with the driver
// and passenger work.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

struct CharacterPos;

class Character : public engine::Component {
public:
    /// Seats the character at a seat of the car body.
    virtual void JoinToCar(int /*passengerNumber*/, engine::Vector2 /*characterPos*/,
                           engine::Vector2 /*sitPoint*/, engine::Vector2 /*HandPoint*/,
                           engine::Vector2 /*feetPoint*/, engine::Rigidbody2D& /*carRB*/,
                           bool /*isDriver*/) {}
};
