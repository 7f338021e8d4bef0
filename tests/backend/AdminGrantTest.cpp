// Admin grants: shown when the main menu loads, paid once through the wallet, sent back as
// applied until the server confirms, also when the server is slow to hear of them.
#include <gmock/gmock.h>

#include <chrono>

#include "app/GameSetup.h"
#include "backend/AdminGrantSystem.h"
#include "core/SceneLoader.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "menus/AdminGrantDataPopupMenu.h"
#include "tests/backend/BackendTestFixture.h"
#include "tests/support/Taps.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using test_support::FormValue;
using ::testing::Optional;
using namespace std::chrono_literals;

class AdminGrantTest : public BackendTest {
protected:
    void Launch() {
        server = &LaunchGame();
        ASSERT_TRUE(Shows("M 1 T"));
    }
    bool Shows(const char* scene) {
        return test_support::RunFramesUntil(engine(), [&] {
            return engine().activeScene().name() == scene && SceneLoader::Instance &&
                   !SceneLoader::Instance->_canvasLoading->activeInHierarchy();
        });
    }
    /// Home through the scene loader: a sync, then the main menu and, after the story it tells
    /// first, its grant popups.
    void GoHome() {
        GameManager::Instance->GoToHomeMenu(false);
        ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
            return SceneLoader::Instance->_canvasLoading->activeInHierarchy();
        }));
        ASSERT_TRUE(Shows("MainMenu"));
        engine().Advance(1.0);
        // The home screen tells the first mission's story first; the player skips it.
        engine().Advance(StoryHandlerMainMenu::kButtonsDelay);
        if (StoryHandlerMainMenu::Instance && StoryHandlerMainMenu::Instance->isShowing()) {
            test_support::TapCentre(engine(), *StoryHandlerMainMenu::Instance->_skipBtnDialog);
            engine().Advance(1.5);
        }
    }
    AdminGrantDataPopupMenu* Popup() {
        return engine().FindObjectOfType<AdminGrantDataPopupMenu>();
    }
    int UserId() { return AccountManager::Instance->user_id(); }

    test_support::SimulatedGameBackend* server = nullptr;
};

TEST_F(AdminGrantTest, AGrantShowsOncePaysOnceAndIsSentBackUntilTheLaggingServerConfirms) {
    Launch();
    const int grant = server->AddGrant(UserId(), 50, -10, 5, "  ");
    server->SetGrantsLag(true);
    GoHome();
    GameManager& wallet = *GameManager::Instance;
    const int coins = wallet.Coins, gems = wallet.Gems, money = wallet.Money;

    AdminGrantDataPopupMenu* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_adminMessage_AdminGrantTxt->text(),
              "سلام کاربرعزیز\nتغییرات زیر برای شما لحاظ گردید!");
    EXPECT_EQ(popup->_gemsAmount_AdminGrantTxt->text(), "50");
    EXPECT_EQ(popup->_coinAmount_AdminGrantTxt->text(), "-10");
    EXPECT_TRUE(popup->_moneyItem->activeSelf());
    // The backdrop does not close a grant.
    test_support::TapCentre(engine(), *popup->__backGround);
    ASSERT_EQ(Popup(), popup);
    test_support::TapCentre(engine(), *popup->_confirmAdminGrantBtn);
    engine().Advance(2.0);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(wallet.Gems, gems + 50);
    EXPECT_EQ(wallet.Coins, coins - 10);
    EXPECT_EQ(wallet.Money, money + 5);

    // The server still lists it as pending: the next menu load shows nothing and pays nothing,
    // and the sync tells the server again that it was applied.
    GoHome();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(GameManager::Instance->Gems, gems + 50);
    EXPECT_THAT(FormValue(fake_.FormsOf("sync_data").back(), "Applied_admin_grant_ides"),
                Optional(std::to_string(grant) + ","));

    // Once the server lists it as applied, the id is no longer sent.
    server->SetGrantsLag(false);
    GoHome();
    GoHome();
    EXPECT_FALSE(FormValue(fake_.FormsOf("sync_data").back(), "Applied_admin_grant_ides"));
    EXPECT_TRUE(AdminGrantSystem::instance->adminGrantItemDatasAppliedInLocal.empty());
    EXPECT_EQ(GameManager::Instance->Gems, gems + 50);
}

TEST_F(AdminGrantTest, ADeductionLargerThanTheBalanceTakesNothingAndIsStillMarkedApplied) {
    Launch();
    const int gems = GameManager::Instance->Gems;
    server->AddGrant(UserId(), -(gems + 10), 0, 0, "کسر");
    GoHome();
    AdminGrantDataPopupMenu* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_adminMessage_AdminGrantTxt->text(), "کسر");
    EXPECT_FALSE(popup->_coinItem->activeSelf());
    EXPECT_TRUE(popup->Requests().empty());  // a deduction flies no icons
    test_support::TapCentre(engine(), *popup->_confirmAdminGrantBtn);
    engine().Advance(1.0);
    EXPECT_EQ(GameManager::Instance->Gems, gems);
    EXPECT_EQ(AdminGrantSystem::instance->adminGrantItemDatasAppliedInLocal.size(), 1u);
}

TEST_F(AdminGrantTest, AGrantOfMoreThanTwentyGemsFliesTwentyIcons) {
    Launch();
    server->AddGrant(UserId(), 500, 7, 0, "");
    GoHome();
    AdminGrantDataPopupMenu* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Requests().size(), 2u);
    EXPECT_EQ(popup->Requests()[0].ResourceType, ResourceType::Gem);
    EXPECT_EQ(popup->Requests()[0].VisualItemCount, 20);
    EXPECT_EQ(popup->Requests()[1].VisualItemCount, 7);
    EXPECT_EQ(popup->_gemsAmount_AdminGrantTxt->text(), "500");
}

}  // namespace
