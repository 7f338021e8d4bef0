// A gem: paid at once, and remembered in the level's progress by its id so that it is gone in
// later runs.
#pragma once

#include "driving/pickups/CounterCollectable.h"

class GemCollectableGamePlay : public CounterCollectable {
public:
    /// The gem's id within its level.
    int ID = 0;

protected:
    void OnTaken() override;

private:
    engine::ui::RectTransform* Counter() const override;
    engine::Vector2 FallbackPoint() const override { return {0.2f, 0.92f}; }
    int ValueForShowing() const override;
    void ShowOnCounter(int value) const override;
    std::string_view ArrivalSound() const override { return "Collect gem"; }
};
