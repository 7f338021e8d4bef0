// Component: enabling, routines and timed calls.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Comes before the early return below because RunStarts skips its pass while the structure
    // version is unchanged; a component enabled while inactive or not yet awake could otherwise
    // miss its Start.
    engine().StructureChanged();
    // Before Awake only the flag changes; Engine::Wake reads it later and decides whether OnEnable
    // runs.
    if (!awake_ || !owner_->activeInHierarchy() || !IsAlive()) return;
    if (enabled)
        engine().EnableComponent(*this);
    else
        engine().DisableComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's activity is tested, not enabled_, so a disabled component on an active
    // object can still start a routine.
    if (!IsAlive() || !owner_->activeInHierarchy()) {
        Log::Error(TypeName() + ": a routine cannot start while its object is inactive");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { engine().routines().StopAllOf(*this); }

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
    engine().timedCalls().Schedule(delaySeconds, std::move(call), TimeKind::Game, this, std::move(name));
}

void Component::CancelInvoke(std::string_view name) { engine().timedCalls().CancelOwned(*this, name); }
void Component::CancelInvoke() { engine().timedCalls().CancelOwned(*this); }
bool Component::IsInvoking(std::string_view name) const {
    return engine().timedCalls().IsPendingOwned(*this, name);
}

std::string Component::TypeName() const { return TypeNameOf(typeid(*this)); }

std::string TypeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // The string is built before the buffer is freed; a failed demangling falls back to the raw
    // name.
    return status == 0 && demangled ? demangled.get() : mangled;
}

}  // namespace engine
