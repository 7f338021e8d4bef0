// Coin and gem flights to their counters.
#include "driving/pickups/CounterCollectable.h"

#include <random>

#include "core/AudioManager.h"
#include "driving/pickups/PickupHud.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tween.h"

namespace {
// Flies a taken pickup to its counter, leaving what differs between kinds to the virtual methods.
// Collect keeps the total to show, moves the pickup into the interface plane and builds the
// flight; a tween then drives Step until Arrive shows the total and switches the object off. The
// derived class has to pay before it calls Collect.
std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}
}  // namespace

void CounterCollectable::Awake() { _sp = GetComponent<engine::render::SpriteRenderer>(); }

void CounterCollectable::Start() { Init(); }

void CounterCollectable::Init() {
    if (!target) BindCounter();
}

void CounterCollectable::BindCounter() { target = Counter(); }

void CounterCollectable::Collect() {
    // Read now and not on arrival: if two pickups bring the total to 10 and then 15, the first
    // still shows 10 when it lands.
    _resoureValueWhenCollect = ValueForShowing();
    engine::Transform* plane = PickupHud::Plane(engine());
    if (plane) transform().SetParent(plane, true);
    const engine::Vector3 start = transform().localPosition();
    // Without a plane the end equals the start, so the pickup shrinks and fades where it is.
    const engine::Vector3 end =
        plane ? PickupHud::TargetInPlane(*plane, target.Get(), FallbackPoint()) : start;
    const float speed = std::uniform_real_distribution<float>(1.0f, 1.5f)(Random());
    const float swing = std::uniform_real_distribution<float>(-1.0f, 1.0f)(Random());
    _flight.emplace(start, end, transform().localScale(), speed, swing);
    // The tween only drives the flight: its value is unused, its steps and its end are.
    engine::Tweens::To(
        this, [] { return 0.0f; }, [this](float) { Step(); }, 1.0f, kFlightSeconds, 0.0f)
        .SetEase(engine::Ease::Linear)
        .SetTime(engine::TimeKind::Real)
        .OnComplete([this] { Arrive(); });
}

void CounterCollectable::Step() {
    // Real time, like the tween's, so both keep the same pace when game time is slowed or stopped.
    _flight->Advance(engine::Time::unscaledDeltaTime());
    transform().SetLocalPosition(_flight->Position());
    transform().SetLocalScale(_flight->Scale());
    if (_sp) _sp->SetOpacity(_flight->Alpha());
}

void CounterCollectable::Arrive() {
    AudioManager::PlaySound(ArrivalSound());
    ShowOnCounter(_resoureValueWhenCollect);
    gameObject().SetActive(false);
}
