// The slide between the level parts, on game time after the frame's other updates.
#include "menus/home/SliderLevels.h"

#include <algorithm>

#include "engine/time/Clock.h"

void SliderLevels::Awake() {
    Instane = this;
    _isFirstOpen = true;
    _rectTransform = GetComponent<engine::ui::RectTransform>();
    if (_homeMenuCanvas) {
        const engine::ui::Rect canvas = _homeMenuCanvas->rect();
        _canvasSize = {canvas.width, canvas.height};
    }
    // With a canvas 1920 wide and a divider of 20 the step is 1940: missions stand at 1940,
    // adventure at 0 and the event part at -1940.
    const float step = _canvasSize.x + divider;
    const auto place = [this](engine::ui::RectTransform* part, float x) {
        if (!part) return;
        part->SetAnchorMin({0.5f, 0.5f});
        part->SetAnchorMax({0.5f, 0.5f});
        part->SetSizeDelta(_canvasSize);
        part->SetAnchoredPosition({x, 0});
    };
    place(_adventurePart.Get(), 0);
    place(_missionPart.Get(), step);
    place(_eventPart.Get(), -step);
}

void SliderLevels::OnDestroy() {
    if (Instane.Get() == this) Instane.Reset();
}

// Moves the rect that carries the parts, so the target is the opposite of the part's own place:
// missions at 1940 need -1940. A type without a part keeps the last target.
void SliderLevels::GoToPart(LevelType levelType) {
    const float step = _canvasSize.x + divider;
    if (levelType == LevelType::adventure)
        _end = 0;
    else if (levelType == LevelType::mission)
        _end = -step;
    else if (levelType == LevelType::Event)
        _end = step;
    if (!_rectTransform) return;
    if (_isFirstOpen) {
        _isFirstOpen = false;
        _rectTransform->SetAnchoredPosition({_end, 0});
        _time = 1;
        _canSlide = false;
        return;
    }
    _time = 0;
    // Starting from the current place lets a tap in mid-slide turn without a jump.
    _start = _rectTransform->anchoredPosition().x;
    _canSlide = true;
}

// Progress is capped at 1, so the last step lands on the target. Halfway from 0 to -1940 the
// InOutSine curve gives 0.5 and x is -970.
void SliderLevels::LateUpdate() {
    if (!_canSlide || !_rectTransform) return;
    _time = std::min(1.0f, _time + engine::Time::deltaTime());
    const float x = _start + (_end - _start) * engine::Evaluate(animationCurve, _time);
    _rectTransform->SetAnchoredPosition({x, 0});
    if (_time >= 1) _canSlide = false;
}
