// Base of the level mini-maps: follows the car every frame and shows the metres driven.
#pragma once

#include "driving/hud/DistanceLabel.h"
#include "engine/core/Component.h"

class MiniMap : public engine::Component {
public:
    /// The mini-map of the current level scene.
    static inline engine::Ref<MiniMap> Instance;

    DistanceLabel _carDstanceTxt;

    /// Metres driven from the start marker, never below 0.
    float carPos() const { return _carPos; }

    /// Takes the level controller's start point and car: it must wake after the controller.
    void Awake() override;
    void Update() override;

protected:
    /// The step of every frame, with the car's world x; the base keeps the metres driven.
    virtual void UpdateMap(float carPos) = 0;

    float __startPoint = 0.0f;
    float _carPos = 0.0f;
    engine::Ref<engine::GameObject> __carTransform;
};
