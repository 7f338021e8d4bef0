// Which of the engine's optional callbacks a component class overrides, read from its type when
// it is added: the frame loop and contact delivery pass over components that would only run the
// empty base callback.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Collider2D;
class Component;
struct Collision2D;

enum Callbacks : std::uint8_t {
    kFixedUpdateCallback = 1 << 0,
    kUpdateCallback = 1 << 1,
    kLateUpdateCallback = 1 << 2,
    kCollisionCallbacks = 1 << 3,  // any of OnCollisionEnter2D, Stay and Exit
    kTriggerCallbacks = 1 << 4,    // any of OnTriggerEnter2D, Stay and Exit
    kAllCallbacks = 0x1F,
};

namespace detail {
// `&T::F` names Component's member exactly when no class from Component down to T declares F; a
// member that is redeclared, overloaded or out of reach counts as overridden.
using FrameCallback = void (Component::*)();
using CollisionCallback = void (Component::*)(const Collision2D&);
using TriggerCallback = void (Component::*)(Collider2D&);
}  // namespace detail

template <typename T>
constexpr std::uint8_t CallbacksOf() {
    using namespace detail;
    std::uint8_t callbacks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), FrameCallback>; })
        callbacks |= kFixedUpdateCallback;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), FrameCallback>; })
        callbacks |= kUpdateCallback;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), FrameCallback>; })
        callbacks |= kLateUpdateCallback;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionCallback>;
                      requires std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionCallback>;
                      requires std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionCallback>;
                  })
        callbacks |= kCollisionCallbacks;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerCallback>;
                      requires std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerCallback>;
                      requires std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerCallback>;
                  })
        callbacks |= kTriggerCallbacks;
    return callbacks;
}

}  // namespace engine
