// The zone on the track where the air-rotation lesson's slow motion ends: the car body's arrival
// lets time return to normal.
#pragma once

#include "engine/core/Component.h"

class TutorialGameplay;

class TutorialGameplayStopTrigger : public engine::Component {
public:
    engine::Ref<TutorialGameplay> _tutorialGameplay;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
