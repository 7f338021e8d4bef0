// Pricing and fitting a car's rims.
#include "garage/WheelRingsManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

namespace {

// A rim id is first turned into the car's own list entry, and both pricing and fitting work from
// that entry. Fitting changes the picture, scale and visibility of renderers the car already has,
// and skips those that are not set. A picture name the library lacks clears the sprite but still
// leaves its object active.
void ShowPicture(engine::render::SpriteRenderer* renderer, const std::string& name, float scale) {
    if (!renderer) return;
    const auto image = engine::render::ImageLibrary::Find(name);
    renderer->SetSprite(image ? std::make_shared<engine::render::Sprite>(image) : nullptr);
    renderer->transform().SetLocalScale({scale, scale, 1});
    renderer->gameObject().SetActive(true);
}

void Hide(engine::Component* part) {
    if (part) part->gameObject().SetActive(false);
}

}  // namespace

// Entries with a null rim are passed over, so callers may use wheelRing of a non-null result
// unchecked. The pointer leads into wheelRingInCars and is good only until that list changes.
const WheelRingInCar* WheelRingsManager::Find(int ringId) const {
    for (const WheelRingInCar& rim : wheelRingInCars)
        if (rim.wheelRing && rim.wheelRing->id == ringId) return &rim;
    engine::Log::Error("Not Found ring with id : " + std::to_string(ringId) +
                       "In car : " + gameObject().name());
    return nullptr;
}

int WheelRingsManager::GetRingAmountOnThisCar(int ringId) const {
    const WheelRingInCar* rim = Find(ringId);
    if (!rim) return 0;
    const float price = WheelRingAmountFactor * static_cast<float>(rim->wheelRing->bacicAmount);
    // The default rounding mode sends halves to the even neighbour (12.5 gives 12).
    const long rounded = std::lrint(price);
    // Integer division drops the last digit: factor 1.5 on base 125 gives 187.5, rounded to 188,
    // then cut to 180.
    return static_cast<int>(rounded / 10 * 10);
}

void WheelRingsManager::SetRing(int ringId) {
    const WheelRingInCar* fitted = Find(ringId);
    if (!fitted) return;
    const WheelRing& rim = *fitted->wheelRing;
    const float scale = fitted->ScaleOnthisCar();
    const bool disk = rim.type == WheelRingType::WithDisk;
    if (rightWheelDisk) rightWheelDisk->SetActive(disk);
    if (leftWheelDisk) leftWheelDisk->SetActive(disk);
    ShowPicture(rightWheelRingSpr.Get(), rim.RingSp, scale);
    ShowPicture(leftWheelRingSpr.Get(), rim.isTwoSprite ? rim.RingSpBack : rim.RingSp, scale);
    // Both highlights are switched off here, or the one from the rim worn before would stay on the
    // wheels.
    if (!rim.hasHighlight) {
        Hide(rightWheelHighlightRing.Get());
        Hide(leftWheelHighlightRing.Get());
        return;
    }
    ShowPicture(rightWheelHighlightRing.Get(), rim.HighlightSp, scale);
    ShowPicture(leftWheelHighlightRing.Get(), rim.isTwoSprite ? rim.highlightSpBack : rim.HighlightSp,
                scale);
}

void WheelRingsManager::Awake() {
    // The check keeps front() away from an empty list.
    if (CanChangeRings()) SetRing(wheelRingInCars.front().wheelRing->id);
}
