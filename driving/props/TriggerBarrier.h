// A trigger along the road that runs the actions bound to it (a barrier's ActivateChilds and
// EnableChildPhysics...) once, when an object of its layer enters it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

enum class TriggerType { OnEnter = 0, OnExit = 1 };

class TriggerBarrier : public engine::Component {
public:
    /// The layer that fires it, as a mask; its highest set bit names the layer.
    int _triggerWith = 0;
    TriggerType _triggerType = TriggerType::OnEnter;
    /// The bound actions.
    engine::Event<> _onTriggerEnter;
    /// It has fired.
    bool _isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// A leave-type trigger only marks itself fired: nothing is bound to leaving.
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    bool Fires(const engine::Collider2D& other, TriggerType when) const;
};
