// The gems' parent.
#include "driving/pickups/GemsParent.h"

#include "driving/run/LevelHandler.h"
#include "engine/core/Engine.h"

// Gives the level controller this object as its gems' parent, or does nothing without a
// controller.
void GemsParent::Awake() {
    if (auto* controller = engine().FindObjectOfType<LevelHandler>(true))
        controller->_gemsParent = &gameObject();
}
