// The air-rotation card's looks.
#include "driving/tutorial/TutorialCardAnimator.h"

#include <stdexcept>

#include "driving/hud/MenuAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Turns a trigger name into a fade by the card's MenuAnimator, added on first use, and a tween
// that rocks the car picture. Each known trigger kills the running rock first, so a repeated
// "Play" never leaves two tweens writing the same rotation.
void TutorialCardAnimator::SetTrigger(std::string_view trigger) {
    MenuAnimator* fade = GetComponent<MenuAnimator>();
    if (!fade) fade = &gameObject().AddComponent<MenuAnimator>();
    if (trigger == kPlay) {
        fade->SetTrigger(MenuAnimator::kShow);
        rock_.Kill();
        if (_rockingCar) {
            engine::Transform& car = _rockingCar->transform();
            rock_ = engine::Tweens::To(
                        this, [&car] { return car.localRotation(); },
                        [&car](float degrees) { car.SetLocalRotation(degrees); }, kRockDegrees,
                        kRockSeconds, -kRockDegrees)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetTime(engine::TimeKind::Real);
        }
    } else if (trigger == kHide) {
        // The rock stops as the fade-out is triggered, leaving the picture at its current angle.
        fade->SetTrigger(MenuAnimator::kHide);
        rock_.Kill();
    } else {
        throw std::invalid_argument("unknown tutorial card trigger '" + std::string(trigger) + "'");
    }
    // Reached only for a known name, so a throw keeps the previous trigger.
    lastTrigger_ = std::string(trigger);
}
