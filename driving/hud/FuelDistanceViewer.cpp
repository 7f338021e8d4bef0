// The fuel gallon pointer.
#include "driving/hud/FuelDistanceViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driving/hud/UIManagerLevel.h"
#include "driving/level/CameraManager.h"
#include "driving/run/LevelHandler.h"
#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

// Points the player to fuel outside the camera's view. Start gathers the gallons, camera, car and
// rects once, and Update works from those references each frame. NearestGallon picks a target, its
// projected position decides through SetCanShow whether the pointer shows, and PlacePointer then
// holds it inside this object's rect. The low-fuel warning, read from FuelIndicator, lifts the
// distance limit on the choice.
void FuelDistanceViewer::Start() {
    if (const UIManagerLevel* screen = UIManagerLevel::Instance.Get())
        FuelIndicator = screen->fuelIndicator;
    for (FuelGallonCollectableGamePlay* gallon :
         engine().FindObjectsOfType<FuelGallonCollectableGamePlay>())
        fuelGalonsArray.emplace_back(gallon);
    if (CameraManager::Instance)
        mainCamera = CameraManager::Instance->GetComponent<engine::render::Camera>();
    uiParent = GetComponent<engine::ui::RectTransform>();
    if (fuelDistanceViewer)
        fuelDistanceViewerAnimator = fuelDistanceViewer->GetComponent<AnimatorSwitch>();
    if (LevelHandler::Instance) carTransform = LevelHandler::Instance->car;
}

void FuelDistanceViewer::Update() {
    if (!carTransform || !mainCamera) return;
    float squared = 0.0f;
    const FuelGallonCollectableGamePlay* gallon =
        NearestGallon(carTransform->transform().position(), squared);
    const engine::Vector3 at = gallon ? gallon->transform().position() : engine::Vector3{};
    const engine::Vector3 eye = mainCamera->transform().position();
    // Tested before projecting, since a point at or behind the camera's depth has no usable screen
    // position.
    if (!gallon || at.z - eye.z <= 0.0f) {  // none, or behind the camera
        SetCanShow(false);
        return;
    }
    const SDL_Point screen{engine::ui::Screen::width(), engine::ui::Screen::height()};
    const engine::Vector2 pixel = mainCamera->WorldToScreen(at, screen);
    const float viewX = pixel.x / static_cast<float>(screen.x);
    const float viewY = 1.0f - pixel.y / static_cast<float>(screen.y);
    // On a screen 1000 pixels wide, pixel.x = 1200 gives viewX = 1.2, so the pointer shows; at 400
    // it gives 0.4 and y decides.
    SetCanShow(viewX < 0.0f || viewX > 1.0f || viewY < 0.0f || viewY > 1.0f);
    if (!_canShow) return;
    // The search compares squares, so the only root is taken here: 3400 becomes 58.3 and reads "58
    // m".
    fuelDistanceTxt.Show(std::sqrt(squared));
    PlacePointer({pixel.x, static_cast<float>(screen.y) - pixel.y});
}

FuelGallonCollectableGamePlay* FuelDistanceViewer::NearestGallon(engine::Vector3 car,
                                                                 float& squaredDistance) const {
    const bool anywhere = FuelIndicator && FuelIndicator->IsAllertActive();
    const float reach = displayDistance * displayDistance;
    FuelGallonCollectableGamePlay* nearest = nullptr;
    squaredDistance = std::numeric_limits<float>::infinity();
    for (const auto& gallon : fuelGalonsArray) {
        if (!gallon || gallon->IsCollected()) continue;
        const engine::Vector3 at = gallon->transform().position();
        const float squared = (at.x - car.x) * (at.x - car.x) + (at.y - car.y) * (at.y - car.y);
        // Both tests are strict. With displayDistance 60, offsets of 50 and 30 give 3400 < 3600
        // and count, while exactly 60 does not. Equal distances keep the earlier gallon.
        if ((anywhere || squared < reach) && squared < squaredDistance) {
            nearest = gallon.Get();
            squaredDistance = squared;
        }
    }
    return nearest;
}

void FuelDistanceViewer::SetCanShow(bool canShow) {
    if (canShow == _canShow) return;
    _canShow = canShow;
    if (fuelDistanceViewerAnimator) fuelDistanceViewerAnimator->SetBool(kCanShow, canShow);
}

void FuelDistanceViewer::PlacePointer(engine::Vector2 screenPoint) {
    if (!uiParent || !fuelDistanceViewer) return;
    const auto local = uiParent->ScreenPointToLocalPoint(screenPoint);
    if (!local) return;
    const engine::ui::Rect area = uiParent->rect();
    // A rect narrower than twice the padding keeps the pointer at its centre.
    auto bound = [this](float value, float half) {
        // In a rect 400 wide with padding 50, reach is 150, so x = 320 becomes 150. Without the
        // floor at 0, clamp could get a lower bound above its upper one, which is undefined.
        const float reach = std::max(half - padding, 0.0f);
        return std::clamp(value, -reach, reach);
    };
    fuelDistanceViewer->SetAnchoredPosition(
        {bound(local->x, area.width / 2.0f), bound(local->y, area.height / 2.0f)});
}
