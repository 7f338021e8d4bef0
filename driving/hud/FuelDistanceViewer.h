// The pointer to the nearest fuel gallon off screen: it sits at the screen edge toward the
// gallon and tells how far it is; while the tank runs low it points at a gallon at any distance.
#pragma once

#include <string_view>
#include <vector>

#include "driving/hud/AnimatorSwitch.h"
#include "driving/hud/DistanceLabel.h"
#include "driving/hud/LevelGauges.h"
#include "driving/pickups/FuelGallonCollectableGamePlay.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class FuelDistanceViewer : public engine::Component {
public:
    /// The pointer animator's switch.
    static constexpr std::string_view kCanShow = "Can show";

    engine::Ref<engine::render::Camera> mainCamera;
    /// The pointer, a child of this object's rect.
    engine::Ref<engine::ui::RectTransform> fuelDistanceViewer;
    /// Gallons farther than this are ignored while the warning is off, world units.
    float displayDistance = 60.0f;
    /// Gap between the pointer and the edges of this rect, canvas units.
    float padding = 50.0f;
    DistanceLabel fuelDistanceTxt;
    engine::Ref<AnimatorSwitch> fuelDistanceViewerAnimator;
    engine::Ref<engine::GameObject> carTransform;
    /// The rect the pointer moves in (this object's).
    engine::Ref<engine::ui::RectTransform> uiParent;
    std::vector<engine::Ref<FuelGallonCollectableGamePlay>> fuelGalonsArray;
    engine::Ref<::FuelIndicator> FuelIndicator;

    /// The pointer is shown.
    bool CanShow() const { return _canShow; }

    void Start() override;
    void Update() override;

private:
    /// The nearest gallon still on the road that counts now, or null.
    FuelGallonCollectableGamePlay* NearestGallon(engine::Vector3 car, float& squaredDistance) const;
    void SetCanShow(bool canShow);
    void PlacePointer(engine::Vector2 screenPoint);

    bool _canShow = false;
};
