// The base of a carousel cell: it shows the item of its index and reports taps to its carousel.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace RecyclableScroolKel {

class RecyclableScroll;

class RecyclableItem : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    /// The item the cell shows.
    int index() const { return _index; }

    /// Joins the carousel and shows item `index`.
    virtual void Initialize(RecyclableScroll& recyclable, int index);
    /// Tells the carousel this cell's item was tapped.
    void OnPointerClick(const engine::ui::PointerEventData& event) override;
    /// Shows another item; the item already shown is left as it is.
    virtual void SetItem(int index);

protected:
    /// Fills the cell for item index().
    virtual void updateUIItems() = 0;

    engine::Ref<RecyclableScroll> __recyclableScroll;

private:
    int _index = 0;
};

}  // namespace RecyclableScroolKel
