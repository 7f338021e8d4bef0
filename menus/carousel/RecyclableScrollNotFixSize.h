// The carousel for cells of different widths (the garage's cars), each item placed by its own
// width and centred by its distance from the first.
#pragma once

#include <vector>

#include "menus/carousel/RecyclableScroll.h"

namespace RecyclableScroolKel {

class RecyclableScrollNotFixSize : public RecyclableScroll {
public:
    /// Rebuilds the cells for the garage's car widths (GarageManager::CarsWidthSorted), as many
    /// as both `numbers` and the widths give. A width of 0 or less is refused with an error line
    /// and the list stays empty. May run again; the more-to-come cell is made once.
    void Initialize(int numbers) override;
    /// Destroys the cells an earlier Initialize made.
    void Refreash();

protected:
    void updateItemsPos() override;
    float ItemDistance(int itemIndex) const override;

private:
    /// The widths to lay out: the first `numbers` of the garage's, or none when one is not
    /// positive.
    static std::vector<int> UsableWidths(int numbers);

    std::vector<float> _itemsPosAdded;
    std::vector<int> _itemsSizes;
    float _minItemSize = 0;
    float _maxItemSize = 0;
    engine::Vector2 _templateSize{};
};

}  // namespace RecyclableScroolKel
