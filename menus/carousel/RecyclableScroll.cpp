// Set-up, drag, glide and lay-out of the carousel.
#include "menus/carousel/RecyclableScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/SmoothDamp.h"
#include "menus/carousel/RecyclableItem.h"

namespace RecyclableScroolKel {
namespace {

/// Below this speed (canvas units a second) the glide counts as stopped and snaps.
constexpr float kSnapSpeed = 10.0f;
/// Beyond either end the list moves by a sixth of the finger's movement.
constexpr float kRubberBand = 1.2f;

// With anchors and pivot in the middle, x is the distance between the cell's centre and the
// viewport's centre.
void PlaceInViewport(engine::ui::RectTransform& rect, float x, float y) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({x, y});
}

}  // namespace

// Measures first, since the cell count, the offsets and the placing of cells all depend on the
// step between neighbours. With cells 300 wide, a gap of 40 and a viewport of 1000, the step is
// 340 and four cells are made (1000 / 340 rounded up, plus one). A cell is wholly out of view, and
// may be reused, once its centre is more than 650 left of the middle. Ten items give a content
// size of 3060, from first centre to last.
void RecyclableScroll::Initialize(int numbers) {
    this->numbers = std::max(0, numbers);
    _viewPortWidth = ViewPort->rect().width;
    _itemSize = TemplateSize();
    _itemSizeWithSpace = _itemSize.x + Space;
    _rangeOfRecycle = _itemSize.x / 2 + _viewPortWidth / 2;
    _numberOfItems = std::min(
        static_cast<int>(std::ceil(_viewPortWidth / _itemSizeWithSpace)) + 1, this->numbers);
    if (this->numbers > 0) _contentSize = _itemSizeWithSpace * static_cast<float>(this->numbers - 1);
    CreateCells();
    CreateContinuesItem();
}

// Measures a throwaway copy of the cell. The size is copied out before the copy is destroyed, and
// no extra child stays in the viewport.
engine::Vector2 RecyclableScroll::TemplateSize() {
    engine::GameObject& probe = engine().Instantiate(itemTemplate, &ViewPort->transform());
    const engine::Vector2 size = probe.GetComponent<engine::ui::RectTransform>()->sizeDelta();
    engine().DestroyImmediate(probe);
    return size;
}

void RecyclableScroll::CreateCells() {
    for (int k = 0; k < _numberOfItems; ++k) {
        engine::GameObject& cell = engine().Instantiate(itemTemplate, &ViewPort->transform());
        cell.SetName(std::to_string(k + 1));
        auto& rect = *cell.GetComponent<engine::ui::RectTransform>();
        PlaceInViewport(rect, ItemDistance(k), 0);
        auto* item = cell.GetComponent<RecyclableItem>();
        _items.emplace_back(&rect);
        _recyclableItems.emplace_back(item);
        item->Initialize(*this, k);
    }
}

void RecyclableScroll::CreateContinuesItem() {
    if (!continuesItemTemplate || __isHasContinueItem) return;
    engine::GameObject& cell = engine().Instantiate(continuesItemTemplate, &ViewPort->transform());
    cell.SetActive(false);
    __continuesItem = cell.GetComponent<engine::ui::RectTransform>();
    __isHasContinueItem = true;
}

void RecyclableScroll::GotoPos(int itemNumber) { _target = -ItemDistance(itemNumber); }

void RecyclableScroll::JumpTo(int itemNumber) {
    // Target, offset and last offset move together and the speeds are cleared, so the next
    // LateUpdate has nothing left to glide.
    _target = _contentPos = _lastContentPos = -ItemDistance(itemNumber);
    _speed = velocity = 0;
    // Set before the lay-out, which then finds the centre unchanged and raises no event.
    _centerItemIndex = itemNumber;
    updateItemsPos();
}

void RecyclableScroll::OnItemClick(int itemIndex) {
    if (itemIndex != _centerItemIndex)
        GotoPos(itemIndex);
    else
        onSelectedItemClick.Invoke(itemIndex);
}

void RecyclableScroll::OnBeginDrag(const engine::ui::PointerEventData& event) {
    _isDraging = true;
    _localStartCursor = event.position.x;
    _startContentPosOnDrag = _contentPos;
}

