// Barriers.
#include "driving/props/Barrier.h"

// Holds a barrier back until its trigger fires. Awake hides the parts and takes their bodies out
// of the simulation as the two modes ask; ActivateChilds and EnableChildPhysics undo that later,
// each acting only in its own waiting mode. Showing and falling are therefore independent choices.
void Barrier::Awake() {
    if (_parentObjects)
        _parentObjects->SetActive(visiableType == BarrierVisiableType::ShowFromAwake);
    if (enablePhysicsWhen == EnablePhysicsWhen::OnEnabalerTrriger) DisablePhysics();
}

void Barrier::ActivateChilds() {
    if (visiableType == BarrierVisiableType::ShowOnTriggerActivator && _parentObjects)
        _parentObjects->SetActive(true);
}

void Barrier::EnableChildPhysics() {
    if (enablePhysicsWhen == EnablePhysicsWhen::OnEnabalerTrriger) EnablePhysics();
}

void Barrier::EnablePhysics() { SetPhysics(engine::BodyType2D::Dynamic, true); }

void Barrier::DisablePhysics() { SetPhysics(engine::BodyType2D::Kinematic, false); }

void Barrier::SetPhysics(engine::BodyType2D type, bool simulated) {
    for (const auto& body : _rigidBodysItem) {
        if (!body) continue;
        body->SetBodyType(type);
        body->SetSimulated(simulated);
    }
}
