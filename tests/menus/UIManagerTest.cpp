// The menu shell in the main-menu scene: the overlay queue's order and menus, stacked immediate
// windows and the top bar, releases, the screen moves with the shop and the event, the menu
// timers and the screen transition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "events/EventManagar.h"
#include "garage/Shop.h"
#include "menus/AllertUI.h"
#include "menus/ResourceViewer.h"
#include "tests/menus/MainMenuFixture.h"

namespace {
using namespace menu_test;

// Records the category of each request in place of opening a real shop, so a test can check both
// that the shell asked and what it asked for.
class RecordingShop : public Shop {
public:
    void OpenShop(int categoryIndex) override { opened.push_back(categoryIndex); }
    std::vector<int> opened;
};

/// The event entry reopens the event screen, as the event manager does.
class ReenteringEvents : public EventManagar {
public:
    // Calls back into the shell, so closing the shop over the event ends on the event screen. The
    // count rises only through this entry; a direct GoToEventMenu leaves it alone.
    void OnEnterTheEventClicked() override {
        ++entries;
        UIManager::Instance->GoToEventMenu();
    }
    int entries = 0;
};

class UIManagerTest : public MenuSceneTest {
protected:
    // Installs an enabled shop as the global instance and returns it, so a test can read its
    // requests or switch it off later. The component belongs to the engine's object, not to the
    // caller.
    RecordingShop& EnableShop() {
        auto& shop = engine().CreateObject("Shop").AddComponent<RecordingShop>();
        shop.ShopIsEnable = true;
        Shop::Instance = &shop;
        return shop;
    }
};

TEST_F(UIManagerTest, QueuedWindowsShowOneAtATimePopupsBeforeStoriesBeforeTutorials) {
    struct Case {
        std::vector<std::pair<std::string, Type>> queued;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{{"tutorial", Type::Toturial},
          {"popup A", Type::Popup},
          {"story", Type::Story},
          {"popup B", Type::Popup}},
         {"popup A", "popup B", "story", "tutorial"}},
        {{{"story 1", Type::Story}, {"tutorial", Type::Toturial}, {"story 2", Type::Story}},
         {"story 1", "story 2", "tutorial"}},
    };
    for (const Case& c : cases) {
        // The shell lives on through both cases, so only the recorded names and window handles are
        // cleared here. The shell's own lists must have emptied by the end of the case before.
        shown.clear();
        windows.clear();
        // The front window holds the queue while the others register. Without it the first one
        // registered, the tutorial in the first case, would show at once and the ordering would
        // not be tested.
        auto front = Register("front", Type::Popup, MainMenus::None, true);
        for (const auto& [name, type] : c.queued) Register(name, type, MainMenus::None, true);
        EXPECT_EQ(shown, std::vector<std::string>{"front"});
        // After n releases the list holds the front window plus n others, so four queued windows
        // give sizes 2, 3, 4 and 5. A larger size means one release opened two windows, a smaller
        // one that the queue stalled.
        for (std::size_t released = 1; released <= c.queued.size(); ++released) {
            CloseLastShown();
            ASSERT_EQ(shown.size(), released + 1) << "one window per release";
        }
        // The front window is skipped, as it only held the queue. Within one type the registration
        // order stays: popup A comes before popup B although the story was registered between
        // them.
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), c.order);
        CloseLastShown();
        EXPECT_TRUE(shell->showingWindows().empty());
        EXPECT_TRUE(shell->waitingWindows().empty());
    }
}

// The clock stands at 1.4 s after the move at the first check and at 1.6 s at the second, on
// either side of the 1.5 s delay.
TEST_F(UIManagerTest, AWindowForAnotherMenuWaitsUntilThatMenuShows) {
    Register("paint", Type::Popup, MainMenus::Garage, true);
    EXPECT_TRUE(shown.empty());
    shell->GoToGarageMenu();
    engine().Advance(1.4);
    EXPECT_TRUE(shown.empty()) << "the queue runs 1.5 s after the move";
    engine().Advance(0.2);
    EXPECT_EQ(shown, std::vector<std::string>{"paint"});

    CloseLastShown();
    Register("rims", Type::Popup, MainMenus::Garage, true);
    EXPECT_EQ(shown.back(), "rims") << "in its menu with nothing showing, a window shows at once";
}

// The fourth argument of Register chooses between queued (true) and immediate (false). The
// immediate window names the garage and still opens without a move there.
TEST_F(UIManagerTest, AnImmediateWindowStacksOverAQueuedOneAndHoldsTheQueue) {
    auto queued = Register("queued", Type::Popup, MainMenus::None, true);
    auto immediate = Register("immediate", Type::Popup, MainMenus::Garage, false);
    Register("next", Type::Popup, MainMenus::None, true);
    EXPECT_EQ(shown, (std::vector<std::string>{"queued", "immediate"}))
        << "an immediate window ignores its place";
    // The immediate window is still on screen after this close, so the next one keeps waiting.
    // Only when both are gone does the queue move on.
    queued->Close();
    EXPECT_EQ(shown.size(), 2u);
    immediate->Close();
    EXPECT_EQ(shown.back(), "next");
}

