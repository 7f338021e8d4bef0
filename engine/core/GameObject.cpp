// GameObject: activation, component attachment and re-parenting bookkeeping.
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace engine {

// Keeps each object's cached hierarchy-active flag in step with its own flag and its ancestors',
// and has the engine activate or deactivate a subtree only when that flag flips. SetActive and
// re-parenting share one path: note the old state, refresh the flags downwards, then compare.
// BeforeParentChange has to run while the old parent link still stands, because AfterParentChange
// relies on what it saved.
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

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = active;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    engine_.StructureChanged();
    RefreshActiveInHierarchy();
    // Under an inactive parent only activeSelf_ changes, so no component is woken or disabled.
    if (wasActive == activeInHierarchy_) return;
    if (active)
        engine_.ActivateTree(*this);
    else
        engine_.DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t callbacks) {
    if (!IsAlive()) throw NullReferenceError("AddComponent on a destroyed object");
    // The reference stays valid after the move below, since only the pointer changes hands.
    Component& c = *component;
    c.owner_ = this;
    c.callbacks_ = callbacks;
    components_.push_back(std::move(component));
    // Cached lookups go before the wake, so that a GetComponent call made from there can find the
    // new component.
    lookups_.Forget();
    engine_.Register(c);
    engine_.WakeOrDefer(c);
}

bool GameObject::IsLive(const Component& c) { return c.IsAlive(); }

void GameObject::BeforeParentChange(Transform* /*newParent*/) {
    wasActiveBeforeReparent_ = activeInHierarchy();
    sceneBeforeReparent_ = scene();
}

void GameObject::AfterParentChange() {
    // Only a root's scene_ is read, so a child's may be stale; one that becomes a root takes the
    // scene of its former root.
    if (!transform_.parent()) scene_ = sceneBeforeReparent_;
    RefreshActiveInHierarchy();
    engine_.StructureChanged();
    const bool active = activeInHierarchy_;
    if (active == wasActiveBeforeReparent_) return;
    if (active)
        engine_.ActivateTree(*this);
    else
        engine_.DeactivateTree(*this);
}

}  // namespace engine
