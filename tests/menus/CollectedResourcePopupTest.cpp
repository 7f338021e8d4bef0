// The reward popup in the main menu: rows and titles per mode, the close that flies the icons
// to the counters the wallet held, and counters released however the popup closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KelMath.h"
#include "menus/MenuPoints.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;
using State = ResourceViewer::HudDisplayState;
using Mode = CollectedResourcePopupMode;
using Lines = std::vector<ResourceRewardData>;

// Checks the reward popup from the wallet's grant to the counters' final numbers, along with two
// small lookups that need no scene. A grant raises the wallet at once but holds the menu counter
// at its old value; the popup then lists the rewards and prepares an icon flight for each resource
// that has a counter. A tap on the backdrop starts the flights and lets the counters count up, and
// the close action runs after the fade. If nothing flies, the counters must still be released, or
// they would stay behind the wallet.
TEST(EventRewardRankText, ParticipationRankAndNothing) {
    struct Case {
        int rank;
        bool participation;
        std::string text;
    };
    const std::string participation = "جایزه مشارکت";
    // The participation flag wins over any rank, so rank 5 with the flag shows no number. Rank 0
    // reads as participation even without it, and a negative rank without the flag gives no text.
    const Case cases[] = {{0, false, participation},
                          {3, false, "رتبه 3"},
                          {5, true, participation},
                          {-1, true, participation},
                          {-1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(EventRewardRankText(c.rank, c.participation), c.text);
    }
}

TEST(CarItemSpInPurchasePopup, FirstEntryOfTheCarOrNone) {
    // Car 2 is listed twice, and the lookup has to stop at the first entry. A car that isn't
    // listed gives an empty string.
    const std::vector<CarItemSpInPurchasePopup> table = {{2, "car_a"}, {5, "car_b"}, {2, "car_c"}};
    EXPECT_EQ(CarItemSpInPurchasePopup::GetSpWithCarID(table, 2), "car_a");
    EXPECT_EQ(CarItemSpInPurchasePopup::GetSpWithCarID(table, 7), "");
}

class CollectedResourcePopupTest : public MainMenuTest {
protected:
    template <typename Show>
    void Open(Show show) {
        popup = &OpenThroughFactory(show);
    }
    /// The rows and titles showing, by slot name.
    std::vector<std::string> Showing() const {
        // The order here is the order of the result, so the expected lists in the tests must name
        // titles first, then the rank, then the rows from car to rope bar.
        const std::pair<const char*, engine::GameObject*> parts[] = {
            {"title_purchase", popup->_titleSuccesfulPurchure.Get()},
            {"title_wheel", popup->_titleCollectedResourceOnWOF.Get()},
            {"title_event", popup->_titleCollectedEventReward.Get()},
            {"title_ad", popup->_titleAdReward.Get()},
            {"rank", &popup->_eventRewardRankTxt->gameObject()},
            {"car", popup->_carReciveItem.Get()},
            {"gems", popup->_gemReciveItem.Get()},
            {"coins", popup->_coinReciveItem.Get()},
            {"money", popup->_moneyReciveItem.Get()},
            {"nitro", popup->_nitroReciveItem.Get()},
            {"emergency_fuel", popup->_eFuelReciveItem.Get()},
            {"rope_bar", popup->_ropeBarReciveItem.Get()},
        };
        std::vector<std::string> showing;
        for (const auto& [name, object] : parts)
            if (object->activeSelf()) showing.emplace_back(name);
        return showing;
    }
    // The tap comes after the fade-in and lands near a corner of the screen, away from the popup's
    // rows.
    void TapBackdrop() {
        engine().Advance(0.4);  // faded in
        Tap({20, 20});
    }

    CollectedResourcePopupMenu* popup = nullptr;
};

TEST_F(CollectedResourcePopupTest, PurchaseIconsFlyOnTheTapAndTheHeldCountersCountUpAfter) {
    // Grants come before the popup opens, as in the tests below: the wallet already holds the new
    // sums while the counters still show 40 gems and 1 000 coins.
    wallet->AddGemKeepingHudUntilCollect(500, "Shop", "Pack");
    wallet->AddCoinKeepingHudUntilCollect(1500, "Shop", "Pack");
    Open([](UIPopupManager& factory) { factory.ShowSuccessfulPurchasePopup(500, 1500, -1, 0); });
    EXPECT_EQ(Played("Success_purchase"), 1);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"title_purchase", "gems", "coins"}));
    EXPECT_EQ(popup->_coinRecieveItemTxt->text(), "1 500");
    ASSERT_EQ(popup->pendingCollects().size(), 2u);
    // Both 500 and 1500 are cut to the same ceiling of 20 icons.
    for (const auto& pending : popup->pendingCollects())
        EXPECT_EQ(pending.request.VisualItemCount, 20);
    // The reference turns false once the popup is destroyed, so it can be tested later, when the
    // plain pointer would dangle.
    engine::Ref<CollectedResourcePopupMenu> alive(popup);

    engine().Advance(2);  // the counters wait for the icons, however long the popup shows
    EXPECT_EQ(Shown(ResourceType::Coin), "1 000");
    EXPECT_EQ(Shown(ResourceType::Gem), "40");
    TapBackdrop();
    EXPECT_EQ(Played("Hide_popup"), 1);
    EXPECT_EQ(Effects().size(), 2u) << "the icons start in the tap, while the popup fades";
    EXPECT_EQ(Counter(ResourceType::Coin).displayState(), State::Animating);
    // The flight has started but the close action has not run: it waits for the fade, which ends
    // within the next 0.4 s.
    EXPECT_EQ(Released(), 0);
    engine().Advance(0.4);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Released(), 1) << "the close action runs once, after the fade";
    EXPECT_EQ(Shown(ResourceType::Coin), "1 000") << "counting starts after the counter's delay";
    // Long enough for the delay, the flight and the count: 1 000 + 1 500 = 2 500 coins and 40 +
    // 500 = 540 gems.
    engine().Advance(3);
    EXPECT_EQ(Shown(ResourceType::Coin), "2 500");
    EXPECT_EQ(Shown(ResourceType::Gem), "540");
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Released(), 1);
}