// Closing a window gives the bar the look of whatever still shows beneath it, and Full when
// nothing does. Here the bar goes from SourcesOnly to Hidden for the gems and back, then to Hidden
// for the waiting window, and to Full at the end.
TEST_F(UIManagerTest, TheTopBarTakesTheLookOfTheWindowStillOnTop) {
    auto paint = Register("paint", Type::Popup, MainMenus::None, true, TopCanvasMode::SourcesOnly);
    Register("waiting", Type::Popup, MainMenus::None, true, TopCanvasMode::Hidden);
    EXPECT_EQ(BarMode(), TopCanvasMode::SourcesOnly);
    auto gems = Register("gems", Type::Popup, MainMenus::None, false, TopCanvasMode::Hidden);
    EXPECT_EQ(BarMode(), TopCanvasMode::Hidden);
    gems->Close();
    EXPECT_EQ(BarMode(), TopCanvasMode::SourcesOnly) << "the paint popup still shows";
    paint->Close();
    EXPECT_EQ(shown.back(), "waiting");
    EXPECT_EQ(BarMode(), TopCanvasMode::Hidden) << "Full, then the next window's look";
    CloseLastShown();
    EXPECT_EQ(BarMode(), TopCanvasMode::Full);
}

// Four windows cover the cases: a popup that can be hidden, an immediate tutorial that cannot, a
// garage window whose menu is not showing, and a story that can open as soon as the queue is free.
TEST_F(UIManagerTest, ReleasesAndHideAllLeaveWaitingWindowsAndRunTheQueue) {
    auto popup = Register("popup", Type::Popup, MainMenus::None, true, TopCanvasMode::Hidden);
    auto tutorial = Register("tutorial", Type::Toturial, MainMenus::None, false,
                             TopCanvasMode::Hidden, /*hideable=*/false);
    Register("garage", Type::Popup, MainMenus::Garage, true);
    Register("story", Type::Story, MainMenus::None, true, TopCanvasMode::SourcesOnly);

    shell->HideAll_IsShowingOverWindows();
    EXPECT_TRUE(popup->hidden);
    // The popup's hide released it; the tutorial has no hide and stays on screen, but it no
    // longer holds the queue.
    EXPECT_EQ(shown.back(), "story");
    EXPECT_EQ(BarMode(), TopCanvasMode::SourcesOnly);
    ASSERT_EQ(shell->waitingWindows().size(), 1u) << "the garage window still waits";

    // Released again, or released after the hide: nothing is removed, the queue runs.
    CloseLastShown();
    tutorial->Close();
    popup->Close();
    EXPECT_TRUE(shell->showingWindows().empty());
    EXPECT_EQ(BarMode(), TopCanvasMode::Full);
    // With nothing showing, hiding everything again must still leave the garage window in the
    // waiting list.
    shell->HideAll_IsShowingOverWindows();
    EXPECT_EQ(shell->waitingWindows().size(), 1u);
}

// The shop remembers where it was opened from. From home it returns home without touching the
// event entry; from the event it returns through that entry, once.
TEST_F(UIManagerTest, TheShopReturnsToItsMenuAndTheLeaderboardAlwaysToHome) {
    EnableShop();
    auto& events = engine().CreateObject("Events").AddComponent<ReenteringEvents>();
    EventManagar::Instance = &events;

    shell->OpenShop(0);
    shell->OnCloseShop();
    EXPECT_EQ(shell->CurrentMenuShowing(), MainMenus::Home);
    EXPECT_EQ(events.entries, 0);

    shell->GoToEventMenu();
    shell->OpenShop(1);
    shell->OnCloseShop();
    EXPECT_EQ(events.entries, 1) << "back from the shop into the event";
    EXPECT_EQ(shell->CurrentMenuShowing(), MainMenus::Event);
    shell->OnCloseLeaderBoard();
    EXPECT_EQ(shell->CurrentMenuShowing(), MainMenus::Home);
    // No time passes after the leaderboard closes, so this window opens at once only if the shell
    // already counts home as the current menu.
    Register("home only", Type::Popup, MainMenus::Home, true);
    EXPECT_EQ(shown, std::vector<std::string>{"home only"});
}

