// The horizontal level and car carousel: a list of many items shown by a few reused cells. The
// player drags it, it glides on and snaps one item to the centre, which is drawn larger; a tap on
// another item brings it to the centre and a tap on the centred item selects it.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace RecyclableScroolKel {

class RecyclableItem;

/// A notification with one item index.
using OnSelectedItemAction = engine::Event<int>;

/// Distances are canvas units along the list: the offset `_contentPos` is 0 while the first item
/// is centred and grows negative towards later items. Cells are made once, as many as the
/// viewport holds plus one (never more than the items), and a cell that leaves on the left takes
/// an item further on the right.
class RecyclableScroll : public engine::Component,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    /// Raised with the centred item when it is tapped.
    OnSelectedItemAction onSelectedItemClick;
    /// Raised when another item becomes the one nearest the centre.
    OnSelectedItemAction onSelectedItemChanged;

    // Template data.
    float smoothTime = 0.12f;         ///< seconds the glide takes to close most of the gap
    float rangeOfDragWheel = 10.0f;   ///< fling distance per pixel of the last drag move
    float _maxAddDeltaWheel = 900.0f; ///< longest fling, canvas units
    engine::Ref<engine::ui::RectTransform> ViewPort;  ///< clips the cells, which are its children
    engine::Template itemTemplate;    ///< the cell; its rect gives the cell size
    float Space = 40.0f;              ///< gap between neighbouring cells, canvas units
    engine::Template continuesItemTemplate;  ///< optional cell one step after the last item

    /// Builds the cells for a list of `numbers` items, the first one centred.
    virtual void Initialize(int numbers);
    /// Glides until item `itemNumber` is centred.
    virtual void GotoPos(int itemNumber);
    /// Centres item `itemNumber` at once, without a glide and without reporting a change: the
    /// owner shows that item itself.
    void JumpTo(int itemNumber);
    /// A cell was tapped: another item glides to the centre, the centred one is reported.
    void OnItemClick(int itemIndex);

    /// Drags follow the pointer in screen pixels, unconverted, as the tuned values expect.
    void OnBeginDrag(const engine::ui::PointerEventData& event) override;
    void OnDrag(const engine::ui::PointerEventData& event) override;
    void OnEndDrag(const engine::ui::PointerEventData& event) override;
    /// The glide and snap, after every other update; nothing while a drag runs.
    void LateUpdate() override;

    int centerItemIndex() const { return _centerItemIndex; }
    float contentPos() const { return _contentPos; }
    /// The cells, in the order they were made.
    const std::vector<engine::Ref<RecyclableItem>>& cells() const { return _recyclableItems; }
    /// The more-to-come cell, or null.
    engine::ui::RectTransform* continuesItem() const { return __continuesItem.Get(); }

protected:
    /// Lays the cells out for the current offset.
    virtual void updateItemsPos();
    /// Where cell object `itemArrayIndex` stands and which item it shows.
    virtual void CalculateArrayItemPos(int itemArrayIndex, float& itemPos, int& itemIndex);
    /// Distance of an item from the first one.
    virtual float ItemDistance(int itemIndex) const;

    /// The lay-out both forms share: cells within `window` of the centre grow towards
    /// `_selectedItemScale`, raised by half their growth of `raiseHeight` so their lower edges
    /// stay in line; the more-to-come cell stands at `continuesItemX` once the last item shows.
    void LayOut(float window, float raiseHeight, float continuesItemX);
    /// Makes cell objects 0 to `_numberOfItems` − 1 for items 0 onwards.
    void CreateCells();
    /// Makes the more-to-come cell when there is a template and none exists yet.
    void CreateContinuesItem();
    /// Width and height of the cell template.
    engine::Vector2 TemplateSize();

    int numbers = 0;
    float _selectedItemScale = 1.2f;
    float _contentPos = 0;
    engine::Ref<engine::ui::RectTransform> __continuesItem;
    bool __isHasContinueItem = false;
    float _target = 0;
    float _rangeOfRecycle = 0;
    int _numberOfItems = 0;
    float _viewPortWidth = 0;
    float _contentSize = 0;
    int _centerItemIndex = 0;
    std::vector<engine::Ref<engine::ui::RectTransform>> _items;
    std::vector<engine::Ref<RecyclableItem>> _recyclableItems;

private:
    float _lastContentPos = 0;
    bool _isDraging = false;
    float _localStartCursor = 0;
    float _startContentPosOnDrag = 0;
    engine::Vector2 _itemSize{};
    float _itemSizeWithSpace = 0;
    float _speed = 0;
    float _eventDelta = 0;
    float velocity = 0;
};

}  // namespace RecyclableScroolKel
