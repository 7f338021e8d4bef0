// A carousel cell's index and tap.
#include "menus/carousel/RecyclableItem.h"

#include "menus/carousel/RecyclableScroll.h"

namespace RecyclableScroolKel {

// Keeps track of which item a cell shows and refills the cell when that changes; the first fill is
// unconditional, because a new cell's index is already 0 and SetItem would skip item 0.
void RecyclableItem::Initialize(RecyclableScroll& recyclable, int index) {
    __recyclableScroll = &recyclable;
    _index = index;
    updateUIItems();
}

void RecyclableItem::OnPointerClick(const engine::ui::PointerEventData& /*event*/) {
    if (__recyclableScroll) __recyclableScroll->OnItemClick(_index);
}

void RecyclableItem::SetItem(int index) {
    if (index == _index) return;
    _index = index;
    updateUIItems();
}

}  // namespace RecyclableScroolKel
