// The gems' parent.
#include "driving/GemsParent.h"

#include "driving/LevelHandler.h"
#include "engine/core/Engine.h"

// Registers this object with the level controller on waking; without a controller, nothing
// happens.
void GemsParent::Awake() {
    if (auto* controller = engine().FindObjectOfType<LevelHandler>(true))
        controller->_gemsParent = &gameObject();
}
