// A death sensor on a body part of a character: touching the ground kills the character.
#pragma once

#include "engine/core/Component.h"

class CheckOfDeadCharacter : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
