// Slider values from code and by hand.
#include <gmock/gmock.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using testing::ElementsAre;

// Sets slider values from code and by dragging, and checks the values passed to the change event,
// collected in `seen`, along with where the fill and handle end up. The bar is 400 pixels wide, so
// a value's share of the range times 400, added to 440, is its x on screen. The listener is
// attached last, so nothing raised during setup is recorded.
class SliderTest : public UiTest {
protected:
    // A 400-wide bar from x 440 to 840, with a fill area and a handle area stretched over it.
    SliderTest() {
        MakeEventSystem();
        slider = &MakeWith<ui::Slider>("slider", MakeCanvas(), {.sizeDelta = {400, 40}});
        slider->gameObject().AddComponent<ui::Image>();
        const Placement stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        fill = &MakeRect("fill", MakeRect("fill area", ui::RequireRect(*slider), stretch), stretch);
        handle = &MakeRect("handle", MakeRect("handle area", ui::RequireRect(*slider), stretch),
                           {.sizeDelta = {20, 0}});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged().AddListener([this](float v) { seen.push_back(v); });
    }
    ui::Slider* slider;
    ui::RectTransform* fill;
    ui::RectTransform* handle;
    std::vector<float> seen;
};

TEST_F(SliderTest, SettingFromCodeRaisesTheEventOnlyWhenTheValueChanges) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(7);  // clamped to 1
    slider->SetValue(1);
    // Raises no event but still moves the visuals: half of 400 is a fill of 200, and the 20-wide
    // handle centred on 640 starts at 630.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_THAT(seen, ElementsAre(0.25f, 1.0f));
    EXPECT_EQ(fill->rect().width, 200);
    EXPECT_EQ(handle->GetWorldCorners()[0].x, 630);
    EXPECT_THROW(slider->SetRange(2, 1), std::invalid_argument);
}

TEST_F(SliderTest, WholeNumbersRoundAndTheRangeClampsTheValue) {
    slider->SetRange(0, 4);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.4f);
    // Rounds to 2 again, so it adds no event.
    slider->SetValue(2.2f);
    slider->SetValue(3.6f);
    EXPECT_THAT(seen, ElementsAre(2.0f, 4.0f));
    // Narrowing the range pulls the value from 4 to 3 and reports it like any other change.
    slider->SetRange(0, 3);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_THAT(seen, ElementsAre(2.0f, 4.0f, 3.0f));
}

TEST_F(SliderTest, DraggingMovesTheValueAndLettingGoRaisesThePointerUpHook) {
    slider->SetRange(0, 10);
    int ups = 0;
    slider->onPointerUp().AddListener([&] { ++ups; });
    Drag({540, 360}, {790, 360}, 2);  // from a quarter to seven eighths of the bar
    // The press alone sets 2.5, since (540 - 440) / 400 is a quarter of 10. The halfway step at x
    // 665 gives 5.625, and releasing where the drag ended adds nothing.
    EXPECT_THAT(seen, ElementsAre(2.5f, 5.625f, 8.75f));
    EXPECT_EQ(ups, 1);

    slider->SetInteractable(false);
    // This drag would have brought the value down to between 0 and 1.5.
    Drag({440, 360}, {500, 360}, 1);
    EXPECT_EQ(slider->value(), 8.75f);
}

}  // namespace
}  // namespace ui_test
