// Anchor layout, nested transforms, screen-point conversion and canvas scaling.
#include <gmock/gmock.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {
namespace {

// Compares rectangles computed from anchors, pivots, scale and parents with corners worked out by
// hand in screen pixels, y up, within 0.001 to absorb float rounding. Tests change something on a
// rect or above it, then read the rect or its corners straight away, since those need no frame.
// Two tests do advance frames, because Transform positions below a resized rect and the safe area
// are written only then. The text passed along names the failing step.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Expected size is the parent's size times the anchor span, plus sizeDelta. The bottom-left corner
// is the parent's corner, plus the point the pivot picks between the anchors, plus the position,
// minus pivot times size. For "stretch": 400 - 20 = 380 wide, and 640 - 0.5 × 380 = 450.
struct AnchorCase {
    const char* name;
    Placement placement;
    Vector2 size;
    Vector2 bottomLeft;  // screen pixels
};

class RectTransformTest : public UiTest {
protected:
    // A 400×200 parent in the middle of the screen: its corners are (440, 260) and (840, 460).
    ui::RectTransform& Parent() {
        // Makes a new canvas on each call, so a test calls it once and keeps the reference.
        return MakeRect("parent", MakeCanvas(), {.sizeDelta = {400, 200}});
    }
};

TEST_F(RectTransformTest, AnchorFormula) {
    const AnchorCase cases[] = {
        {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}}, {380, 190}, {450, 265}},
        {"stretch moved", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}}, {400, 200}, {445, 255}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 30}}, {50, 30}, {450, 265}},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}}, {50, 30}, {780, 425}},
        {"centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {100, 50},
         {590, 335}},
        {"centre, top-left pivot",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}},
         {100, 50},
         {640, 310}},
        {"top stripe", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}}, {400, 40}, {440, 410}},
        {"split anchors, skewed pivot",
         {{0.25f, 0}, {0.75f, 0.5f}, {1, 0}, {0, 0}, {0, 0}},
         {200, 100},
         {540, 260}},
    };
    ui::RectTransform& parent = Parent();
    for (const AnchorCase& c : cases) {
        ui::RectTransform& rect = MakeRect(c.name, parent, c.placement);
        ExpectNear(rect.rect().size(), c.size, c.name);
        ExpectNear(rect.GetWorldCorners()[0], c.bottomLeft, c.name);
        // The position must read back as it was set, whatever the anchors and pivot.
        ExpectNear(rect.anchoredPosition(), c.placement.position, c.name);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretchesChildren) {
    ui::RectTransform& parent = Parent();
    auto& corner = MakeRect("corner", parent, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
    auto& fill = MakeRect("fill", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    parent.SetSizeDelta({600, 300});
    // The parent grows about its centre, so its top-right moves to (940, 510); the corner rect
    // stays 10 inside it on both axes.
    ExpectNear(corner.GetWorldCorners()[2], {930, 500}, "corner follows the top-right");
    ExpectNear(fill.rect().size(), {600, 300}, "fill stretches");
}

TEST_F(RectTransformTest, NestedScaleAndRotationReachTheCorners) {
    ui::RectTransform& parent = Parent();
    parent.transform().SetLocalScale({2, 0.5f, 1});
    auto& child = MakeRect("child", parent, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
    // Scale works about the parent's pivot: local (-200, -100) becomes (-400, -50), which is (240,
    // 310) on screen. The child's 10×10 becomes 20×5.
    ExpectNear(child.GetWorldCorners()[0], {240, 310}, "bottom-left");
    ExpectNear(child.GetWorldCorners()[2], {260, 315}, "top-right");

    // Scale goes back to 1 first, so that the next check sees rotation alone.
    parent.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetLocalRotation(90);
    // Rotated a quarter turn about the parent's pivot (640, 360): local (-200, -100) → (740, 160).
    ExpectNear(child.GetWorldCorners()[0], {740, 160}, "rotated bottom-left");
}

TEST_F(RectTransformTest, ScreenAndLocalPointsConvertBothWays) {
    ui::RectTransform& parent = Parent();
    // Uneven scale together with rotation makes the round trip depend on undoing both in the right
    // order.
    parent.transform().SetLocalScale({2, 4, 1});
    parent.transform().SetLocalRotation(30);
    const Vector2 local{12.5f, -7};
    const Vector2 screen = parent.LocalPointToScreenPoint(local);
    ExpectNear(*parent.ScreenPointToLocalPoint(screen), local, "round trip");
    ExpectNear(*parent.ScreenPointToLocalPoint({640, 360}), {0, 0}, "the pivot");

    // A zero scale flattens the rect onto a line, so no single local point matches a screen point
    // and the result is empty.
    parent.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(parent.ScreenPointToLocalPoint({640, 360}).has_value());
}

TEST_F(RectTransformTest, LocalPositionWrittenOutsideBecomesTheAnchoredPosition) {
    ui::RectTransform& parent = Parent();
    auto& icon = MakeRect("icon", parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // Writing the Transform works backwards to the anchored position: the anchor is at (440, 260),
    // and (700, 400) minus that is (260, 140).
    icon.transform().SetPosition({700, 400, 0});  // a screen point
    ExpectNear(icon.anchoredPosition(), {260, 140}, "from the bottom-left anchor");
    ExpectNear(icon.GetWorldCorners()[0], {695, 395}, "stays where it was put");
    icon.SetAnchoredPositionY(0);
    ExpectNear(icon.anchoredPosition(), {260, 0}, "x kept, y set");
}

// The factor blends the width and height ratios as powers, not as a plain average: 1920×720 gives
// ratios 1.5 and 1, and a match of 0.5 gives √1.5 ≈ 1.2247, not 1.25. The screen is passed in, so
// the real one need not be resized.
TEST_F(RectTransformTest, CanvasScalerFactors) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    } const cases[] = {
        {{1280, 720}, 0, 1}, {{2560, 1440}, 0.3f, 2},         {{1920, 720}, 0, 1.5f},
        {{1920, 720}, 1, 1}, {{1920, 720}, 0.5f, 1.2247449f}, {{640, 720}, 0, 0.5f},
    };
    auto& scaler = MakeCanvas().gameObject().AddComponent<ui::CanvasScaler>();
    scaler.SetReferenceResolution({1280, 720});
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f)
            << c.screen.x << " " << c.match;
    }
    EXPECT_THROW(scaler.SetReferenceResolution({0, 720}), std::invalid_argument);
}

