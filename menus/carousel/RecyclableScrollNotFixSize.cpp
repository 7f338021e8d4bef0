// Set-up and lay-out of the variable-width carousel.
#include "menus/carousel/RecyclableScrollNotFixSize.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "garage/GarageManager.h"

namespace RecyclableScroolKel {
namespace {

/// The smallest width of an empty list, as the list has always had it.
constexpr float kNoSmallestWidth = 2147483648.0f;

void LogError(const std::string& message) {
    engine::Log::Error("RecyclableScrollNotFixSize: " + message);
}

}  // namespace

// The smaller of the two counts wins: 8 items asked for with 5 widths known give 5, and a negative
// `numbers` gives none. Without a GarageManager the list is empty. Initialize divides by the
// smallest width, so no width of 0 or less may leave here.
std::vector<int> RecyclableScrollNotFixSize::UsableWidths(int numbers) {
    std::vector<int> widths;
    if (GarageManager::Instance) widths = GarageManager::Instance->CarsWidthSorted;
    const std::size_t count = std::min(widths.size(), static_cast<std::size_t>(std::max(0, numbers)));
    // The first test finds widths left over, the second finds too few widths or a negative
    // `numbers`.
    if (count != widths.size() || static_cast<int>(count) != numbers)
        engine::Log::Warning("RecyclableScrollNotFixSize: " + std::to_string(numbers) +
                             " items asked for and " + std::to_string(widths.size()) +
                             " car widths known; showing " + std::to_string(count));
    widths.resize(count);
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (widths[i] <= 0) {
            LogError("the width of item " + std::to_string(i) + " is " +
                     std::to_string(widths[i]) + "; a width must be above 0, so no item shows");
            return {};
        }
    return widths;
}

void RecyclableScrollNotFixSize::Initialize(int numbers) {
    Refreash();
    _itemsSizes = UsableWidths(numbers);
    this->numbers = static_cast<int>(_itemsSizes.size());
    _viewPortWidth = ViewPort->rect().width;
    _templateSize = TemplateSize();
    // Stays in place for an empty list, so the division below gives a tiny fraction instead of
    // dividing by zero.
    _minItemSize = kNoSmallestWidth;
    _maxItemSize = 0;
    for (const int width : _itemsSizes) {
        _minItemSize = std::min(_minItemSize, static_cast<float>(width));
        _maxItemSize = std::max(_maxItemSize, static_cast<float>(width));
    }
    // Centre-to-centre distances from the first item. With Space 10, widths 300, 201 and 400 give
    // 0, then 150 + 100 + 10 = 260, then 260 + 100 + 200 + 10 = 570.
    _itemsPosAdded.assign(_itemsSizes.size(), 0.0f);
    // Each half is a whole number: an odd width loses half a unit.
    for (std::size_t i = 0; i + 1 < _itemsSizes.size(); ++i)
        _itemsPosAdded[i + 1] = _itemsPosAdded[i] + static_cast<float>(_itemsSizes[i] / 2) +
                                static_cast<float>(_itemsSizes[i + 1] / 2) + Space;
    // At this distance between centres even the widest item has fully left the view: 700 for a
    // view of 1000 and a widest item of 400.
    _rangeOfRecycle = _viewPortWidth / 2 + _maxItemSize / 2;
    // The narrowest width gives the largest count that can fit: a view of 1000 and a width of 200
    // give 5 + 1 = 6 cells. The cap keeps this from passing the item count and makes it 0 for an
    // empty list.
    _numberOfItems = std::min(static_cast<int>(std::ceil(_viewPortWidth / _minItemSize)) + 1,
                              this->numbers);
    _contentSize = this->numbers > 0 ? _itemsPosAdded.back() : 0.0f;
    CreateCells();
    CreateContinuesItem();
}

void RecyclableScrollNotFixSize::Refreash() {
    for (const auto& cell : _items)
        if (cell) engine().Destroy(cell->gameObject());
    // Emptied in the same step as the destruction, so the next Initialize starts without entries
    // from the earlier list.
    _items.clear();
    _recyclableItems.clear();
}

float RecyclableScrollNotFixSize::ItemDistance(int itemIndex) const {
    // Needed before the clamp, whose upper bound would be -1, below its lower bound of 0.
    if (_itemsPosAdded.empty()) return 0;
    // An index out of range takes the nearest end: with three items, -1 reads the first distance
    // and 7 the third.
    return _itemsPosAdded[static_cast<std::size_t>(
        std::clamp(itemIndex, 0, static_cast<int>(_itemsPosAdded.size()) - 1))];
}

void RecyclableScrollNotFixSize::updateItemsPos() {
    // _contentSize reaches only to the last item's centre, so the last width is added to it.
    const float lastWidth = _itemsSizes.empty() ? 0.0f : static_cast<float>(_itemsSizes.back());
    LayOut(_minItemSize / 2 + Space, _templateSize.y, _contentSize + _contentPos + lastWidth);
}

}  // namespace RecyclableScroolKel
