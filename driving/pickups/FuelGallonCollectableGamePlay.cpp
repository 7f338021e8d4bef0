// Fuel gallons.
#include "driving/pickups/FuelGallonCollectableGamePlay.h"

#include "core/AudioManager.h"
#include "driving/car/Car.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/pickups/PickupHud.h"
#include "driving/run/LevelHandler.h"
#include "engine/time/Clock.h"

namespace {
/// Where the gallon goes when the screen has no fuel gauge: the top right.
constexpr engine::Vector2 kFallbackPoint{0.92f, 0.92f};
}  // namespace

void FuelGallonCollectableGamePlay::OnTaken() {
    // The refill belongs to the touch; the glide that follows is only for show.
    if (Car* car = LevelHandler::Instance->carCS.Get()) car->ShargeBak();
    AudioManager::PlaySound("Collect fuel");
    if (const UIManagerLevel* screen = UIManagerLevel::Instance.Get())
        _targetRect = screen->_fuelViwer;
    StartCoroutine(Fly());
}

engine::Routine FuelGallonCollectableGamePlay::Fly() {
    engine::Transform* plane = PickupHud::Plane(engine());
    if (plane) transform().SetParent(plane, true);
    // Worked out once, after the change of parent, so that it shares the coordinates of the local
    // position used below. Without a plane the gallon is its own target and stays where it is.
    const engine::Vector3 target =
        plane ? PickupHud::TargetInPlane(*plane, _targetRect.Get(), kFallbackPoint)
              : transform().localPosition();
    co_await engine::NextFrame{};
    while (time <= kFlightSeconds) {
        time += engine::Time::deltaTime();
        const engine::Vector3 at = transform().localPosition();
        // Each frame covers a tenth of the way left, so the glide slows toward the gauge: a
        // distance of 10 becomes 9, then 8.1.
        transform().SetLocalPosition(
            {at.x + (target.x - at.x) * 0.1f, at.y + (target.y - at.y) * 0.1f, at.z});
        const float dx = target.x - at.x, dy = target.y - at.y;
        // Compares squares to spare the root, using the position before this frame's move. From 10
        // units away the distance falls below 0.1 after 44 moves. The flag keeps the gauge to one
        // pulse.
        if (!isEnter && dx * dx + dy * dy < 0.1f * 0.1f) {
            isEnter = true;
            if (const UIManagerLevel* screen = UIManagerLevel::Instance.Get())
                if (screen->fuelIndicator) screen->fuelIndicator->PulseSharshAnimate();
        }
        co_await engine::NextFrame{};
    }
    // The clock ends the glide, not the distance, so the gallon is put away wherever it has got
    // to.
    gameObject().SetActive(false);
}
