// The draw list: canvas and tree order, group alpha, tints, clips and the items' payloads.
#include <gmock/gmock.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

using testing::ElementsAre;

// Builds small UI trees and compares the flat draw list that BuildDrawList makes from them. Order
// in the list is drawing order, so later items cover earlier ones. The tests check that order
// first, then the color left after groups and tints, and then the geometry, clip and text data an
// item carries. The last test looks at the font size a text picks for its box.
class DrawListTest : public UiTest {
protected:
    ui::Image& MakeImage(const std::string& sprite, ui::RectTransform& parent,
                         const Placement& p = {}) {
        // The sprite name is also the object's name, so the output of Sprites() tells which object
        // an item came from.
        auto& image = MakeWith<ui::Image>(sprite, parent, p);
        image.SetSprite(sprite);
        return image;
    }
    std::vector<std::string> Sprites(const ui::UiDrawList& list) {
        std::vector<std::string> names;
        for (const auto& item : list) names.push_back(item.sprite);
        return names;
    }
};

TEST_F(DrawListTest, CanvasesBySortOrderThenParentsBeforeChildrenAndSiblingsInOrder) {
    // The canvas with the higher sort order is made first, so creation order can't produce the
    // expected result.
    ui::RectTransform& top = MakeCanvas("top", 5);
    ui::RectTransform& bottom = MakeCanvas("bottom", -1);
    ui::Image& a = MakeImage("a", top);
    MakeImage("a-child", ui::RequireRect(a));
    MakeImage("b", top);
    MakeImage("under", bottom);
    // Two separate ways to stay out of the list: an inactive object and a disabled component.
    MakeImage("hidden", top).gameObject().SetActive(false);
    MakeImage("off", top).SetEnabled(false);
    EXPECT_THAT(Sprites(ui::BuildDrawList(engine())), ElementsAre("under", "a", "a-child", "b"));

    // Moving "a" behind its sibling takes its child along, as a subtree is drawn as one block.
    a.transform().SetAsLastSibling();
    EXPECT_THAT(Sprites(ui::BuildDrawList(engine())), ElementsAre("under", "b", "a", "a-child"));
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheTreeWithColorAndTint) {
    ui::RectTransform& canvas = MakeCanvas();
    ui::Image& panel = MakeImage("panel", canvas);
    panel.SetColor({1, 0.5f, 1, 0.8f});
    panel.SetTint({0.5f, 1, 1, 1});
    panel.gameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    ui::Image& inner = MakeImage("inner", ui::RequireRect(panel));
    inner.gameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);

    const ui::UiDrawList list = ui::BuildDrawList(engine());
    ASSERT_EQ(list.size(), 2u);
    // Channels multiply: red 1 * 0.5, green 0.5 * 1, alpha 0.8 * 1 * 0.5 = 0.4.
    EXPECT_EQ(list[0].color, (ui::Color{0.5f, 0.5f, 1, 0.4f}));
    // Only group alpha is inherited: 0.5 * 0.5 = 0.25. If the panel's own 0.8 were passed down
    // too, this would be 0.2.
    EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
    EXPECT_EQ(list[0].kind, ui::UiDrawKind::Sprite);
}

TEST_F(DrawListTest, ItemsCarryCornersClipAndPayload) {
    ui::RectTransform& canvas = MakeCanvas();
    auto& viewport = MakeRect("viewport", canvas, {.sizeDelta = {200, 100}});
    viewport.gameObject().AddComponent<ui::RectMask2D>();
    // An image without a sprite is drawn as a solid rectangle.
    ui::Image& plain = MakeWith<ui::Image>("plain", viewport, {.sizeDelta = {20, 10}});
    plain.SetGrayscale(true);
    ui::Text& label = MakeWith<ui::Text>("label", canvas, {.sizeDelta = {300, 50}});
    label.SetText("سلام دنیا");
    label.SetFontSize(24);
    label.SetWrap(true);
    label.SetAlignment(ui::Alignment::MiddleRight);

    const ui::UiDrawList list = ui::BuildDrawList(engine());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, ui::UiDrawKind::SolidRect);
    EXPECT_TRUE(list[0].grayscale);
    // The 200 by 100 viewport is centred at (640, 360), so it starts at 640 - 100 = 540 and 360 -
    // 50 = 310. The corners below run from the lowest x and y, first along y and then along x.
    EXPECT_EQ(list[0].clip, (ui::Rect{540, 310, 200, 100}));
    EXPECT_THAT(list[0].corners, ElementsAre(Vector2{630, 355}, Vector2{630, 365},
                                             Vector2{650, 365}, Vector2{650, 355}));
    EXPECT_EQ(list[1].kind, ui::UiDrawKind::Text);
    // The label hangs directly on the canvas, outside the masked viewport, so it has no clip.
    EXPECT_FALSE(list[1].clip.has_value());
    EXPECT_EQ(list[1].text.text, "سلام دنیا");
    EXPECT_EQ(list[1].text.fontSize, 24);
    EXPECT_TRUE(list[1].text.wrap);
    EXPECT_EQ(list[1].text.alignment, ui::Alignment::MiddleRight);
    EXPECT_EQ(list[1].text.boxSize, (Vector2{300, 50}));
}

TEST_F(DrawListTest, BestFitShrinksTheTextUntilItFits) {
    ui::Text& label = MakeWith<ui::Text>("label", MakeCanvas(), {.sizeDelta = {100, 30}});
    label.SetText("0123456789");  // the estimate: 0.5 em a character, 1.2 em a line
    label.SetBestFit(true, 8, 40);
    // Ten characters are 5 em wide, and 100 / 5 = 20. A line at that size is 24 high and fits into
    // 30, so the width sets the limit.
    EXPECT_EQ(label.resolvedFontSize(), 20);
    label.SetText("01234567890123456789012345678901234567890123456789");
    // Fifty characters are 25 em, or 225 pixels on one line at size 9. The result is the lower
    // bound given above.
    EXPECT_EQ(label.resolvedFontSize(), 8);
    EXPECT_THROW(label.SetBestFit(true, 0, 10), std::invalid_argument);
}

}  // namespace
}  // namespace ui_test
