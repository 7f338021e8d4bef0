// A horizontal list of many items shown by a few reused cells, read from a data source: the
// first item stands on the right, as Persian reads, and dragging brings the later ones in from
// the left. Only the cells the viewport holds (plus one) exist; a cell that scrolls out takes
// the item coming in.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

/// What the list shows: how many items, and how a cell shows one.
class IRecyclableScrollRectDataSource {
public:
    virtual ~IRecyclableScrollRectDataSource() = default;
    virtual int GetItemCount() = 0;
    virtual void SetCell(engine::GameObject& cell, int index) = 0;
};

class RecyclableScrollRect : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::ScrollRect> scrollRect;  ///< on the viewport; its content holds the cells
    engine::Template cellTemplate;                    ///< its rect gives the cell size
    float spacing = 16.0f;                            ///< gap between cells, canvas units

    IRecyclableScrollRectDataSource* DataSource = nullptr;

    /// Reads the item count again and fills the cells from the first item.
    void ReloadData();
    /// Has the data source fill every shown cell again.
    void RefreshCells();

    /// The cell objects in the order they were made, and the item each shows (-1 for none).
    const std::vector<engine::Ref<engine::GameObject>>& cells() const { return _cells; }
    int ItemOf(std::size_t cell) const { return _items[cell]; }

    /// Cells follow the content as it is dragged.
    void LateUpdate() override;

private:
    void Place(bool refill);
    float Step() const { return _cellWidth + spacing; }

    std::vector<engine::Ref<engine::GameObject>> _cells;
    std::vector<int> _items;
    int _count = 0;
    float _cellWidth = 0;
};
