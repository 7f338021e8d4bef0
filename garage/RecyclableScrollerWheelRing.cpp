// Filling the rim list's cells.
#include "garage/RecyclableScrollerWheelRing.h"

#include <algorithm>

#include "garage/RecyclerScrollRectItemCell.h"

// Feeds a recycled list from three pieces of state: the car's rims, the bought rim ids and the
// chosen list position. InitData fills them and reloads the list, which gets its content from
// GetItemCount and SetCell once Awake has made this component its data source. A press on a cell
// comes back through SelectNewItem, which stores the position, raises the event and refreshes the
// cells.
void RecyclableScrollerWheelRing::Awake() {
    if (_recyclableScrollRect) _recyclableScrollRect->DataSource = this;
}

void RecyclableScrollerWheelRing::InitData(int carID, std::vector<WheelRingInCar> rims,
                                           std::vector<int> opened, int selectedRingID,
                                           std::function<void(int)> OnChangeSelectionRing) {
    selectedCarID = carID;
    _WheelRingInCarList = std::move(rims);
    openedRingsIds = std::move(opened);
    _selectedRingID = selectedRingID;
    // Searches the member, because `rims` was moved from above.
    newItenSelectedIndexl = PositionOfRing(_WheelRingInCarList, selectedRingID);
    if (OnChangeSelectionRing)
        _listeners.push_back(OnChangeSelection.Subscribe(std::move(OnChangeSelectionRing)));
    if (_recyclableScrollRect) _recyclableScrollRect->ReloadData();
}

int RecyclableScrollerWheelRing::GetItemCount() {
    return static_cast<int>(_WheelRingInCarList.size());
}

void RecyclableScrollerWheelRing::SetCell(engine::GameObject& cell, int index) {
    const WheelRingInCar& rim = _WheelRingInCarList[static_cast<std::size_t>(index)];
    // The tick follows the fitted rim's id, the outline the chosen position, so browsing moves
    // only the outline.
    const int id = rim.wheelRing->id;
    cell.GetComponent<RecyclerScrollRectItemCell>()->ConfigureCell(
        rim, std::ranges::find(openedRingsIds, id) == openedRingsIds.end(), id == _selectedRingID,
        index == newItenSelectedIndexl, index, [this, index] { SelectNewItem(index); });
}

void RecyclableScrollerWheelRing::SelectNewItem(int index) {
    // Stored before the event, so a listener that reads chosenIndex() gets the new position.
    newItenSelectedIndexl = index;
    OnChangeSelection.Invoke(index);
    UpdateItems();
}

void RecyclableScrollerWheelRing::UpdateItems() {
    if (_recyclableScrollRect) _recyclableScrollRect->RefreshCells();
}
