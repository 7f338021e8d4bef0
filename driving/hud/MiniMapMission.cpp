// The mission mini-map.
#include "driving/hud/MiniMapMission.h"

#include "driving/run/LevelHandler.h"
#include "engine/core/GameObject.h"

// Moves the car's icon along the bar in proportion to the road driven. Awake measures the bar,
// Start reads both ends of the road and shows its length, and UpdateMap turns the metres driven
// into a position.
void MiniMapMission::Awake() {
    MiniMap::Awake();
    if (_carPosIcon)
        if (engine::ui::RectTransform* bar = _carPosIcon->parentRect())
            _miniMapWidth = static_cast<int>(bar->rect().width);
}

void MiniMapMission::Start() {
    if (const LevelHandler* level = LevelHandler::Instance.Get()) {
        _endPoint = level->endPointX;
        __startPoint = level->startPointX;
    }
    if (_endPointOut) _endPointOut->SetActive(true);
    _levelDistance = _endPoint - __startPoint;
    _endPointOutTxt.Show(_levelDistance);
}

void MiniMapMission::UpdateMap(float carPos) {
    // Has to come first: it refreshes _carPos, which the share below is made from.
    MiniMap::UpdateMap(carPos);
    // A road with its finish at its start counts as driven to the end.
    const float done = _levelDistance > 0.0f ? _carPos / _levelDistance : 1.0f;
    // On a 400 m road and a 300-unit bar, 100 m driven puts the icon at 75. The share has no upper
    // bound.
    if (_carPosIcon)
        _carPosIcon->SetAnchoredPosition({done * static_cast<float>(_miniMapWidth), 0.0f});
}
