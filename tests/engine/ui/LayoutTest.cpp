// Layout groups, layout elements, content fitting and the once-a-frame rebuild of dirty roots.
#include <gmock/gmock.h>

#include "engine/ui/RatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using ui::Axis;

// Builds a padded layout group with plain child rects, runs the layout, and compares sizes and
// top-left corners with values worked out by hand in screen pixels, y up. Some tests force the
// rebuild at once; others advance a frame and so also check that the change itself marked the
// layout for rebuilding. Sizes that come from content, not from the rect, are given through layout
// elements or a text.
class LayoutTest : public UiTest {
protected:
    // A 300×200 group at the screen centre: its top-left corner is (490, 460).
    template <typename Group>
    Group& MakeGroup() {
        // The padding leaves an inner area of 270×180 whose top-left corner is (500, 455); the
        // positions expected below start from there. Each call also makes its own canvas.
        auto& group = MakeWith<Group>("group", MakeCanvas(), {.sizeDelta = {300, 200}});
        group.SetPadding({.left = 10, .right = 20, .top = 5, .bottom = 15});
        group.SetSpacing(4);
        return group;
    }
    // The list keeps creation order even after siblings are reordered or switched off, so an index
    // names the same child throughout a test.
    std::vector<ui::RectTransform*> Children(engine::Component& group, int count, Vector2 size) {
        std::vector<ui::RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&MakeRect("child" + std::to_string(i), ui::RequireRect(group),
                                         {.sizeDelta = size}));
        return children;
    }
    // Corner 0 is the bottom-left, 1 the top-left and 2 the top-right.
    static Vector2 TopLeft(ui::RectTransform& rect) { return rect.GetWorldCorners()[1]; }
    // Reuses an element already on the rect, so a second call can set the other axis without
    // adding another component. With the default of -1 a child takes no share of the spare space.
    static void Prefer(ui::RectTransform& rect, Axis axis, float preferred, float flexible = -1) {
        auto* element = rect.GetComponent<ui::LayoutElement>();
        if (!element) element = &rect.gameObject().AddComponent<ui::LayoutElement>();
        element->SetSizes(axis, {.preferred = preferred, .flexible = flexible});
    }
};

TEST_F(LayoutTest, VerticalGroupStacksFixedChildrenWithPaddingAndSpacing) {
    auto& group = MakeGroup<ui::VerticalLayoutGroup>();
    group.SetChildForceExpand(Axis::Vertical, false);
    group.SetChildForceExpand(Axis::Horizontal, false);
    group.SetChildAlignment(ui::Alignment::UpperCenter);
    auto children = Children(group, 3, {50, 30});
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(ui::RequireRect(group));
    // Inner width 270 from x 500: a 50-wide child centred starts at 500 + 110.
    EXPECT_EQ(TopLeft(*children[0]), (Vector2{610, 455}));
    // Each step down is a height of 30 plus a spacing of 4: 455, 421, 387.
    EXPECT_EQ(TopLeft(*children[1]), (Vector2{610, 421}));
    EXPECT_EQ(TopLeft(*children[2]), (Vector2{610, 387}));
    EXPECT_EQ(children[2]->rect().size(), (Vector2{50, 30}));
    // Preferred size is summed from padding, children and spacing, 118 by 80 here, and does not
    // depend on the group's own 300×200.
    EXPECT_FLOAT_EQ(group.preferredSize(Axis::Vertical), 5 + 3 * 30 + 2 * 4 + 15);
    EXPECT_FLOAT_EQ(group.preferredSize(Axis::Horizontal), 10 + 50 + 20);
}

TEST_F(LayoutTest, HorizontalGroupSizesChildrenFromPreferredAndFlexibleShares) {
    auto& group = MakeGroup<ui::HorizontalLayoutGroup>();
    group.SetControlChildSize(Axis::Horizontal, true);
    group.SetControlChildSize(Axis::Vertical, true);
    group.SetChildForceExpand(Axis::Horizontal, false);
    auto children = Children(group, 3, {1, 1});
    Prefer(*children[0], Axis::Horizontal, 40);
    Prefer(*children[1], Axis::Horizontal, 60, 1);
    Prefer(*children[2], Axis::Horizontal, 30, 2);
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(ui::RequireRect(group));
    // 270 inner - 130 preferred - 8 spacing = 132 over, shared 1:2 by the flexible children.
    EXPECT_EQ(children[0]->rect().size(), (Vector2{40, 180}));
    // The second child gets 60 + 132 × 1/3 = 104 and the third 30 + 132 × 2/3 = 118. Heights fill
    // the inner 180 because vertical expansion was not switched off.
    EXPECT_EQ(children[1]->rect().size(), (Vector2{104, 180}));
    EXPECT_EQ(children[2]->rect().size(), (Vector2{118, 180}));
    EXPECT_EQ(TopLeft(*children[0]), (Vector2{500, 455}));
    EXPECT_EQ(TopLeft(*children[1]), (Vector2{544, 455}));
    // 544 + 104 + 4 = 652, and the last child ends at 770, exactly at the right padding.
    EXPECT_EQ(TopLeft(*children[2]), (Vector2{652, 455}));
}

