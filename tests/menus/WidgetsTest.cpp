// The small interface widgets: gray looks, click sounds, the delayed button, the safe area and
// the placement picture's default.
#include <gtest/gtest.h>

#include "engine/render/ImageLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Screen.h"
#include "menus/widgets/BtnClickSound.h"
#include "menus/widgets/BtnDelayEnable.h"
#include "menus/widgets/GrayscaleUI.h"
#include "menus/widgets/RemoteAssetPlacementImage.h"
#include "menus/widgets/SafeAreaHandler.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/LogCapture.h"

namespace {
using namespace menu_test;

// The wider of the two side insets is used on both sides, so the content stays centred whichever
// side the notch is on. With a safe area from 80 to 2360 on a 2400 wide screen the insets are 80
// and 40; 80 wins, and the anchors run from 80 / 2400 to 2320 / 2400.
TEST(SafeAreaAnchors, SidesTakeTheLargerInsetOnBothSides) {
    struct Case {
        const char* name;
        engine::ui::Rect safe;
        float minX, maxX;
    };
    const Case cases[] = {
        {"a notch on the left", {80, 0, 2320, 1080}, 80.0f / 2400, 2320.0f / 2400},
        {"a notch on the right", {0, 0, 2320, 1080}, 80.0f / 2400, 2320.0f / 2400},
        {"both, the left larger", {80, 0, 2280, 1080}, 80.0f / 2400, 2320.0f / 2400},
        {"no notch", {0, 0, 2400, 1080}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [min, max] = SafeAreaAnchors({2400, 1080}, c.safe);
        EXPECT_NEAR(min.x, c.minX, 1e-5);
        EXPECT_NEAR(max.x, c.maxX, 1e-5);
    }
    // The rectangle is x, y, width, height, so the top edge is 40 + 1000 = 1040.
    const auto [min, max] = SafeAreaAnchors({2400, 1080}, {80, 40, 2320, 1000});
    EXPECT_NEAR(min.y, 40.0f / 1080, 1e-5);  // the vertical edges follow the safe area
    EXPECT_NEAR(max.y, 1040.0f / 1080, 1e-5);
}

class WidgetsTest : public MenuTest {};

// The panel is stretched over its canvas with no size of its own, so its corners show the anchors
// directly. The safe area starts at x = 0 and lacks 80 on the right, yet the left edge must move
// to 80 too.
TEST_F(WidgetsTest, SafeAreaPanelFitsOnceOnItsFirstFrame) {
    engine::ui::Screen::SetSize(2400, 1080);
    engine::ui::Screen::SetSafeArea({0, 0, 2320, 1080});
    auto& panel = MakeRect("Safe", MakeCanvas(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    panel.gameObject().AddComponent<SafeAreaHandler>();
    engine().AdvanceFrames(1);
    const auto corners = panel.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 80, 0.5);
    EXPECT_NEAR(corners[2].x, 2320, 0.5);
    // A 200 inset would move the left edge to 200 if the handler ran on each frame; it has to stay
    // at 80.
    engine::ui::Screen::SetSafeArea({200, 0, 2200, 1080});
    engine().AdvanceFrames(1);
    EXPECT_NEAR(panel.GetWorldCorners()[0].x, 80, 0.5) << "not applied again";
}

// One picture starts plain, one gray and one inactive, which covers the looks that have to be
// restored and the search through inactive children.
TEST_F(WidgetsTest, GrayscaleSwitchesEveryPictureUnderItHiddenOnesIncluded) {
    auto& root = MakeRect("Card", MakeCanvas());
    auto& plain = MakeWith<ui::Image>("Plain", root);
    auto& grayOwn = MakeWith<ui::Image>("GrayOwn", root);
    // Set before the component is added, so that gray counts as this picture's own look and comes
    // back when the effect is switched off.
    grayOwn.SetGrayscale(true);
    auto& hidden = MakeWith<ui::Image>("Hidden", root);
    hidden.gameObject().SetActive(false);
    auto& gray = root.gameObject().AddComponent<GrayscaleUI>();

    gray.ApplyGrayscale(true);
    EXPECT_TRUE(plain.grayscale() && grayOwn.grayscale() && hidden.grayscale());
    gray.ApplyGrayscale(false);
    EXPECT_FALSE(plain.grayscale());
    EXPECT_TRUE(grayOwn.grayscale()) << "back to its own look";
    EXPECT_FALSE(hidden.grayscale());
    // With the second argument true the first no longer matters: even the picture that was gray by
    // itself loses its gray.
    gray.ApplyGrayscale(true, true);
    EXPECT_FALSE(plain.grayscale() || grayOwn.grayscale() || hidden.grayscale())
        << "cleared, not gray";
}

TEST_F(WidgetsTest, GrayscaleWithATemplateListTouchesOnlyThatList) {
    auto& root = MakeRect("Card", MakeCanvas());
    auto& listed = MakeWith<ui::Image>("Listed", root);
    auto& other = MakeWith<ui::Image>("Other", root);
    // The object is off while the component is added and its fields are filled, so it becomes
    // active with the list already in place.
    root.gameObject().SetActive(false);
    auto& gray = root.gameObject().AddComponent<GrayscaleUI>();
    gray.CustomeForCustomObjects = true;
    gray.renderers = {&listed};
    root.gameObject().SetActive(true);
    gray.ApplyGrayscale(true);
    EXPECT_TRUE(listed.grayscale());
    EXPECT_FALSE(other.grayscale());
}

TEST_F(WidgetsTest, ClickSoundPlaysItsNameOnEveryClick) {
    // Taps travel as pointer input, so without an event system the button would get no click.
    MakeEventSystem();
    auto& button = MakeWith<ui::Image>("Btn", MakeCanvas()).gameObject().AddComponent<ui::Button>();
    button.gameObject().AddComponent<BtnClickSound>();
    Tap(CentreOf(button));
    Tap(CentreOf(button));
    EXPECT_EQ(Played("Regular btn click"), 2);
}

// The delay is counted from the last time the button was shown, not from its first appearance. The
// waits are 0.7 s, a hide and show, 0.7 s, then 0.4 s: 1.1 s after the second showing the 1 s
// delay is over.
TEST_F(WidgetsTest, DelayedButtonRestartsItsFullDelayWhenShownAgain) {
    auto& button = MakeWith<ui::Image>("Btn", MakeCanvas()).gameObject().AddComponent<ui::Button>();
    auto& delayed = button.gameObject().AddComponent<BtnDelayEnable>();
    // The button is already off when AddComponent returns, before a frame has run.
    EXPECT_FALSE(button.interactable());
    engine().Advance(0.7);
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    engine().Advance(0.7);
    EXPECT_FALSE(button.interactable()) << "1.4 s in, but 0.7 s since shown again";
    engine().Advance(0.4);
    EXPECT_TRUE(button.interactable());
    // The waits above only make sense for a delay of 1 s, which is the component's default as
    // nothing here sets it.
    EXPECT_FLOAT_EQ(delayed.delay, 1);
}

TEST_F(WidgetsTest, PlacementPictureKeepsTheTemplatesPictureAndItsAspect) {
    engine::render::ImageLibrary::Register("test_splash",
                                           std::make_shared<engine::render::Image>(300, 100));
    auto& image = MakeWith<ui::Image>("Splash", MakeCanvas());
    // This picture has to be in place before the placement component is added, as it is the one
    // that ApplyPlacement brings back after the change to "coin". Its 300 × 100 size gives the
    // aspect of 3.
    image.SetSprite("test_splash");
    auto& fitter = image.gameObject().AddComponent<ui::RatioFitter>();
    auto& placement = image.gameObject().AddComponent<RemoteAssetPlacementImage>();
    image.SetSprite("coin");
    placement.ApplyPlacement();
    EXPECT_EQ(image.sprite(), "test_splash");
    EXPECT_NEAR(fitter.aspectRatio(), 3, 1e-4);
}

TEST_F(WidgetsTest, PlacementWithoutAPictureToFillSaysSo) {
    // The capture starts before the component is added, because adding it to an object without a
    // picture is enough to log the line; nothing calls ApplyPlacement here.
    test_support::LogCapture log;
    auto& object = engine().CreateObject("NoImage");
    object.AddComponent<RemoteAssetPlacementImage>();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "SplashBinder SKIP — targetImage null"));
}

}  // namespace
