// The admin grant popup in the main menu: its rows and message, the icons a grant flies, the
// confirm that applies and closes it, and nothing else closing it. Drawn headless; the picture is
// written for review (docs/screenshots/) when JADDE_ADMIN_GRANT_PNG names a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "menus/AdminGrantDataPopupMenu.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/support/Taps.h"

namespace {
using namespace menu_test;

// Opens the grant popup through the popup manager, drives it with simulated taps and checks its
// texts, rows, icon requests and closing. The fixture adds a render module that draws the
// interface into an offscreen target, so a frame can be read back without a window. Each test
// first shows the popup, which also lets it settle for half a second, and then taps it. The
// confirm callback raises a counter in the fixture, which tells a confirmed close from any other.
class AdminGrantPopupTest : public MenuSceneTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    AdminGrantPopupTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    // Returns the popup found in the scene after the wait, or null if none is there, so callers
    // assert on it before using it.
    AdminGrantDataPopupMenu* Show(int gems, int coins, int money, const char* message) {
        popups->ShowAdminGrantPopupMenu(gems, coins, money, message, [this] { ++confirmed; });
        engine().Advance(0.5);
        return engine().FindObjectOfType<AdminGrantDataPopupMenu>();
    }
    int confirmed = 0;
};

TEST_F(AdminGrantPopupTest, AGrantShowsItsRowsAndClosesOnlyThroughItsConfirm) {
    // The blanks around the message are there to be trimmed, and the negative coin amount stands
    // for a deduction.
    AdminGrantDataPopupMenu* popup = Show(500, -100, 7, "  جبران قطعی سرور  ");
    ASSERT_NE(popup, nullptr);
    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_ADMIN_GRANT_PNG")) frame.SavePng(file);

    EXPECT_EQ(popup->_adminMessage_AdminGrantTxt->text(), "جبران قطعی سرور");
    EXPECT_EQ(popup->_gemsAmount_AdminGrantTxt->text(), "500");
    EXPECT_EQ(popup->_coinAmount_AdminGrantTxt->text(), "-100");
    EXPECT_EQ(popup->_moneyAmount_AdminGrantTxt->text(), "7");
    // 500 gems fly 20 icons, 7 money 7; the deduction of coins flies none.
    ASSERT_EQ(popup->Requests().size(), 2u);
    // Requests follow the order gems, then money, with no placeholder for the skipped coins. The
    // icon count is the amount up to a ceiling: 7 stays 7, while 500 is cut to 20.
    EXPECT_EQ(popup->Requests()[0].ResourceType, ResourceType::Gem);
    EXPECT_EQ(popup->Requests()[0].VisualItemCount, 20);
    EXPECT_EQ(popup->Requests()[1].ResourceType, ResourceType::Money);
    EXPECT_EQ(popup->Requests()[1].VisualItemCount, 7);

    test_support::TapCentre(engine(), *popup->__backGround);
    engine().Advance(0.5);
    // An ASSERT, because the lines below use the pointer and it would dangle if the tap on the
    // background had closed the popup.
    ASSERT_EQ(engine().FindObjectOfType<AdminGrantDataPopupMenu>(), popup);
    EXPECT_EQ(confirmed, 0);

    test_support::TapCentre(engine(), *popup->_confirmAdminGrantBtn);
    // The callback applies the grant, so running it twice would apply it twice. The counter and
    // the sound both have to stay at one.
    test_support::TapCentre(engine(), *popup->_confirmAdminGrantBtn);  // a second tap: nothing
    engine().Advance(1.0);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Played(AdminGrantDataPopupMenu::kConfirmSound), 1);
    EXPECT_EQ(engine().FindObjectOfType<AdminGrantDataPopupMenu>(), nullptr);
}

TEST_F(AdminGrantPopupTest, ABlankMessageShowsTheGreetingAndZeroAmountsNoRows) {
    // A line break counts as blank too, so this message is treated as if it were empty.
    AdminGrantDataPopupMenu* popup = Show(0, 0, 0, " \n ");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_adminMessage_AdminGrantTxt->text(),
              "سلام کاربرعزیز\nتغییرات زیر برای شما لحاظ گردید!");
    // Zero hides a row, unlike the negative amount in the test above, which keeps its text.
    EXPECT_FALSE(popup->_gemItem->activeSelf());
    EXPECT_FALSE(popup->_coinItem->activeSelf());
    EXPECT_FALSE(popup->_moneyItem->activeSelf());
    test_support::TapCentre(engine(), *popup->_confirmAdminGrantBtn);
    engine().Advance(1.0);
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