void RecyclableScroll::OnDrag(const engine::ui::PointerEventData& event) {
    _eventDelta = event.delta.x;
    float p = _startContentPosOnDrag + (event.position.x - _localStartCursor);
    // 60 units past the start become 60 − 50 = 10. The offset is worked out from the start of the
    // drag each time, so the damping does not add up over several moves.
    if (p > 0)
        p -= p / kRubberBand;
    else if (p < -_contentSize)
        p += (-p - _contentSize) / kRubberBand;
    _contentPos = p;
    updateItemsPos();
}

void RecyclableScroll::OnEndDrag(const engine::ui::PointerEventData& /*event*/) {
    _isDraging = false;
    // Keeps the drag's own movement out of the first speed the glide measures.
    _lastContentPos = _contentPos;
    // With the default tuning, a last move of 30 pixels flings 300 units, while 120 pixels would
    // give 1200 and are cut to 900.
    _target = _contentPos +
              std::clamp(_eventDelta * rangeOfDragWheel, -_maxAddDeltaWheel, _maxAddDeltaWheel);
}

void RecyclableScroll::LateUpdate() {
    if (_isDraging) return;
    const float dt = engine::Time::deltaTime();
    // A frozen frame moves nothing and has no speed to judge the snap by.
    if (dt <= 0) return;
    _contentPos = engine::SmoothDamp(_contentPos, _target, velocity, smoothTime, dt);
    _speed = (_contentPos - _lastContentPos) / dt;
    // The ends come first: an offset beyond them is pulled back at any speed. Elsewhere the snap
    // waits for a slow glide and goes to the item the last lay-out found nearest the centre.
    if (_contentPos < -_contentSize)
        _target = -_contentSize;
    else if (_contentPos > 0)
        _target = 0;
    else if (std::abs(_speed) < kSnapSpeed)
        GotoPos(_centerItemIndex);
    _lastContentPos = _contentPos;
    updateItemsPos();
}

float RecyclableScroll::ItemDistance(int itemIndex) const {
    return _itemSizeWithSpace * static_cast<float>(itemIndex);
}

// Starts from the cell's own index on every call, so scrolling back restores earlier items without
// stored state. With four cells, a step of 340 and an offset of −1000, cell 0 would stand at
// −1000, beyond −650, so it takes item 4 at 360. When no later item is left, the cell keeps the
// last one it reached.
void RecyclableScroll::CalculateArrayItemPos(int itemArrayIndex, float& itemPos, int& itemIndex) {
    itemIndex = itemArrayIndex;
    itemPos = _contentPos + ItemDistance(itemIndex);
    if (_contentPos >= 0) return;
    const int cellCount = static_cast<int>(_items.size());
    for (int later = itemIndex + cellCount; itemPos < -_rangeOfRecycle && later < numbers;
         later += cellCount) {
        itemIndex = later;
        itemPos = _contentPos + ItemDistance(later);
    }
}

void RecyclableScroll::updateItemsPos() {
    LayOut(_itemSizeWithSpace, _itemSize.y, _contentSize + _contentPos + _itemSizeWithSpace);
}

void RecyclableScroll::LayOut(float window, float raiseHeight, float continuesItemX) {
    float nearestDistance = std::numeric_limits<float>::infinity();
    int nearest = -1;
    int largestShown = -1;
    for (std::size_t k = 0; k < _items.size(); ++k) {
        if (!_items[k] || !_recyclableItems[k]) continue;
        float position = 0;
        int item = 0;
        CalculateArrayItemPos(static_cast<int>(k), position, item);
        const float d = std::abs(position);
        // Halfway into a window of 340, at a scale of 1.2, growth is 0.1: a cell 400 high gains 40
        // and is raised by 20.
        const float growth =
            d < window ? (window - d) / window * (_selectedItemScale - 1) : 0.0f;
        _items[k]->SetAnchoredPosition({position, growth * raiseHeight / 2});
        _items[k]->transform().SetLocalScale({1 + growth, 1 + growth, 1});
        _recyclableItems[k]->SetItem(item);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = item;
        }
        largestShown = std::max(largestShown, item);
    }
    if (__continuesItem) {
        const bool show = largestShown == numbers - 1;
        __continuesItem->gameObject().SetActive(show);
        if (show) PlaceInViewport(*__continuesItem, continuesItemX, 0);
    }
    if (nearest >= 0 && nearest != _centerItemIndex) {
        // Stored before the event, so a handler that asks for the centre item gets the new one.
        _centerItemIndex = nearest;
        onSelectedItemChanged.Invoke(nearest);
    }
}

}  // namespace RecyclableScroolKel
