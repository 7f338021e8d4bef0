// Upright highlight and body-turning disk.
#include "driving/car/WheelSpriteRotation.h"

// Overwrites two sprites' rotation every LateUpdate: the highlight's with zero, the disk's with
// that of `car`, which Awake takes from the grandparent if unset.
void WheeHighlightRotationSeter::LateUpdate() { transform().SetRotation(0.0f); }

void WheelDiskRotationSeter::Awake() {
    if (car) return;
    if (engine::Transform* parent = transform().parent(); parent && parent->parent())
        car = &parent->parent()->gameObject();
}

void WheelDiskRotationSeter::LateUpdate() {
    if (car) transform().SetRotation(car->transform().rotation());
}
