// The zone on the track where the air-rotation lesson starts: the car body's arrival starts it.
#pragma once

#include "engine/core/Component.h"

class TutorialGameplay;

class TutorialGameplayTrigger : public engine::Component {
public:
    engine::Ref<TutorialGameplay> _tutorialGameplay;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
