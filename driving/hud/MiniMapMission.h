// The mission mini-map: a bar from the start to the finish with the car's icon moving along it.
#pragma once

#include "driving/hud/MiniMap.h"
#include "engine/ui/RectTransform.h"

class MiniMapMission : public MiniMap {
public:
    /// The finish marker at the bar's end, shown on the first frame.
    engine::Ref<engine::GameObject> _endPointOut;
    DistanceLabel _endPointOutTxt;
    /// The car's icon; its parent is the bar.
    engine::Ref<engine::ui::RectTransform> _carPosIcon;

    void Awake() override;
    void Start() override;

protected:
    void UpdateMap(float carPos) override;

private:
    int _miniMapWidth = 0;
    float _endPoint = 0.0f;
    float _levelDistance = 0.0f;
};
