// The freight mission.
#include "driving/run/LevelHandlerFreight.h"

#include <array>
#include <string>

#include "core/LayerSorting.h"
#include "driving/car/Car.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Places the cargo bars and turns a fallen one into a loss. Start picks the layout by the car's
// capacity, so capacity 3 reads barsState_3, and does so before the shared mission start.
// LoadState reads a layout and SetState writes one, both through the pointer that Layout returns.
void LevelHandlerFreight::Start() {
    if (carCS) LoadState(carCS->maxSpaceForBar());
    LevelHandlerMission::Start();
}

void LevelHandlerFreight::FailLoad(float /*weight*/) { Loss(CauseOfLoss::FailBar); }

void LevelHandlerFreight::LoadState(int stateNumber) {
    const std::vector<BarPlace>* layout = Layout(stateNumber);
    // Checked before a bar moves, so the loop's index stays inside the layout; surplus entries are
    // ignored.
    if (!layout || layout->size() < bars.size()) {
        engine::Log::Error("Freight level: no layout " + std::to_string(stateNumber) + " for " +
                           std::to_string(bars.size()) + " bars; the bars stay as built");
        return;
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // An empty reference is skipped but keeps its index, so later bars still get their own
        // places.
        if (!bars[i]) continue;
        engine::Transform& bar = bars[i]->transform();
        bar.SetPosition({(*layout)[i].position.x, (*layout)[i].position.y, 0.0f});
        bar.SetRotation((*layout)[i].rotation);
        LayerSorting::AddBarToCar(*bars[i], carCS ? carCS->SortingNumber : 0,
                                  static_cast<int>(i));
    }
}

void LevelHandlerFreight::SetState(int stateNumber) {
    std::vector<BarPlace>* layout = Layout(stateNumber);
    if (!layout) return;
    // Clearing first makes a new capture replace the old places instead of adding to them.
    layout->clear();
    for (const auto& bar : bars) {
        if (!bar) continue;
        const engine::Vector3 at = bar->transform().position();
        layout->push_back({{at.x, at.y}, bar->transform().rotation()});
    }
}

std::vector<BarPlace>* LevelHandlerFreight::Layout(int stateNumber) {
    const std::array<std::vector<BarPlace>*, 8> layouts{&barsState_1, &barsState_2, &barsState_3,
                                                        &barsState_4, &barsState_5, &barsState_6,
                                                        &barsState_7, &barsState_8};
    // Numbers start at 1 and the array at 0: layout 8 is index 7, while 0 and 9 give null.
    if (stateNumber < 1 || stateNumber > 8) return nullptr;
    return layouts[static_cast<std::size_t>(stateNumber - 1)];
}
