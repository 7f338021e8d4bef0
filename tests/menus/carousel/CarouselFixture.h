// The level carousels as the level menu makes them, in a canvas with an event system, and
// their cells by the items they show.
#pragma once

#include <algorithm>
#include <vector>

#include "menus/carousel/RecyclableItem.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/levelcells/LevelListTemplates.h"
#include "tests/menus/MenuFixture.h"

namespace carousel_test {

namespace ui = engine::ui;

using RecyclableScroolKel::RecyclableItem;
using RecyclableScroolKel::RecyclableScroll;

class CarouselTest : public menu_test::MenuTest {
protected:
    CarouselTest() { MakeEventSystem(); }

    /// The carousel template instantiated into a `width` wide strip across the screen's middle,
    /// high enough for the enlarged centre cell.
    RecyclableScroll& MakeCarousel(const char* carouselTemplate, float width = 1000) {
        auto& holder = MakeRect("Levels", MakeCanvas(), ui_test::Placement{.sizeDelta = {width, 420}});
        return *engine()
                    .Instantiate(carouselTemplate, &holder.transform())
                    .GetComponent<RecyclableScroll>();
    }

    /// The cell showing `item`, or null.
    static RecyclableItem* CellOf(const RecyclableScroll& scroll, int item) {
        for (const auto& cell : scroll.cells())
            if (cell && cell->index() == item) return cell.Get();
        return nullptr;
    }
    static std::vector<int> ShownItems(const RecyclableScroll& scroll) {
        std::vector<int> items;
        for (const auto& cell : scroll.cells()) items.push_back(cell->index());
        std::ranges::sort(items);
        return items;
    }
    static float X(const engine::Component& cell) { return ui::RequireRect(cell).anchoredPosition().x; }
    static float Scale(const engine::Component& cell) { return cell.transform().localScale().x; }
};

}  // namespace carousel_test
