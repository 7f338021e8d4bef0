// The rim list's data: the rims a car accepts, which are bought for it, the fitted one and the
// one being chosen, shown by a recycled list of cells.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "garage/WheelRing.h"
#include "menus/widgets/RecyclableScrollRect.h"

class RecyclableScrollerWheelRing : public engine::Component, public IRecyclableScrollRectDataSource {
public:
    // Template data.
    engine::Ref<RecyclableScrollRect> _recyclableScrollRect;

    /// Raised with the list position the player chose.
    engine::Event<int> OnChangeSelection;

    /// Shows the car's rims, the fitted one chosen; `OnChangeSelectionRing` hears every choice.
    void InitData(int selectedCarID, std::vector<WheelRingInCar> rims,
                  std::vector<int> openedRingsIds, int selectedRingID,
                  std::function<void(int)> OnChangeSelectionRing);
    /// Chooses list position `index`, tells the listeners and redraws the cells.
    void SelectNewItem(int index);
    /// Redraws the cells.
    void UpdateItems();

    int GetItemCount() override;
    void SetCell(engine::GameObject& cell, int index) override;

    int chosenIndex() const { return newItenSelectedIndexl; }

    /// Becomes its list's data source.
    void Awake() override;

private:
    std::vector<WheelRingInCar> _WheelRingInCarList;
    std::vector<int> openedRingsIds;
    int _selectedRingID = 0;
    int selectedCarID = 0;
    int newItenSelectedIndexl = -1;
    std::vector<engine::Subscription> _listeners;
};
