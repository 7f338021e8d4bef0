// The freight mission: cargo bars ride on the car's bed, placed by the layout that matches the
// car's cargo capacity; a bar that falls off loses the run.
#pragma once

#include <vector>

#include "driving/run/LevelHandlerMission.h"

/// One bar's place in a layout: world position and rotation about the view axis, degrees.
struct BarPlace {
    engine::Vector2 position;
    float rotation = 0.0f;
};

class LevelHandlerFreight : public LevelHandlerMission {
public:
    /// The cargo bars of the level, in bar order.
    std::vector<engine::Ref<engine::GameObject>> bars;
    /// Layout n is for a car of cargo capacity n; entry i places bar i.
    std::vector<BarPlace> barsState_1, barsState_2, barsState_3, barsState_4, barsState_5,
        barsState_6, barsState_7, barsState_8;

    void Start() override;

    /// A bar fell off the car; its weight decides nothing.
    void FailLoad(float weight);
    /// Places the bars by layout `stateNumber`; a missing or short layout leaves them as built.
    void LoadState(int stateNumber);
    /// Captures the bars' present places into layout `stateNumber` (1 to 8), for designers.
    void SetState(int stateNumber);

protected:
    int ModeMark() const override { return 2; }

private:
    /// Layout `stateNumber`, or none outside 1 to 8.
    std::vector<BarPlace>* Layout(int stateNumber);
};
