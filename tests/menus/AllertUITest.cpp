// Toasts and the loading box: real-time display, hide and restart, also while paused.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "menus/AllertUI.h"
#include "tests/menus/MenuFixture.h"
#include "tests/menus/PersianTexts.h"

namespace {
using menu_test::kPleaseWait;
using menu_test::kShopToast;
namespace ui = engine::ui;

// Shows and hides toasts and the loading box through static calls, then reads the overlay's
// objects to see what is up. The fixture creates one overlay from its template and runs a frame
// before any test acts. The static calls reach whichever overlay woke last, so the tests depend on
// that instance being the fixture's, apart from the one that adds a second. Time moves only when a
// test advances the engine, which lets the checks sit just before and just after each deadline.
class AllertUITest : public menu_test::MenuTest {
protected:
    AllertUITest()
        : overlay(*engine().Instantiate(AllertUI::kTemplateName).GetComponent<AllertUI>()) {
        engine().AdvanceFrames(1);
    }
    bool ToastShows() const { return overlay._allertMessage->activeSelf(); }
    bool BoxShows() const { return overlay._miniLoading->activeSelf(); }

    AllertUI& overlay;
};

TEST_F(AllertUITest, ToastShowsForItsTimeThenHidesWithinTheHideTime) {
    AllertUI::ShowAllert(kShopToast, 1.0f);
    EXPECT_TRUE(ToastShows());
    EXPECT_EQ(overlay._allertMessageTxt->text(), kShopToast);
    // With a toast of 1 s the checks fall at 0.95 s (still up), 1.05 s (time over, object still
    // active for the fade) and 1.30 s (gone).
    engine().Advance(0.95);
    EXPECT_TRUE(overlay.isShowingMessage());
    engine().Advance(0.1);
    EXPECT_FALSE(overlay.isShowingMessage());
    EXPECT_TRUE(ToastShows());  // fading out
    engine().Advance(0.25);
    EXPECT_FALSE(ToastShows());
}

TEST_F(AllertUITest, ANewToastRestartsTheFullTimeFromAnyState) {
    struct Case {
        const char* name;
        double secondToastAt;  // seconds after the first toast of 1 s
    };
    // At 0.6 s the first toast's own deadline is still ahead, and at 1.1 s its fade is running.
    // Either one, if left alive, would take the second toast down before its 0.95 s check.
    for (const Case c : {Case{"while up", 0.6}, Case{"while hiding", 1.1}}) {
        SCOPED_TRACE(c.name);
        AllertUI::ShowAllert("first", 1.0f);
        engine().Advance(c.secondToastAt);
        AllertUI::ShowAllert("second", 1.0f);
        EXPECT_EQ(overlay._allertMessageTxt->text(), "second");
        engine().Advance(0.95);
        EXPECT_TRUE(overlay.isShowingMessage());
        EXPECT_TRUE(ToastShows());
        engine().Advance(0.4);
        EXPECT_FALSE(ToastShows());
    }
}

TEST_F(AllertUITest, ToastAndLoadingBoxRunOnRealTimeWhilePaused) {
    engine::Time::SetTimeScale(0);
    AllertUI::ShowAllert(kShopToast, 0.5f);
    AllertUI::ShowMiniLoading(kPleaseWait);
    // Covers the 0.5 s of display and the fade after it. On scaled time nothing would move, as the
    // scale is 0.
    engine().Advance(0.8);
    EXPECT_FALSE(ToastShows());
    AllertUI::HideMiniLoading();
    engine().Advance(0.15);
    EXPECT_FALSE(BoxShows());
}

TEST_F(AllertUITest, LoadingBoxNeedsOneHideAndAShowDuringTheHideKeepsItUp) {
    AllertUI::HideMiniLoading();  // not up: nothing
    EXPECT_FALSE(BoxShows());
    AllertUI::ShowMiniLoading("one");
    // Shows aren't counted: the second one replaces the text, and a single hide closes the box.
    AllertUI::ShowMiniLoading(kPleaseWait);
    EXPECT_EQ(overlay._miniLoading_text->text(), kPleaseWait);
    AllertUI::HideMiniLoading();
    engine().Advance(0.05);
    AllertUI::ShowMiniLoading(kPleaseWait);  // the next request starts mid-hide
    // Well beyond the 0.15 s in which a hide finishes, so a fade left running from the earlier
    // hide would have closed the box by now.
    engine().Advance(0.5);
    EXPECT_TRUE(BoxShows());
    EXPECT_TRUE(overlay.isShowingMiniLoading());
    AllertUI::HideMiniLoading();
    engine().Advance(0.15);
    EXPECT_FALSE(BoxShows());
}

TEST_F(AllertUITest, LongToastWrapsAndTheBoxGrows) {
    AllertUI::ShowAllert(kShopToast, 2.0f);
    // Measured before the second toast, since both use the same text object and its height changes
    // with the text.
    const float oneLine = ui::RequireRect(*overlay._allertMessageTxt).rect().height;
    AllertUI::ShowAllert(menu_test::kMoreToComeDescription, 2.0f);
    auto& box = *overlay._allertMessage->GetComponent<ui::RectTransform>();
    // More than 2.5 times one line means at least three lines. The box must stay taller than its
    // text, while its width is fixed at 560.
    EXPECT_GT(ui::RequireRect(*overlay._allertMessageTxt).rect().height, 2.5f * oneLine);
    EXPECT_GT(box.rect().height, ui::RequireRect(*overlay._allertMessageTxt).rect().height);
    EXPECT_EQ(box.rect().width, 560);
}

TEST_F(AllertUITest, TestUserHintShowsItsText) {
    EXPECT_FALSE(overlay.testHintUser->gameObject().activeSelf());
    AllertUI::SetHintTestUser("Test user build");
    EXPECT_TRUE(overlay.testHintUser->gameObject().activeSelf());
    EXPECT_EQ(overlay.testHintUser->text(), "Test user build");
}

TEST_F(AllertUITest, LastOverlayToWakeServesTheCalls) {
    AllertUI& second = *engine().Instantiate(AllertUI::kTemplateName).GetComponent<AllertUI>();
    AllertUI::ShowAllert("x", 1.0f);
    EXPECT_TRUE(second.isShowingMessage());
    EXPECT_FALSE(overlay.isShowingMessage());
    engine().Destroy(second.gameObject());
    // The frame lets the destruction take effect before the next call.
    engine().AdvanceFrames(1);
    AllertUI::ShowAllert("y", 1.0f);  // the later one is gone: nothing to show on
    // The earlier overlay doesn't take over again once the later one has gone.
    EXPECT_FALSE(overlay.isShowingMessage());
}

}  // namespace
