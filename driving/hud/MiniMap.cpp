// Level mini-maps.
#include "driving/hud/MiniMap.h"

#include <algorithm>

#include "driving/run/LevelHandler.h"
#include "engine/core/GameObject.h"

void MiniMap::Awake() {
    if (const LevelHandler* level = LevelHandler::Instance.Get()) {
        __startPoint = level->startPointX;
        __carTransform = level->car;
    }
    Instance = this;
}

void MiniMap::Update() {
    if (__carTransform) UpdateMap(__carTransform->transform().position().x);
}

void MiniMap::UpdateMap(float carPos) {
    // The car stands about a unit past the marker at the start; that unit is not driven.
    _carPos = std::max(0.0f, carPos - __startPoint - 1.0f);
    _carDstanceTxt.Show(_carPos);
}
