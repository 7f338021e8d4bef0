// The variable-width carousel over the garage's car widths: item distances from half widths,
// the centre window, re-initialising, and widths that do not fit the items asked for.
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "garage/GarageManager.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"
#include "tests/menus/carousel/CarouselFixture.h"

namespace carousel_test {
namespace {

using RecyclableScroolKel::RecyclableScrollNotFixSize;
using testing::ElementsAre;

/// A car cell: 100 × 80, remembering which items it was filled for.
class CarCell : public RecyclableItem {
public:
    std::vector<int> filled;

protected:
    void updateUIItems() override { filled.push_back(index()); }
};

class RecyclableScrollNotFixSizeTest : public CarouselTest {
protected:
    RecyclableScrollNotFixSizeTest() {
        engine().templates().Register("Car cell", [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>().SetSizeDelta({100, 80});
            root.AddComponent<ui::Image>();
            root.AddComponent<CarCell>();
        });
        engine().templates().Register("More cars", [](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>().SetSizeDelta({100, 80});
        });
        GarageManager::Instance = &engine().CreateObject("Garage").AddComponent<GarageManager>();
    }

    /// The garage's carousel: a list `width` wide with 10 between cars.
    RecyclableScrollNotFixSize& Cars(std::vector<int> widths, float width = 600) {
        GarageManager::Instance->CarsWidthSorted = std::move(widths);
        auto& list = MakeRect("Cars", MakeCanvas(), ui_test::Placement{.sizeDelta = {width, 200}});
        auto& scroll = list.gameObject().AddComponent<RecyclableScrollNotFixSize>();
        scroll.ViewPort = &MakeRect("Viewport", list, ui_test::Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
        scroll.ViewPort->gameObject().AddComponent<ui::Image>().SetColor(engine::render::Color::Clear());
        scroll.itemTemplate = engine().templates().Find("Car cell");
        scroll.continuesItemTemplate = engine().templates().Find("More cars");
        scroll.Space = 10;
        return scroll;
    }
};

TEST_F(RecyclableScrollNotFixSizeTest, ItemsStandByHalfWidthsAndTheSmallestSetsTheCentreWindow) {
    RecyclableScrollNotFixSize& scroll = Cars({100, 151, 120, 90});
    scroll.Initialize(4);
    engine().AdvanceFrames(1);
    // ceil(600 / 90) + 1 = 8 cells, held to the 4 items.
    ASSERT_EQ(scroll.cells().size(), 4u);
    // 0, 50 + 75 + 10, + 75 + 60 + 10 (151 loses its odd half), + 60 + 45 + 10
    EXPECT_THAT(std::vector<float>({X(*scroll.cells()[0]), X(*scroll.cells()[1]),
                                    X(*scroll.cells()[2]), X(*scroll.cells()[3])}),
                ElementsAre(0, 135, 280, 395));
    EXPECT_FLOAT_EQ(Scale(*scroll.cells()[0]), 1.2f);
    // The window is half the smallest width plus the gap: 55, so the neighbour does not grow.
    EXPECT_FLOAT_EQ(Scale(*scroll.cells()[1]), 1.0f);
    EXPECT_FLOAT_EQ(ui::RequireRect(*scroll.cells()[0]).anchoredPosition().y, 0.2f * 80 / 2);
    // The more-to-come cell stands the last width after the last car.
    EXPECT_FLOAT_EQ(X(*scroll.continuesItem()), 395 + 90);

    scroll.GotoPos(2);
    engine().Advance(3);
    EXPECT_FLOAT_EQ(scroll.contentPos(), -280);
    EXPECT_EQ(scroll.centerItemIndex(), 2);
}

TEST_F(RecyclableScrollNotFixSizeTest, InitialisingAgainReplacesTheCellsAndKeepsOneMoreCarsCell) {
    RecyclableScrollNotFixSize& scroll = Cars({100, 151, 120});
    scroll.Initialize(3);
    engine().AdvanceFrames(1);
    scroll.Initialize(2);
    engine().AdvanceFrames(1);
    EXPECT_EQ(scroll.cells().size(), 2u);
    EXPECT_EQ(scroll.ViewPort->transform().childCount(), 3u);  // two cars and the one more cell
}

TEST_F(RecyclableScrollNotFixSizeTest, OnlyTheItemsWithAPositiveWidthToMatchAreShown) {
    struct Case {
        std::vector<int> widths;
        int asked;
        std::size_t cells;
        engine::LogType type;
        const char* logged;  ///< the start of the line logged, or empty
    };
    const Case cases[] = {
        {{100, 151, 120}, 3, 3, engine::LogType::Log, ""},
        // more items asked for than the garage has widths: read no width past its list
        {{100, 151, 120}, 5, 3, engine::LogType::Warning,
         "RecyclableScrollNotFixSize: 5 items asked for and 3 car widths known; showing 3"},
        {{100, 151, 120}, 2, 2, engine::LogType::Warning,
         "RecyclableScrollNotFixSize: 2 items asked for and 3 car widths known; showing 2"},
        {{100, 0, 120}, 3, 0, engine::LogType::Error,
         "RecyclableScrollNotFixSize: the width of item 1 is 0; a width must be above 0"},
        {{100, 151, -4}, 3, 0, engine::LogType::Error,
         "RecyclableScrollNotFixSize: the width of item 2 is -4; a width must be above 0"},
    };
    for (const Case& c : cases) {
        const std::size_t before = log_.lines().size();
        RecyclableScrollNotFixSize& scroll = Cars(c.widths);
        scroll.Initialize(c.asked);
        engine().AdvanceFrames(1);
        EXPECT_EQ(scroll.cells().size(), c.cells) << c.asked;
        if (*c.logged) {
            ASSERT_GT(log_.lines().size(), before) << c.logged;
            EXPECT_EQ(log_.lines()[before].type, c.type);
            EXPECT_THAT(log_.lines()[before].message, testing::StartsWith(c.logged));
        } else {
            EXPECT_EQ(log_.lines().size(), before);
        }
        // The list stays usable: it snaps within what it shows.
        scroll.GotoPos(c.asked - 1);
        engine().Advance(2);
        EXPECT_LE(scroll.centerItemIndex(), std::max<int>(0, static_cast<int>(c.cells) - 1));
    }
}

TEST_F(RecyclableScrollNotFixSizeTest, ACellIsFilledOnlyWhenItsItemChanges) {
    // 6 cars of 200 in a 300 list: 3 cells for the 6 items.
    RecyclableScrollNotFixSize& scroll = Cars({200, 200, 200, 200, 200, 200}, 300);
    scroll.Initialize(6);
    engine().AdvanceFrames(1);
    scroll.GotoPos(5);
    engine().Advance(3);
    scroll.GotoPos(0);
    engine().Advance(3);
    std::vector<std::vector<int>> fills;
    for (const auto& cell : scroll.cells()) fills.push_back(static_cast<CarCell&>(*cell).filled);
    EXPECT_THAT(fills, ElementsAre(ElementsAre(0, 3, 0), ElementsAre(1, 4, 1), ElementsAre(2, 5, 2)));
}

}  // namespace
}  // namespace carousel_test