TEST_F(LayoutTest, InactiveChildrenTakeNoSpaceAndChangesAreLaidOutByTheNextFrame) {
    auto& group = MakeGroup<ui::HorizontalLayoutGroup>();
    group.SetChildForceExpand(Axis::Horizontal, false);
    auto children = Children(group, 3, {50, 30});
    engine().AdvanceFrames(1);
    EXPECT_EQ(TopLeft(*children[2]).x, 500 + 2 * 54);

    // Nothing asks for a rebuild here: deactivating a child, and reordering below, must each be
    // enough to have the next frame lay the group out again.
    children[0]->gameObject().SetActive(false);
    engine().AdvanceFrames(1);
    EXPECT_EQ(TopLeft(*children[1]).x, 500);
    EXPECT_EQ(TopLeft(*children[2]).x, 554);

    children[2]->transform().SetAsFirstSibling();
    engine().AdvanceFrames(1);
    // The first child is still inactive, so the moved one starts at the inner edge.
    EXPECT_EQ(TopLeft(*children[2]).x, 500);
}

// The fitter acts on height only, so the box stays 300 wide. The numbers depend on the estimated
// text size, which applies because the fixture clears the current TextMeasurer.
TEST_F(LayoutTest, ContentSizeFitterWrapsATextBoxAroundItsText) {
    auto& box = MakeGroup<ui::VerticalLayoutGroup>();
    box.SetControlChildSize(Axis::Horizontal, true);
    box.SetControlChildSize(Axis::Vertical, true);
    auto& fitter = box.gameObject().AddComponent<ui::ContentSizeFitter>();
    fitter.SetFit(Axis::Vertical, ui::ContentSizeFitter::Fit::PreferredSize);
    auto& text = MakeWith<ui::Text>("message", ui::RequireRect(box));
    text.SetFontSize(20);  // the estimate: 10 wide a character, 24 a line
    text.SetWrap(true);
    text.SetText("یک پیام کوتاه که باید در چند خط بشکند");  // 37 characters, 27 to a line
    engine().AdvanceFrames(1);
    // 37 characters at 27 to a line need two lines: 2 × 24 = 48.
    EXPECT_EQ(ui::RequireRect(text).rect().size(), (Vector2{270, 48}));
    EXPECT_EQ(ui::RequireRect(box).rect().size(), (Vector2{300, 5 + 48 + 15}));

    text.SetText("کوتاه");
    engine().AdvanceFrames(1);
    EXPECT_EQ(ui::RequireRect(box).rect().height, 5 + 24 + 15);
}

// The ratio is width over height, and each mode takes effect at once, without a frame or rebuild.
// In the 400×100 frame, fitting is bound by the height, giving 200×100, while enveloping is bound
// by the width, giving 400×200, which overflows the frame vertically.
TEST_F(LayoutTest, RatioFitterModes) {
    auto& picture = MakeWith<ui::RatioFitter>(
        "picture", MakeRect("frame", MakeCanvas(), {.sizeDelta = {400, 100}}),
        {.sizeDelta = {80, 10}});
    picture.SetAspectRatio(2);
    picture.SetMode(ui::RatioFitter::Mode::WidthControlsHeight);
    EXPECT_EQ(ui::RequireRect(picture).rect().size(), (Vector2{80, 40}));
    picture.SetMode(ui::RatioFitter::Mode::FitInParent);
    EXPECT_EQ(ui::RequireRect(picture).rect().size(), (Vector2{200, 100}));
    picture.SetMode(ui::RatioFitter::Mode::EnvelopeParent);
    EXPECT_EQ(ui::RequireRect(picture).rect().size(), (Vector2{400, 200}));
    EXPECT_THROW(picture.SetAspectRatio(0), std::invalid_argument);
}

}  // namespace
}  // namespace ui_test
