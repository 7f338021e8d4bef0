// Base of everything the engine destroys (objects and components) and the weak handle Ref<T>
// that reads as absent once its target is destroyed.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
/// Shared between an object and every Ref to it; outlives the object.
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

/// Thrown when an absent Ref is dereferenced; the engine contains it like any other failure.
class NullReferenceError : public std::logic_error {
public:
    explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

class Object {
public:
    Object() : life_(std::make_shared<detail::LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the engine has destroyed the object (memory may still be held a moment longer).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return life_; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<detail::LifeToken> life_;
};

/// A weak handle to an engine object or component. It never dangles: once the target is
/// destroyed, Get() returns null and operator-> throws NullReferenceError.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->LifeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Deref() const {
        T* target = Get();
        if (target == nullptr) throw NullReferenceError("reference to a destroyed or missing object");
        return *target;
    }

    T* target_ = nullptr;
    std::shared_ptr<const detail::LifeToken> life_;
};

}  // namespace engine