TEST_F(CollectedResourcePopupTest, IconsStartAtTheirRowsAndEndAtTheirCounters) {
    wallet->AddCoinKeepingHudUntilCollect(300, "Wheel", "Prize");
    Open([](UIPopupManager& factory) {
        factory.ShowCollectedResourceFromWheelOfForune(ResourceType::Coin, 3);
    });
    engine().Advance(0.4);
    // Read once the popup has settled and before the tap, because the closing popup may no longer
    // be there to ask.
    const engine::Vector3 row = popup->_coinReciveItem->transform().position();
    Tap({20, 20});
    ASSERT_EQ(Effects().size(), 1u);
    engine().AdvanceFrames(1);
    const auto& icons = Effects()[0]->collectingObjects();
    ASSERT_EQ(icons.size(), 3u) << "a wheel prize flies as many icons as it gives";
    const engine::Vector3 start = icons[0]->transform().position();
    // Icons scatter around their row, so the start is compared with a tolerance: 0.3 world units
    // turned into pixels, plus 30 pixels.
    EXPECT_LT((start - row).magnitude(), 0.3f * menu_points::PixelsPerUnit() + 30);
    engine().Advance(3);
    // The counter ends at the wallet's sum, 1 000 + 300, and not at 1 000 plus the 3 the popup was
    // told to show.
    EXPECT_EQ(Shown(ResourceType::Coin), "1 300");
}

TEST_F(CollectedResourcePopupTest, RowsAndRequestsFollowTheRewardLines) {
    struct Case {
        const char* name;
        Lines lines;
        std::vector<std::string> rows;
        // Flights prepared, which can differ from the rows: nitro has a row but no flight, while
        // two coin lines and one money line make two rows and three flights.
        int requests;
    };
    const Case cases[] = {
        {"nothing above zero",
         {{ResourceType::Coin, 0, 0, 0.2f}, {ResourceType::Gem, -5, 0, 0.2f}},
         {},
         0},
        {"switches and records have no row",
         {{ResourceType::Switchs, 3, 0, 0.2f}, {ResourceType::AdventureRecord, 900, 0, 0.2f}},
         {},
         0},
        {"no nitro counter in the menu: the row shows, nothing flies",
         {{ResourceType::Nitro, 1, 1, 0.2f}},
         {"nitro"},
         0},
        {"a second line of a resource writes the same row and flies again",
         {{ResourceType::Coin, 50, 0, 0.2f},
          {ResourceType::Coin, 70, 0, 0.2f},
          {ResourceType::Money, 9, 0, 0.2f}},
         {"coins", "money"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&](UIPopupManager& factory) { factory.ShowCollectedAdReward(c.lines); });
        std::vector<std::string> rows = Showing();
        // The title comes first in the list and is checked apart, so the table holds just the
        // reward rows.
        EXPECT_EQ(rows.front(), "title_ad");
        rows.erase(rows.begin());
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(static_cast<int>(popup->pendingCollects().size()), c.requests);
        // Each round closes its popup and waits out the fade, so that the next one opens on a
        // clean menu.
        popup->HideAnimation(true);
        engine().Advance(0.4);
    }
    Open([](UIPopupManager& factory) {
        factory.ShowCollectedAdReward(
            {{ResourceType::Coin, 50, 0, 0.2f}, {ResourceType::Coin, 70, 0, 0.2f}});
    });
    // The later line overwrites the row: 70, not the sum of 120.
    EXPECT_EQ(popup->_coinRecieveItemTxt->text(), "70");
}

