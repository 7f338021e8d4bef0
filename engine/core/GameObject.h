// An object of a scene: a name, an active flag, a layer and tag, a Transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/ComponentLookups.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Layer index 0..31 (see Layers for the names).
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    /// Kept up to date on SetActive and re-parenting, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components that never woke and enables the enabled ones; deactivating
    /// disables them (their routines stop).
    void SetActive(bool active);
    /// True from Destroy() until the object is gone.
    bool IsBeingDestroyed() const { return destroyRequested_; }

    /// Adds a component; on an active object outside a scene or template build it wakes at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), CallbacksOf<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        const auto& matches = LiveComponentsOf<T>();
        return matches.empty() ? nullptr : static_cast<T*>(matches.front().typed);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& m : LiveComponentsOf<T>()) found.push_back(static_cast<T*>(m.typed));
        return found;
    }
    /// The live components implementing T in attach order, remembered until a component of this
    /// object is added or destroyed. Walk it by index when a callback may add components.
    template <typename T>
    const std::vector<ComponentLookups::Match>& LiveComponentsOf() const {
        return lookups_.Find<T>([this](auto&& consider) {
            for (const auto& c : components_)
                if (IsLive(*c)) consider(c.get());
        });
    }
    /// Depth-first search of this object and its descendants.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (T* c : go.GetComponents<T>()) found.push_back(c);
            return true;
        });
        return found;
    }
    /// This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    /// Visits this object and its descendants depth-first until visit returns false.
    template <typename Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        return VisitFrom(includeInactive, visit);
    }
    /// Like VisitSubtree, but starts at this object whatever its own active state.
    template <typename Visit>
    bool VisitFrom(bool includeInactive, Visit& visit) const {
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.children()) {
            const GameObject& go = child->gameObject();
            if (!includeInactive && !go.activeSelf()) continue;
            if (!go.VisitFrom(includeInactive, visit)) return false;
        }
        return true;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component, std::uint8_t callbacks);
    static bool IsLive(const Component& c);
    void BeforeParentChange(Transform* newParent);
    void AfterParentChange();
    void ForgetComponentLookups() { lookups_.Forget(); }
    /// Recomputes activeInHierarchy from the parent, and below where it changed.
    void RefreshActiveInHierarchy();

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and of every ancestor
    bool destroyRequested_ = false;
    bool wasActiveBeforeReparent_ = false;
    Scene* sceneBeforeReparent_ = nullptr;
    Scene* scene_ = nullptr;  // the scene of the root; children follow their root
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable ComponentLookups lookups_;
};

}  // namespace engine
