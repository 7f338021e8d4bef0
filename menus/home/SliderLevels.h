// Slides the home screen's three level parts sideways: adventure in the middle, missions one
// screen and a divider to the right, the event part as far to the left.
#pragma once

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/Easing.h"
#include "engine/ui/RectTransform.h"

class SliderLevels : public engine::Component {
public:
    static inline engine::Ref<SliderLevels> Instane;

    // Scene data.
    engine::Ref<engine::ui::RectTransform> _missionPart, _adventurePart, _eventPart;
    engine::Ref<engine::ui::RectTransform> _homeMenuCanvas;
    /// Gap between neighbouring parts, canvas units.
    float divider = 20.0f;
    /// The slide's easing over progress 0 to 1; a slide takes one second of game time.
    engine::Ease animationCurve = engine::Ease::InOutSine;

    /// Slides to the part of `levelType`; the first call after waking jumps there.
    void GoToPart(LevelType levelType);

    bool isSliding() const { return _canSlide; }
    float targetX() const { return _end; }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Vector2 _canvasSize{};
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    float _start = 0;
    float _end = 0;
    float _time = 0;
    bool _canSlide = false;
    bool _isFirstOpen = true;
};