TEST_F(RectTransformTest, ScaledCanvasCoversTheScreenAndKeepsCornersInPlace) {
    ui::Screen::SetSize(2560, 1440);
    ui::RectTransform& canvasRect = MakeCanvas();
    canvasRect.gameObject().AddComponent<ui::CanvasScaler>();
    const auto& canvas = *canvasRect.GetComponent<ui::Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    // Sizes are in canvas units but corners are in pixels, so the 100-unit badge below covers 200
    // pixels, from 2360 to 2560.
    ExpectNear(canvas.size(), {1280, 720}, "canvas units");
    ExpectNear(canvasRect.rect().size(), {1280, 720}, "canvas rect");
    auto& badge = MakeRect("badge", canvasRect, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    ExpectNear(badge.GetWorldCorners()[0], {2360, 1240}, "bottom-left");
    ExpectNear(badge.GetWorldCorners()[2], {2560, 1440}, "top-right at the screen corner");
    EXPECT_THROW(ui::Screen::SetSize(0, 10), std::invalid_argument);
}

// Reads the same rect after each change somewhere above it. The reads in between matter: each
// gives a stored result the chance to be out of date at the next change.
TEST_F(RectTransformTest, RememberedRectsFollowEveryChangeAbove) {
    ui::RectTransform& canvasRect = MakeCanvas();
    auto& panel = MakeRect("panel", canvasRect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -20}});
    auto& bar = MakeRect("bar", panel, {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 40}});
    auto& fill = MakeRect("fill", bar, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
    // Canvas 1280 less 80 gives a panel of 1200, the bar spans it, and the fill takes half.
    ExpectNear(fill.rect().size(), {600, 40}, "first read");

    ui::Screen::SetSize(1920, 1080);
    ExpectNear(fill.rect().size(), {920, 40}, "screen resized");
    // The panel starts 40 in from the left and ends 10 below the top: 40 + 920 = 960 and 1080 - 10
    // = 1070.
    ExpectNear(fill.GetWorldCorners()[2], {960, 1070}, "top-right after the resize");

    auto& scaler = canvasRect.gameObject().AddComponent<ui::CanvasScaler>();
    ExpectNear(fill.rect().size(), {600, 40}, "scaler added: 1.5 pixels a unit");
    scaler.SetReferenceResolution({640, 360});
    // 1920 pixels at 3 a unit make a canvas of 640, so (640 - 80) / 2 = 280.
    ExpectNear(fill.rect().size(), {280, 40}, "scaler resolution changed: 3 pixels a unit");
    scaler.SetEnabled(false);
    ExpectNear(fill.rect().size(), {920, 40}, "scaler disabled");

    panel.SetSizeDelta({-1520, 0});
    ExpectNear(fill.rect().size(), {200, 40}, "grandparent resized");
    bar.SetAnchors({0, 1}, {0.5f, 1});
    ExpectNear(fill.rect().size(), {100, 40}, "parent re-anchored");

    auto& wide = MakeRect("wide", canvasRect, {.sizeDelta = {1000, 100}});
    // The anchors carry over and now apply to the new parent: half of its 1000 width and all of
    // its 100 height.
    fill.transform().SetParent(&wide.transform(), false);
    ExpectNear(fill.rect().size(), {500, 100}, "moved to another parent");
    ExpectNear(fill.GetWorldCorners()[0], {460, 490}, "at the new parent's bottom-left");
    wide.SetAnchoredPosition({100, 0});
    ExpectNear(fill.GetWorldCorners()[0], {560, 490}, "the new parent moved");
}

