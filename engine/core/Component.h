// Base of every behaviour attached to a GameObject: lifecycle callbacks, routines and timed calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }

    bool enabled() const { return enabled_; }
    /// Enabling an awake component on an active object calls OnEnable; disabling calls OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && awake_ && owner_->activeInHierarchy(); }

    template <typename T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics notifications, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    /// Starts a routine owned by this component; its first step runs before this returns.
    /// Routines stop when the component is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// Calls `call` after `delaySeconds` of game time, unless cancelled or this component is
    /// destroyed first. Several calls may share a name.
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Whether the class overrides any of `callbacks` (see Callbacks.h).
    bool Overrides(std::uint8_t callbacks) const { return (callbacks_ & callbacks) != 0; }

    /// The class name used in log lines.
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    std::uint8_t callbacks_ = kAllCallbacks;
    std::size_t registryIndex_ = 0;
};

/// The readable (demangled) name of a type, as log lines give it.
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
