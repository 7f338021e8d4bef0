// GameObject: activation, component attachment and re-parenting bookkeeping.
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

// Components, children and parent links are released by the engine; nothing to undo here.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range("layer index out of range");
    layer_ = layer;
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (wasActive == activeInHierarchy()) return;
    if (active)
        engine_.ActivateTree(*this);
    else
        engine_.DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (!IsAlive()) throw NullReferenceError("AddComponent on a destroyed object");
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_.Register(c);
    engine_.WakeOrDefer(c);
}

bool GameObject::IsLive(const Component& c) { return c.IsAlive(); }

void GameObject::BeforeParentChange(Transform* /*newParent*/) {
    wasActiveBeforeReparent_ = activeInHierarchy();
    sceneBeforeReparent_ = scene();
}

void GameObject::AfterParentChange() {
    if (!transform_.parent()) scene_ = sceneBeforeReparent_;
    const bool active = activeInHierarchy();
    if (active == wasActiveBeforeReparent_) return;
    if (active)
        engine_.ActivateTree(*this);
    else
        engine_.DeactivateTree(*this);
}

}  // namespace engine
