// The reward popup drawn headless over the main menu's top bar, with the icons on their way to
// the counters. The picture is written for review (docs/screenshots/reward-popup.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiPainter.h"
#include "tests/menus/MainMenuFixture.h"
#include "tests/menus/PersianTexts.h"

namespace {
using namespace menu_test;

class RewardPopupLooksTest : public MainMenuTest {
protected:
    engine::render::OffscreenTarget target{1280, 720};

    RewardPopupLooksTest() {
        auto module = std::make_unique<engine::render::RenderModule>(target);
        module->AddOverlay(std::make_unique<engine::ui::UiPainter>());
        engine().AddModule(std::move(module));
    }
    static engine::ui::Rect RectOf(engine::GameObject& object) {
        const auto corners =
            ui::RequireRect(*object.GetComponent<ui::RectTransform>()).GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
};

TEST_F(RewardPopupLooksTest, PurchaseRowsReadRightToLeftBelowTheBarWithIconsInFlight) {
    TopBar()
        .Find("Panel/Plate/Name")
        ->gameObject()
        .GetComponent<ui::Text>()
        ->SetText(kGuestName);
    wallet->AddGemKeepingHudUntilCollect(500, "Shop", "Pack");
    wallet->AddCoinKeepingHudUntilCollect(1500, "Shop", "Pack");
    wallet->AddMoneyKeepingHudUntilCollect(250000, "Shop", "Pack");
    CollectedResourcePopupMenu& popup = OpenThroughFactory([](UIPopupManager& factory) {
        factory.ShowSuccessfulPurchasePopup(500, 1500, -1, 250000);
    });
    engine().Advance(0.5);

    const engine::ui::Rect gems = RectOf(*popup._gemReciveItem);
    const engine::ui::Rect coins = RectOf(*popup._coinReciveItem);
    const engine::ui::Rect money = RectOf(*popup._moneyReciveItem);
    EXPECT_GT(coins.x, money.xMax()) << "the purchase's order, right to left";
    EXPECT_GT(gems.x, coins.xMax());
    const engine::ui::Rect bar =
        RectOf(TopBar().Find("Panel")->gameObject());
    const engine::ui::Rect panel = RectOf(popup.transform().Find("Panel")->gameObject());
    EXPECT_FALSE(Overlap(panel, bar)) << "the popup stays clear of the counters";
    for (const engine::ui::Rect& row : {gems, coins, money}) {
        EXPECT_GE(row.x, panel.x);
        EXPECT_LE(row.xMax(), panel.xMax());
    }
    EXPECT_EQ(popup._moneyRecieveItemTxt->text(), "250 000");

    Tap({20, 20});
    engine().Advance(0.18);  // the popup fading out, the icons on their way
    int inFlight = 0;
    for (ResourceCollectingMainMenu* effect : Effects())
        for (const auto& icon : effect->collectingObjects())
            if (icon) ++inFlight;
    EXPECT_GT(inFlight, 5);

    const engine::render::Image frame = engine::render::ReadPixels(target.renderer());
    if (const char* file = std::getenv("JADDE_REWARD_POPUP_PNG")) frame.SavePng(file);
}

}  // namespace
