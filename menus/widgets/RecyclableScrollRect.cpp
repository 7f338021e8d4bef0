// Laying a recycled list's cells out along its content.
#include "menus/widgets/RecyclableScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace {
namespace ui = engine::ui;
}

// Shows a long list through a small ring of cells. ReloadData destroys the old cells, makes enough
// new ones to cover the viewport and sizes the content for the whole list. LateUpdate then has
// Place derive the first visible item from the content's offset and rewrite just the cells whose
// item changed, while RefreshCells rewrites them all. Item i goes to slot i % n, so a cell keeps
// its item for as long as that item stays in the window.
void RecyclableScrollRect::ReloadData() {
    ui::RectTransform& content = *scrollRect->content();
    for (const auto& cell : _cells)
        if (cell) engine().Destroy(*cell);
    _cells.clear();
    _items.clear();
    _count = DataSource ? std::max(DataSource->GetItemCount(), 0) : 0;
    if (_count == 0 || !cellTemplate) return;

    engine::GameObject& first = engine().Instantiate(cellTemplate, &content.transform());
    // Step() depends on this width, so it has to be read before the cell count and the content
    // size are worked out.
    _cellWidth = first.GetComponent<ui::RectTransform>()->sizeDelta().x;
    const float view = scrollRect->viewport().rect().size().x;
    // A viewport of 1000 with cells of 184 and a spacing of 16 has a step of 200 and gets 5 + 1
    // cells. The extra one fills the edge while two cells are partly visible.
    const int shown = std::min(_count, static_cast<int>(std::ceil(view / Step())) + 1);
    _cells.push_back(&first);
    while (static_cast<int>(_cells.size()) < shown)
        _cells.push_back(&engine().Instantiate(cellTemplate, &content.transform()));
    // No item has the index -1, so every slot counts as unfilled.
    _items.assign(_cells.size(), -1);

    // The content runs leftwards from the viewport's right edge.
    content.SetAnchorMin({1, 0});
    content.SetAnchorMax({1, 1});
    content.SetPivot({1, 0.5f});
    // One spacing more than the steps leaves a gap at both ends: ten items with a step of 200 and
    // a spacing of 16 make 2016.
    content.SetSizeDelta({spacing + static_cast<float>(_count) * Step(), 0});
    content.SetAnchoredPosition({0, 0});
    for (const auto& cell : _cells) {
        ui::RectTransform& rect = *cell->GetComponent<ui::RectTransform>();
        rect.SetAnchorMin({1, 0.5f});
        rect.SetAnchorMax({1, 0.5f});
    }
    Place(true);
}

void RecyclableScrollRect::RefreshCells() { Place(true); }

void RecyclableScrollRect::LateUpdate() { Place(false); }

void RecyclableScrollRect::Place(bool refill) {
    if (_cells.empty() || !scrollRect || !scrollRect->content()) return;
    const int n = static_cast<int>(_cells.size());
    // Dragged rightwards (a positive offset), the content shows items further along.
    const float offset = scrollRect->content()->anchoredPosition().x;
    // An offset of 450 with a step of 200 starts at item 2. Dragging past either end is clamped,
    // so with 10 items and 6 cells the window starts at item 4 at the latest.
    const int first =
        std::clamp(static_cast<int>(std::floor(offset / Step())), 0, std::max(_count - n, 0));
    for (int item = first; item < first + n; ++item) {
        // With 6 cells, moving the window from items 2..7 to 3..8 changes slot 2 alone, where item
        // 8 replaces item 2.
        const auto slot = static_cast<std::size_t>(item % n);
        if (!refill && _items[slot] == item) continue;
        _items[slot] = item;
        // The position is negative because it is measured leftwards from the content's right edge;
        // half the width leads to the middle of the cell.
        _cells[slot]->GetComponent<ui::RectTransform>()->
            SetAnchoredPosition({-(spacing + static_cast<float>(item) * Step() + _cellWidth / 2), 0});
        if (DataSource) DataSource->SetCell(*_cells[slot], item);
    }
}