// Hiding the dialog frees the queue while a home window is waiting in it. That window must stay
// closed, since the shop is now the current menu, so the list of shown windows still holds the
// dialog alone.
TEST_F(UIManagerTest, OpeningTheShopLetsNoHomeWindowOpenOverIt) {
    RecordingShop& shop = EnableShop();
    auto dialog = Register("dialog", Type::Popup, MainMenus::None, false);
    Register("home only", Type::Popup, MainMenus::Home, true);

    shell->OpenShop(2);
    EXPECT_TRUE(dialog->hidden);
    EXPECT_EQ(shown, std::vector<std::string>{"dialog"});
    EXPECT_EQ(shell->CurrentMenuShowing(), MainMenus::Shop);
    EXPECT_EQ(shop.opened, std::vector<int>{2});
    shell->OnCloseShop();
    shell->GoToHomeMenu();
    // The home window kept its place while the shop was open and shows without any time passing.
    EXPECT_EQ(shown.back(), "home only");

    // A disabled shop turns the request away completely: the menu stays at home and the shop's
    // record keeps its single entry.
    shop.ShopIsEnable = false;
    shell->OpenShop(0);
    EXPECT_EQ(shell->CurrentMenuShowing(), MainMenus::Home);
    EXPECT_EQ(shop.opened.size(), 1u);
}

// The stays are 3.2 s at home, 2.5 s in the garage and then the shop, read back as whole seconds 3
// and 2. A shop stay of 1.9 s sends nothing while 2.1 s sends 2, and the empty stay at home
// between garage and shop sends nothing either.
TEST_F(UIManagerTest, MenuTimesAreSentWhenTheMenuEnds) {
    struct Case {
        double shopSeconds;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {1.9, {"MenuTimer:HomeMenu 3", "MenuTimer:GarageMenu 2"}},
        {2.1, {"MenuTimer:HomeMenu 3", "MenuTimer:GarageMenu 2", "MenuTimer:Shop 2"}},
    };
    EnableShop();
    for (const Case& c : cases) {
        // The menu loaded again, after the last one ended.
        engine().DestroyImmediate(shell->gameObject());
        main_menu::Build(engine());
        // The old shell was destroyed above, so the fixture's pointer has to be fetched again
        // before use.
        shell = UIManager::Instance.Get();
        // Taken after the old menu is destroyed, so anything that menu reported at its end stays
        // out of this case.
        const std::size_t before = analytics->records().size();
        engine().AdvanceFrames(1);
        engine().Advance(3.2);
        shell->GoToGarageMenu();
        engine().Advance(2.5);
        shell->GoToHomeMenu();
        shell->OpenShop(0);
        engine().Advance(c.shopSeconds);
        shell->OnCloseShop();
        // The menu is destroyed before the records are read, so times sent at its end are counted
        // too.
        engine().DestroyImmediate(shell->gameObject());

        std::vector<std::string> sent;
        for (std::size_t i = before; i < analytics->records().size(); ++i) {
            const auto& record = analytics->records()[i];
            if (record["event"] == "design")
                sent.push_back(record["name"].get<std::string>() + " " +
                               std::to_string(record["value"].get<int>()));
        }
        EXPECT_EQ(sent, c.events) << c.shopSeconds;
    }
}

// At time scale 0 the animation object must still be there after 1.5 s and gone by 1.7 s, which it
// can only do on a clock that ignores the scale.
TEST_F(UIManagerTest, TheScreenTransitionLastsItsTimeWhilePaused) {
    engine::Time::SetTimeScale(0);
    shell->ShowChangeSpaceAnim();
    EXPECT_EQ(Played("Open_Garage"), 1);
    EXPECT_TRUE(shell->_changeSpaceAnimationObject->activeSelf());
    engine().Advance(1.5);
    EXPECT_TRUE(shell->_changeSpaceAnimationObject->activeSelf());
    engine().Advance(0.2);
    EXPECT_FALSE(shell->_changeSpaceAnimationObject->activeSelf());
    // The scale is static, so it is put back and does not outlast this test.
    engine::Time::SetTimeScale(1);
}

// Spending 499 of 1500 leaves 1001, which the counter shows with a space between thousands and
// without another UpdateResources call. The later grant puts the same counter in the Held state.
TEST_F(UIManagerTest, TheMenuRoutesTheWalletsCountersToTheTopBarAndShowsItsScreens) {
    ASSERT_TRUE(AllertUI::instance);
    ResourceViewer& coins = *shell->_coinViewerHomeMenu;
    wallet->Coins = 1500;
    shell->UpdateResources();
    EXPECT_EQ(coins._resourceViwerTxt->text(), "1 500");
    wallet->MineCoin(499, nullptr, nullptr, "Test", "Spend", false);
    EXPECT_EQ(coins._resourceViwerTxt->text(), "1 001");
    wallet->AddCoinKeepingHudUntilCollect(100, "Test", "Grant");
    EXPECT_EQ(coins.displayState(), ResourceViewer::HudDisplayState::Held);
    EXPECT_EQ(shell->GetActiveResourceViewrPos(ResourceType::Coin), coins.getIconPos());

    EXPECT_FALSE(shell->_garagMenu->activeSelf());
    shell->GoToGarageMenu();
    EXPECT_TRUE(shell->_garagMenu->activeSelf());
    shell->GoToHomeMenu();
    EXPECT_FALSE(shell->_garagMenu->activeSelf());
}

}  // namespace
