// Scroll positions and dragging the content inside its viewport.
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ui::Axis;

class ScrollRectTest : public UiTest {
protected:
    // A 200×100 viewport at the screen centre over a 200×500 list anchored at its top.
    ScrollRectTest() {
        MakeEventSystem();
        auto& view = MakeWith<ui::Image>("viewport", MakeCanvas(), {.sizeDelta = {200, 100}});
        scroll = &view.gameObject().AddComponent<ui::ScrollRect>();
        content = &MakeRect("content", ui::RequireRect(view),
                            {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500}});
        scroll->SetContent(content);
        scroll->SetScrolls(Axis::Horizontal, false);
    }
    ui::ScrollRect* scroll;
    ui::RectTransform* content;
};

TEST_F(ScrollRectTest, NormalisedPositionZeroShowsTheBottomAndOneTheTop) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(Axis::Vertical), 1);
    scroll->SetNormalizedPosition(Axis::Vertical, 0);
    EXPECT_FLOAT_EQ(content->GetWorldCorners()[0].y, 310);  // content bottom at the view bottom
    scroll->SetNormalizedPosition(Axis::Vertical, 0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(Axis::Vertical), 0.5f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(Axis::Horizontal), 0);  // nothing hidden
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndStopsAtTheEnds) {
    Drag({640, 340}, {640, 400}, 3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60);
    Drag({640, 340}, {700, 700}, 3);  // far past the bottom end, and sideways
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(Axis::Vertical), 0);
}

}  // namespace
}  // namespace ui_test
