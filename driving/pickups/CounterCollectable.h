// Base of the coin and the gem: once taken, the pickup flies on real time to its counter in the
// in-level interface, which shows the new total when the pickup arrives.
#pragma once

#include <optional>
#include <string_view>

#include "driving/pickups/CollectableGamePlay.h"
#include "driving/pickups/CounterFlight.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

class CounterCollectable : public CollectableGamePlay {
public:
    /// The counter the pickup flies to; empty: a fixed point of the screen.
    engine::Ref<engine::ui::RectTransform> target;

    /// Binds the counter if none is bound yet.
    void Init();
    /// Starts the flight to the counter.
    void Collect();

    void Awake() override;
    void Start() override;

    /// Seconds of real time from taking to arrival, whatever the flight's speed.
    static constexpr float kFlightSeconds = 1.0f;

protected:
    /// Binds this kind's counter of the in-level interface, if it has one.
    void BindCounter();

private:
    virtual engine::ui::RectTransform* Counter() const = 0;
    /// The screen point (fractions from the bottom left) used when there is no counter.
    virtual engine::Vector2 FallbackPoint() const = 0;
    /// The total the counter shows once this pickup has arrived.
    virtual int ValueForShowing() const = 0;
    virtual void ShowOnCounter(int value) const = 0;
    virtual std::string_view ArrivalSound() const = 0;

    void Step();
    void Arrive();

    engine::Ref<engine::render::SpriteRenderer> _sp;
    int _resoureValueWhenCollect = 0;
    std::optional<CounterFlight> _flight;
};
