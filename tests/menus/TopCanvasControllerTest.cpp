// The top bar's three looks: which animations each change starts and where they end.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "menus/TopCanvasController.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Each test drives one bar built from its template. The helpers read the live panel position and
// the first of the faded items, so that list must not be empty and its first entry stands for the
// rest.
class TopCanvasControllerTest : public menu_test::MenuTest {
protected:
    TopCanvasControllerTest()
        : bar(*engine()
                   .Instantiate(TopCanvasController::kTemplateName)
                   .GetComponent<TopCanvasController>()) {
        engine().AdvanceFrames(1);
    }
    float PanelY() const { return bar._panelRoot->anchoredPosition().y; }
    float ItemsAlpha() const { return bar._otherItems.front()->alpha(); }
    bool ItemsTakeTouches() const { return bar._otherItems.front()->blocksRaycasts(); }

    TopCanvasController& bar;
};

// The steps share one bar, so each row starts from the end state of the row above. Hidden after
// SourcesOnly expects items at 0.7, while Hidden after Full expects 1. Reordering rows changes the
// expected values.
TEST_F(TopCanvasControllerTest, ModesEndWhereTheyShould) {
    struct Step {
        TopCanvasMode mode;
        float panelY, itemsAlpha, shadeAlpha;
        bool touches;
    };
    // Full → compact → hidden keeps the faded items → full slides in and restores them.
    const Step steps[] = {
        {TopCanvasMode::SourcesOnly, -50, 0.7f, 0.7f, false},
        {TopCanvasMode::Hidden, 150, 0.7f, 0.7f, false},
        {TopCanvasMode::Full, -50, 1, 0, true},
        {TopCanvasMode::Hidden, 150, 1, 0, true},
        {TopCanvasMode::SourcesOnly, -50, 0.7f, 0.7f, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.mode));
        bar.SetMode(step.mode);
        // A quarter of a second must be enough for each change to finish, as the values are
        // compared within 0.001.
        engine().Advance(0.25);
        EXPECT_EQ(bar.currentMode(), step.mode);
        EXPECT_NEAR(PanelY(), step.panelY, 1e-3);
        EXPECT_NEAR(ItemsAlpha(), step.itemsAlpha, 1e-3);
        EXPECT_NEAR(bar._shadowPlateCanvasGroup->alpha(), step.shadeAlpha, 1e-3);
        EXPECT_EQ(ItemsTakeTouches(), step.touches);
        EXPECT_EQ(bar._PlateCanvasGroup->blocksRaycasts(), step.touches);
        EXPECT_FLOAT_EQ(bar._PlateCanvasGroup->alpha(), 1);
    }
}

// This relies on a new bar already being in Full, so asking for Full again is no change.
TEST_F(TopCanvasControllerTest, TheCurrentModeStartsNoAnimation) {
    bar.SetMode(TopCanvasMode::Full);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);
}

TEST_F(TopCanvasControllerTest, AChangeMidwayContinuesFromTheCurrentValues) {
    bar.SetMode(TopCanvasMode::Hidden);
    engine().Advance(0.15);
    const float midway = PanelY();
    bar.SetMode(TopCanvasMode::Full);
    engine().AdvanceFrames(1);
    // Full and hidden lie 200 units apart (-50 and 150), so a tolerance of 20 leaves room for one
    // frame of travel back but not for a restart from a distant end.
    EXPECT_NEAR(PanelY(), midway, 20);  // no jump back to the start
    engine().Advance(0.25);
    EXPECT_NEAR(PanelY(), -50, 1e-3);
}

}  // namespace
