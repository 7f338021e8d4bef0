// A barrier along the road that shows, or starts to fall, when its trigger barrier fires.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"

enum class BarrierVisiableType { ShowFromAwake = 0, ShowOnTriggerActivator = 1 };
enum class EnablePhysicsWhen { FromAwake = 0, OnEnabalerTrriger = 1 };

class Barrier : public engine::Component {
public:
    BarrierVisiableType visiableType = BarrierVisiableType::ShowFromAwake;
    EnablePhysicsWhen enablePhysicsWhen = EnablePhysicsWhen::FromAwake;
    /// The barrier's moving parts.
    std::vector<engine::Ref<engine::Rigidbody2D>> _rigidBodysItem;
    /// The object holding the visible parts.
    engine::Ref<engine::GameObject> _parentObjects;

    void Awake() override;
    /// Shows the parts of a barrier that waits for its trigger.
    void ActivateChilds();
    /// Lets the parts of a barrier that waits for its trigger fall.
    void EnableChildPhysics();
    /// Every part dynamic and simulated.
    void EnablePhysics();
    /// Every part kinematic and out of the simulation.
    void DisablePhysics();

private:
    void SetPhysics(engine::BodyType2D type, bool simulated);
};

/// Marks the object of a trigger barrier that fires barriers.
class barrierEnabler : public engine::Component {};
