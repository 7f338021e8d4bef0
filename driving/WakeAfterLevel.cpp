// Late waking of level HUD pieces.
#include "driving/WakeAfterLevel.h"

#include "engine/core/GameObject.h"

void WakeAfterLevel::Start() {
    if (target) target->SetActive(true);
}
