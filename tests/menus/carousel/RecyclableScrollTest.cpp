// The fixed-width carousel through the mission list's template: its cells and their reuse, the
// drag, fling, glide and snap driven by real pointer events on the virtual clock, the enlarged
// centre and the selection reports.
#include <gmock/gmock.h>

#include "menus/levelcells/ContinuesItemLevel.h"
#include "tests/menus/carousel/CarouselFixture.h"

namespace carousel_test {
namespace {

using testing::ElementsAre;

// A mission cell is 240 wide and 300 high, with 40 between cells.
constexpr float kStep = 280;
// A 1000-wide list holds ceil(1000 / 280) + 1 = 5 cells.
constexpr float kMiddle = 640;
// The glide closes in on its target without ever quite reaching it.
constexpr float kSettled = 0.01f;
constexpr float kRow = 360;

class RecyclableScrollTest : public CarouselTest {
protected:
    RecyclableScroll& Missions(int items) {
        RecyclableScroll& scroll = MakeCarousel(level_lists::kMissionCarousel);
        scroll.Initialize(items);
        changed = scroll.onSelectedItemChanged.Subscribe([this](int i) { changes.push_back(i); });
        clicked = scroll.onSelectedItemClick.Subscribe([this](int i) { clicks.push_back(i); });
        engine().AdvanceFrames(1);
        return scroll;
    }
    /// A press at x, a move far enough to start the drag, then moves by `moves` pixels, a frame
    /// each, and the release.
    void DragBy(float x, std::initializer_list<float> moves) {
        Mouse(SDL_MOUSEBUTTONDOWN, {x, kRow});
        engine().AdvanceFrames(1);
        x += *moves.begin() > 0 ? 10 : -10;  // the drag starts here
        Mouse(SDL_MOUSEMOTION, {x, kRow});
        engine().AdvanceFrames(1);
        for (float move : moves) {
            x += move;
            Mouse(SDL_MOUSEMOTION, {x, kRow});
            engine().AdvanceFrames(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, {x, kRow});
    }
    int ChildCount(const RecyclableScroll& scroll) const {
        return static_cast<int>(scroll.ViewPort->transform().childCount());
    }

    std::vector<int> changes, clicks;
    engine::Subscription changed, clicked;
};

TEST_F(RecyclableScrollTest, CellsCoverTheViewportPlusOneAndNeverOutnumberTheItems) {
    struct Case {
        int items;
        int cells;
    };
    for (const Case& c : {Case{20, 5}, Case{5, 5}, Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
        RecyclableScroll& scroll = Missions(c.items);
        EXPECT_EQ(scroll.cells().size(), static_cast<std::size_t>(c.cells)) << c.items;
        for (int k = 0; k < c.cells; ++k) {
            EXPECT_EQ(scroll.cells()[k]->index(), k);
            EXPECT_EQ(scroll.cells()[k]->gameObject().name(), std::to_string(k + 1));
        }
        // The more-levels cell shows one step after the last item once that item shows (alone,
        // one step right of the centre, in an empty list).
        ASSERT_NE(scroll.continuesItem(), nullptr);
        const bool lastShown = c.items <= c.cells;
        EXPECT_EQ(scroll.continuesItem()->gameObject().activeSelf(), lastShown) << c.items;
        if (lastShown) {
            EXPECT_FLOAT_EQ(X(*scroll.continuesItem()),
                            kStep * static_cast<float>(std::max(c.items, 1)))
                << c.items;
        }
    }
}

TEST_F(RecyclableScrollTest, CentringAnItemReusesTheCellsForTheItemsAroundIt) {
    RecyclableScroll& scroll = Missions(20);
    const int children = ChildCount(scroll);
    scroll.GotoPos(12);
    engine().Advance(3);

    EXPECT_NEAR(scroll.contentPos(), -12 * kStep, kSettled);
    EXPECT_EQ(scroll.centerItemIndex(), 12);
    EXPECT_THAT(ShownItems(scroll), ElementsAre(10, 11, 12, 13, 14));
    for (std::size_t k = 0; k < scroll.cells().size(); ++k)
        EXPECT_EQ(scroll.cells()[k]->index() % 5, static_cast<int>(k));
    EXPECT_EQ(ChildCount(scroll), children);  // nothing made or destroyed on the way
    EXPECT_FALSE(scroll.continuesItem()->gameObject().activeSelf());

    // The centred cell is 1.2 times its size, raised by half its growth; one step off, none.
    const RecyclableItem& centre = *CellOf(scroll, 12);
    EXPECT_NEAR(X(centre), 0, kSettled);
    EXPECT_NEAR(Scale(centre), 1.2f, 1e-5);
    EXPECT_NEAR(ui::RequireRect(centre).anchoredPosition().y, 0.2f * 300 / 2, 1e-3);
    EXPECT_FLOAT_EQ(Scale(*CellOf(scroll, 13)), 1.0f);
    EXPECT_NEAR(X(*CellOf(scroll, 13)), kStep, kSettled);
    // Each change of the centred item is reported once, the last one 12.
    EXPECT_TRUE(std::ranges::is_sorted(changes) &&
                std::ranges::adjacent_find(changes) == changes.end());
    EXPECT_EQ(changes.back(), 12);

    scroll.GotoPos(19);
    engine().Advance(3);
    EXPECT_THAT(ShownItems(scroll), ElementsAre(15, 16, 17, 18, 19));
    EXPECT_TRUE(scroll.continuesItem()->gameObject().activeSelf());
    EXPECT_NEAR(X(*scroll.continuesItem()), kStep, kSettled);
}

TEST_F(RecyclableScrollTest, ADragPastTheStartMovesASixthAndSpringsBack) {
    RecyclableScroll& scroll = Missions(20);
    DragBy(kMiddle, {60});
    EXPECT_FLOAT_EQ(scroll.contentPos(), 10);  // 60 - 60 / 1.2
    engine().AdvanceFrames(1);
    engine().Advance(3);
    EXPECT_NEAR(scroll.contentPos(), 0, kSettled);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RecyclableScrollTest, ASlowReleaseSnapsToTheNearestItem) {
    RecyclableScroll& scroll = Missions(20);
    // 170 pixels to the left, the last move a single pixel: no fling to speak of.
    DragBy(kMiddle, {-169, -1});
    EXPECT_FLOAT_EQ(scroll.contentPos(), -170);
    engine().AdvanceFrames(1);
    engine().Advance(3);
    EXPECT_NEAR(scroll.contentPos(), -kStep, kSettled);
    EXPECT_THAT(changes, ElementsAre(1));
}

TEST_F(RecyclableScrollTest, AFlickThrowsTheListOnAtMostTheLongestFling) {
    RecyclableScroll& scroll = Missions(20);
    // A last move of 200 pixels flings 2000 units, held to 900: from -200 towards -1100, which
    // snaps to item 4 at -1120.
    DragBy(kMiddle + 300, {-200});
    EXPECT_FLOAT_EQ(scroll.contentPos(), -200);
    engine().AdvanceFrames(1);
    engine().Advance(4);
    EXPECT_NEAR(scroll.contentPos(), -4 * kStep, kSettled);
    EXPECT_EQ(scroll.centerItemIndex(), 4);
    EXPECT_EQ(changes.back(), 4);
}

TEST_F(RecyclableScrollTest, ATapBringsAnItemToTheCentreAndASecondTapSelectsIt) {
    RecyclableScroll& scroll = Missions(20);
    Tap(CentreOf(*CellOf(scroll, 1)));
    EXPECT_TRUE(changes.empty());  // it glides first
    engine().Advance(2);
    EXPECT_THAT(changes, ElementsAre(1));
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(scroll.contentPos(), -kStep, kSettled);

    Tap(CentreOf(*CellOf(scroll, 1)));
    EXPECT_THAT(clicks, ElementsAre(1));
    EXPECT_THAT(changes, ElementsAre(1));
}

}  // namespace
}  // namespace carousel_test
