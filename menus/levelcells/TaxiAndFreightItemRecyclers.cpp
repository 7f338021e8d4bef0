// Filling the taxi and freight cells: the mission parts, then the count each kind shows. A locked
// taxi title spaces its dots wider than a freight one.
#include <string>

#include "menus/levelcells/FreightItemRecycler.h"
#include "menus/levelcells/TaxiItemRecycler.h"

void TaxiItemRecycler::updateUIItems() {
    const auto level = FillMissionParts("cell_locked_title_taxi");
    if (level && _passengersNumbers) _passengersNumbers->SetText(std::to_string(level->passengers));
}

void FreightItemRecycler::updateUIItems() {
    const auto level = FillMissionParts("cell_locked_title");
    if (level && _weightsTxt) _weightsTxt->SetText(std::to_string(level->Weights));
}
