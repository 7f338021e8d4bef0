// A road coin: held by the level controller until the run's end, then paid as road coins.
#pragma once

#include "driving/pickups/CounterCollectable.h"

class CoinCollectableGamePlay : public CounterCollectable {
public:
    /// Coins this pickup is worth.
    int amount = 5;

protected:
    void OnTaken() override;

private:
    engine::ui::RectTransform* Counter() const override;
    engine::Vector2 FallbackPoint() const override { return {0.08f, 0.92f}; }
    int ValueForShowing() const override;
    void ShowOnCounter(int value) const override;
    std::string_view ArrivalSound() const override { return "Add coin"; }
};
