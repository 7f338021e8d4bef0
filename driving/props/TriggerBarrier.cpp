// Trigger barriers.
#include "driving/props/TriggerBarrier.h"

#include "core/KelPublicTools.h"
#include "engine/physics/Collider2D.h"

// Compares layer numbers, so the mask is converted first; false for as long as _isTriggered is
// set.
bool TriggerBarrier::Fires(const engine::Collider2D& other, TriggerType when) const {
    return _triggerType == when && !_isTriggered &&
           other.layer() == KelTools::KelPublicTools::GetLayerMaskNumber(_triggerWith);
}

void TriggerBarrier::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Fires(other, TriggerType::OnEnter)) return;
    // Set before the actions run, so an action that causes another enter cannot fire them twice.
    _isTriggered = true;
    _onTriggerEnter();
}

void TriggerBarrier::OnTriggerExit2D(engine::Collider2D& other) {
    if (Fires(other, TriggerType::OnExit)) _isTriggered = true;
}