TEST_F(CollectedResourcePopupTest, EachModeShowsItsTitleAndOnlyEventRewardsARank) {
    Open([](UIPopupManager& factory) {
        factory.ShowCollectedEventRewardPopup(3, {{ResourceType::Gem, 10, 0, 0.2f}}, false);
    });
    EXPECT_EQ(Showing(), (std::vector<std::string>{"title_event", "rank", "gems"}));
    EXPECT_EQ(popup->_eventRewardRankTxt->text(), "رتبه 3");
    // The same popup shown again in another mode drops the rank.
    popup->ShowCollectedResources({{ResourceType::Gem, 10, 0, 0.2f}}, nullptr,
                                  Mode::WheelOfFortune);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"title_wheel", "gems"}));
    // The text is emptied as well as hidden, so an old rank can't come back when the popup is
    // reused.
    EXPECT_EQ(popup->_eventRewardRankTxt->text(), "");
    // With zero amounts no resource row shows, and -1 means no car. The call below differs just in
    // that argument, 4, and brings up the car row.
    popup->ShowCollectedResourseOnPurshureItemInShop(nullptr, 0, 0, -1, 0);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"title_purchase"}));
    popup->ShowCollectedResourseOnPurshureItemInShop(nullptr, 0, 0, 4, 0);
    EXPECT_EQ(Showing(), (std::vector<std::string>{"title_purchase", "car"}));
    // A car without a picture keeps its row, and its image is made fully transparent.
    EXPECT_EQ(popup->_carReciveItemImg->color().a, 0) << "no picture for a car not in the table";
}

TEST_F(CollectedResourcePopupTest, AnEmptyRewardReleasesTheHeldCountersAtOnce) {
    wallet->AddCoinKeepingHudUntilCollect(200, "Event", "Rank");  // granted, but not shown
    Open([](UIPopupManager& factory) {
        factory.ShowCollectedEventRewardPopup(0, {{ResourceType::Switchs, 2, 0, 0.2f}}, true);
    });
    // No time has passed since opening: with no flight to wait for, the counter jumps straight to
    // 1 000 + 200.
    EXPECT_EQ(Shown(ResourceType::Coin), "1 200");
    EXPECT_EQ(Counter(ResourceType::Coin).displayState(), State::Synced);
    TapBackdrop();
    engine().Advance(0.4);
    // Having nothing to fly doesn't skip the close action; it still runs once when the popup is
    // dismissed.
    EXPECT_EQ(Released(), 1);
    EXPECT_TRUE(Effects().empty());
}

TEST_F(CollectedResourcePopupTest, ClosedOtherwiseThanByTheBackdropItReleasesTheHeldCounters) {
    // Hiding with and without destroying the popup both have to free the counters, as neither goes
    // through the backdrop's tap.
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "the shell hides every window" : "hidden for reuse");
        wallet->AddCoinKeepingHudUntilCollect(100, "Ad", "Campaign");
        Open([](UIPopupManager& factory) {
            factory.ShowCollectedAdReward({{ResourceType::Coin, 100, 0, 0.2f}});
        });
        engine().Advance(0.4);
        // Kept for the failure message, to show what the counter read before the close.
        const std::string held = Shown(ResourceType::Coin);
        popup->HideAnimation(destroy);
        engine().Advance(0.4);
        EXPECT_EQ(Counter(ResourceType::Coin).displayState(), State::Synced);
        // Compared with the wallet and not a fixed number, because the second round adds another
        // 100 to the first.
        EXPECT_EQ(Shown(ResourceType::Coin),
                  KelTools::Math::KelMath::ToStingInt3Space(wallet->Coins))
            << "held at " << held;
        EXPECT_TRUE(Effects().empty());
    }
    // One close action for each of the two rounds.
    EXPECT_EQ(Released(), 2);
}

}  // namespace