TEST_F(RectTransformTest, TheFramePlacesTransformsAfterEveryChangeThatMovesThem) {
    ui::RectTransform& canvasRect = MakeCanvas();
    auto& panel = MakeRect("panel", canvasRect, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -20}});
    auto& corner = MakeRect("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {20, 20}});
    // Read from the Transform, which only the frame's walk writes below a resized rect.
    const auto placed = [&] {
        engine().AdvanceFrames(1);
        // This is where the pivot lies, here the top-right corner: the panel's (1240, 710) less 10
        // on each axis.
        const engine::Vector3 p = corner.transform().position();
        return Vector2{p.x, p.y};
    };
    ExpectNear(placed(), {1230, 700}, "first frame");
    ExpectNear(placed(), {1230, 700}, "a frame that changed nothing");
    panel.SetSizeDelta({-280, -120});
    ExpectNear(placed(), {1130, 650}, "parent resized");
    corner.gameObject().SetActive(false);
    panel.SetSizeDelta({-80, -20});
    // This frame handles the resize while the corner is inactive. Without it, resize and
    // activation would share a frame and catching up on a missed move would go untested.
    engine().AdvanceFrames(1);
    corner.gameObject().SetActive(true);
    ExpectNear(placed(), {1230, 700}, "activated after its parent was resized");
    ui::Screen::SetSize(1920, 1080);
    ExpectNear(placed(), {1870, 1060}, "screen resized");
}

TEST_F(RectTransformTest, SafeAreaTakesTheScreensSafeRectAtTheFirstFrame) {
    ui::Screen::SetSafeArea({0, 40, 1280, 600});
    auto& area = MakeWith<ui::SafeArea>("safe", MakeCanvas());
    ui::Screen::SetSafeArea({0, 60, 1280, 600});  // read at the first frame, not when added
    engine().AdvanceFrames(1);
    // The bottom edge of 60 shows that the second safe area was used, not the 40 set before the
    // component was added.
    ExpectNear(ui::RequireRect(area).GetWorldCorners()[0], {0, 60}, "bottom-left");
    ExpectNear(ui::RequireRect(area).GetWorldCorners()[2], {1280, 660}, "top-right");
    ui::Screen::SetSafeArea({0, 0, 1280, 720});
    engine().AdvanceFrames(1);
    ExpectNear(ui::RequireRect(area).GetWorldCorners()[0], {0, 60}, "applied once");
}

}  // namespace
}  // namespace ui_test
