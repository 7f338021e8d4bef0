// The root object: grants, spends and shortfalls of the wallet, saving on pause and quit, the
// exchange rates and the choice of the first scene.
#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "backend/MyGameAnalytics.h"
#include "backend/PlayerHistoryLog.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelsDataManagers.h"
#include "garage/Shop.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using DataSaving::DataManager;
using testing::ElementsAre;
using testing::IsEmpty;

/// Every outside call of the wallet as one line of text.
struct CallLog {
    // The recorders below append to one shared list, so a test can check the order of calls
    // between analytics, history, HUD and dialogs as well as the calls themselves.
    std::vector<std::string> lines;
};

class RecordingAnalytics : public MyGameAnalytics {
public:
    explicit RecordingAnalytics(CallLog& log) : log_(log) {}
    void NewResourceEvent(ResourceFlowType flow, std::string_view currency, int amount,
                          std::string_view itemType, std::string_view itemId) override {
        // Gives lines such as "source Coin 30 OthersReward/InstagramPopup". Any flow other than
        // Source is written as a sink.
        log_.lines.push_back(std::string(flow == ResourceFlowType::Source ? "source " : "sink ") +
                             std::string(currency) + " " + std::to_string(amount) + " " +
                             std::string(itemType) + "/" + std::string(itemId));
    }

private:
    CallLog& log_;
};

class RecordingHistory : public PlayerHistoryLog {
public:
    explicit RecordingHistory(CallLog& log) : log_(log) {}
    // The last three texts are left unnamed and are not recorded, so the tests say nothing about
    // them.
    void CurrencyChange(std::string_view currency, int amount, bool isSink, int before, int after,
                        std::string_view source, std::string_view reason, std::string_view,
                        std::string_view, std::string_view) override {
        // The sign comes from isSink and the amount is printed as passed. A spend of 40 from 40
        // therefore reads "-40 40->0", which also lets a test compare the amount with the two
        // balances.
        log_.lines.push_back("history " + std::string(currency) + (isSink ? " -" : " +") +
                             std::to_string(amount) + " " + std::to_string(before) + "->" +
                             std::to_string(after) + " " + std::string(source) + "/" +
                             std::string(reason));
    }
    void BalanceDelta(std::string_view currency, int before, int after, std::string_view source,
                      std::string_view reason) override {
        // A delta has no amount of its own, just the balances before and after, and its first word
        // keeps it apart from a normal currency change.
        log_.lines.push_back("delta " + std::string(currency) + " " + std::to_string(before) +
                             "->" + std::to_string(after) + " " + std::string(source) + "/" +
                             std::string(reason));
    }

private:
    CallLog& log_;
};

class RecordingShell : public UIManager {
public:
    explicit RecordingShell(CallLog& log) : log_(log) {}
    void HoldResourceDisplayAt(ResourceType type, int from) override {
        // Resource types are written as their enum numbers. In the expected lines below, 0 goes
        // with coins and 1 with gems.
        log_.lines.push_back("hold " + std::to_string(static_cast<int>(type)) + " at " +
                             std::to_string(from));
    }
    void UpdateResource(ResourceType type) override {
        log_.lines.push_back("update " + std::to_string(static_cast<int>(type)));
    }
    void OpenShop(int category) override {
        log_.lines.push_back("shop " + std::to_string(category));
    }

private:
    CallLog& log_;
};

class RecordingPopups : public UIPopupManager {
public:
    explicit RecordingPopups(CallLog& log) : log_(log) {}
    // The callback is stored and not run, so the test decides when the player confirms. Both
    // dialogs use the same slot, so confirm belongs to the dialog shown last.
    void ShowIsMinCoinsDialog(int gems, std::function<void()> onConfirm) override {
        log_.lines.push_back("coin dialog " + std::to_string(gems));
        confirm = std::move(onConfirm);
    }
    void ShowIsMinGemsDialog(std::function<void()> onConfirm) override {
        log_.lines.push_back("gem dialog");
        confirm = std::move(onConfirm);
    }
    void ShowCollectResource(ResourceType, int count, engine::Vector3, engine::Vector3,
                             float) override {
        // Records the number of flying icons and leaves out the resource type, the positions and
        // the last number.
        log_.lines.push_back("fly " + std::to_string(count));
    }
    std::function<void()> confirm;

private:
    CallLog& log_;
};

class GameManagerTest : public test_support::HeadlessEngineTest {
protected:
    /// The boot scene's services, then the root object.
    GameManager& Boot(bool withMenu = true) {
        auto& root = engine().CreateObject("GameManager");
        // The services are registered through their static Instance members by hand. GameManager
        // reaches them there and not through the object they share.
        DataManager::Instance = &root.AddComponent<DataManager>();
        LevelsDataManagers::Instance = &root.AddComponent<LevelsDataManagers>();
        MyGameAnalytics::instance = &root.AddComponent<RecordingAnalytics>(calls);
        PlayerHistoryLog::Instance = &root.AddComponent<RecordingHistory>(calls);
        loader = &root.AddComponent<SceneLoader>();
        // Without the menu part there is no HUD, no dialogs and no shop, which is how a level
        // scene looks to the wallet.
        if (withMenu) {
            UIManager::Instance = &root.AddComponent<RecordingShell>(calls);
            UIPopupManager::Instance = popups = &root.AddComponent<RecordingPopups>(calls);
            Shop::Instance = shop = &root.AddComponent<Shop>();
        }
        // Added after the services because it reads the stored balances while waking. The wake
        // test finds them set without a single frame having run.
        GameManager& game = root.AddComponent<GameManager>();
        auto first = std::make_shared<MissionLevel>();
        first->SceneName = "M 1 T";
        first->levelName = "مرحله 1";
        // Gives the first run a scene to start in. "M 1 T" is the name the last test expects the
        // loader to have received.
        game.selectedLevel = first;
        return game;
    }
    GameManager& BootWith(int coins, int gems) {
        GameManager& game = Boot();
        // The balances are assigned directly and not granted, so this reports nothing by itself.
        // Clearing the list then removes whatever the boot recorded.
        game.Coins = coins;
        game.Gems = gems;
        calls.lines.clear();
        return game;
    }
    // The default of -1 can't be mistaken for a real balance, so it separates "nothing stored"
    // from a stored 0.
    static int StoredCoins() { return DataManager::LoadIntData(DataManager::HELPSS_2_DATA, true, -1); }

    CallLog calls;
    RecordingPopups* popups = nullptr;
    SceneLoader* loader = nullptr;
    Shop* shop = nullptr;
};

TEST_F(GameManagerTest, WakeReadsTheStartBalancesAndSetsTheFrameRate) {
    GameManager& game = Boot();
    EXPECT_EQ(GameManager::Instance.Get(), &game);
    // The store starts empty, so these are the defaults of a new player.
    EXPECT_EQ(game.Gems, 100);
    EXPECT_EQ(game.Coins, 500);
    EXPECT_EQ(game.Money, 0);
    EXPECT_EQ(game.XP, 0);
    EXPECT_EQ(engine().targetFrameRate(), 61);
    // A step of 0.02 seconds means 50 physics steps a second, whatever the frame rate is.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(engine().screenNeverSleeps());
}

TEST_F(GameManagerTest, AGrantReportsNotifiesAndIsNotStoredYet) {
    GameManager& game = BootWith(40, 5);
    std::vector<int> changes;
    // The result is kept in a variable so that the subscription lasts for the whole test. The
    // handler receives the change, 30, and not the new balance of 70.
    auto subscription = game.onCoinAmountChanged.Subscribe([&](int c) { changes.push_back(c); });
    game.AddCoinKeepingHudUntilCollect(30, "OthersReward", "InstagramPopup");
    game.AddGem(1, "Road", "mission 4");
    EXPECT_EQ(game.Coins, 70);
    EXPECT_EQ(game.Gems, 6);
    EXPECT_THAT(changes, ElementsAre(30));
    // The report goes to analytics first and then to the history. The coin grant also freezes the
    // HUD at the old 40 until the coins are collected, while the plain gem grant has no such line.
    EXPECT_THAT(calls.lines, ElementsAre("source Coin 30 OthersReward/InstagramPopup",
                                         "history coins +30 40->70 OthersReward/InstagramPopup",
                                         "hold 0 at 40", "source Gem 1 Road/mission 4",
                                         "history gems +1 5->6 Road/mission 4"));
    EXPECT_EQ(StoredCoins(), -1);  // nothing stored yet
}

TEST_F(GameManagerTest, SpendingTheWholeBalanceLeavesZeroStoredAfterSuccess) {
    GameManager& game = BootWith(40, 5);
    bool paid = false;
    // Spending everything is allowed: 40 - 40 leaves 0. The success callback then adds 7, and the
    // stored 7 shows that saving waits for it; a save made before the callback would have stored
    // 0. Passing nullptr for the cancel action is accepted.
    EXPECT_TRUE(game.MineCoin(40, [&] { paid = true; game.Coins += 7; }, nullptr, "UpgradeCar", "x"));
    EXPECT_TRUE(paid);
    EXPECT_EQ(StoredCoins(), 7);  // the balance after success returned
    // The HUD is refreshed last, after the spend has been reported.
    EXPECT_THAT(calls.lines, ElementsAre("sink Coin 40 UpgradeCar/x",
                                         "history coins -40 40->0 UpgradeCar/x", "update 0"));
}

TEST_F(GameManagerTest, CoinShortfallBuysExactlyTheMissingCoinsWithGems) {
    GameManager& game = BootWith(10, 5);
    bool succeeded = false;
    // Returning false means that nothing was bought yet. The dialog asks for 2 gems to cover the
    // missing 40 - 10 = 30 coins.
    EXPECT_FALSE(game.MineCoin(40, [&] { succeeded = true; }, nullptr, "BuyCar", "Buy Pride"));
    EXPECT_THAT(calls.lines, ElementsAre("coin dialog 2"));
    calls.lines.clear();
    // Plays the player's consent. The gems are taken before the coins are granted, as the order of
    // the expected lines shows.
    popups->confirm();
    // The player gets exactly the missing 30 coins, even though the gem price is rounded up to
    // whole gems.
    EXPECT_EQ(game.Coins, 40);
    EXPECT_EQ(game.Gems, 3);
    // The exchange fills the wallet but doesn't repeat the purchase, so the player has to buy
    // again.
    EXPECT_FALSE(succeeded);
    EXPECT_THAT(calls.lines, ElementsAre("sink Gem 2 Change/MineCoinMenu",
                                         "history gems -2 5->3 Change/MineCoinMenu", "update 1",
                                         "source Coin 30 Change/MineCoinMenu",
                                         "history coins +30 10->40 Change/MineCoinMenu",
                                         "hold 0 at 10", "fly 20"));
}

TEST_F(GameManagerTest, CoinShortfallWithTooFewGemsOffersTheShopThenCancels) {
    GameManager& game = BootWith(10, 1);
    // The gem dialog leads to the shop, so the shop has to be enabled for it to appear.
    shop->ShopIsEnable = true;
    int cancelled = 0;
    game.MineCoin(40, nullptr, [&] { ++cancelled; }, "BuyCar", "Buy Pride");
    // Confirms the coin dialog. It needs 2 gems and the player has 1, so the gem dialog opens in
    // its place.
    popups->confirm();
    // The cancel action has already run once by now, before the player answers the gem dialog.
    EXPECT_EQ(cancelled, 1);
    EXPECT_THAT(calls.lines, ElementsAre("coin dialog 2", "gem dialog"));
    // The slot now holds the gem dialog's action, so this second call opens the shop. Neither
    // balance changes along the way.
    popups->confirm();
    EXPECT_EQ(calls.lines.back(), "shop 1");
    EXPECT_EQ(game.Coins, 10);
    EXPECT_EQ(game.Gems, 1);
}

TEST_F(GameManagerTest, GemShortfallWithTheShopDisabledShowsNothingAndCancels) {
    GameManager& game = BootWith(10, 1);
    bool cancelled = false;
    // The shop is left disabled here, so a gem dialog would lead nowhere. The purchase is
    // cancelled straight away without a single outside call.
    EXPECT_FALSE(game.MineGem(3, nullptr, [&] { cancelled = true; }, "Drivers", "BuyDriver1"));
    EXPECT_TRUE(cancelled);
    EXPECT_THAT(calls.lines, IsEmpty());
}

TEST_F(GameManagerTest, ShortfallInALevelSceneRunsNoCoinActionButCancelsGems) {
    GameManager& game = Boot(false);
    game.Coins = 0;
    game.Gems = 0;
    int cancelled = 0;
    // Both calls raise the same counter, and the total of 1 shows the difference: without dialogs
    // a coin shortfall just returns false, while a gem shortfall also runs its cancel action. Code
    // that waits for a cancel must not rely on it for coins.
    EXPECT_FALSE(game.MineCoin(5, nullptr, [&] { ++cancelled; }, "BuyCar", "x"));
    EXPECT_FALSE(game.MineGem(5, nullptr, [&] { ++cancelled; }, "ConsumableBuyInGameplay", "nitro"));
    EXPECT_EQ(cancelled, 1);
}

TEST_F(GameManagerTest, ServerBalancesAreStoredAndOnlyChangedCountersHeld) {
    GameManager& game = BootWith(10, 5);
    game.SetBalancesFromServer(10, 8, 0, false, "Server", "sync");
    EXPECT_EQ(game.Gems, 8);
    // Balances from the server are stored at once, unlike a grant, which waits for a later save.
    EXPECT_EQ(DataManager::LoadIntData(DataManager::HELPSS_1_DATA, true, -1), 8);
    // A delta is reported for each of the three currencies, even where nothing changed. The HUD is
    // held just for gems, at the old value 5, since coins and money stayed equal.
    EXPECT_THAT(calls.lines, ElementsAre("delta coins 10->10 Server/sync", "delta gems 5->8 Server/sync",
                                         "delta money 0->0 Server/sync", "hold 1 at 5"));
}

TEST_F(GameManagerTest, ExchangeRatesRoundUpAndAZeroRateSellsNothing) {
    GameManager& game = Boot();
    game.numberOfCoinPer1Gem = 25;
    // 30 / 25 = 1.2 rounds up to 2 gems, while an exact 25 costs 1 and is not pushed to 2.
    EXPECT_EQ(game.GetGemAmountPerCoins(30), 2);
    EXPECT_EQ(game.GetGemAmountPerCoins(25), 1);
    game.numberOfCoinPer1Gem = 0;
    game.numberOfMoneyPer1Gem = 0;
    // A rate of zero would mean dividing by zero. The largest int is returned as the price, which
    // puts the exchange out of reach.
    EXPECT_EQ(game.GetGemAmountPerCoins(30), std::numeric_limits<int>::max());
    EXPECT_EQ(game.GetGemAmountPerMoney(30), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, AnOrderlyQuitStoresAGrant) {
    GameManager& game = Boot();
    game.AddCoin(50, "EndGame", "mission 1");
    // Quit is a request. The following frame carries it out and gives the game its chance to save.
    engine().Quit();
    engine().AdvanceFrames(1);
    ASSERT_TRUE(engine().hasQuit());
    Restart();
    // The default 500 plus the granted 50. Reading after the restart shows that the sum reached
    // the store and not just memory.
    EXPECT_EQ(StoredCoins(), 550);
}

TEST_F(GameManagerTest, AWipeBeforeTheQuitIsNotUndoneByThePauseSave) {
    GameManager& game = Boot();
    game.AddCoin(50, "EndGame", "mission 1");
    // The wipe comes while the wallet still holds 550 in memory. The save made on the way out
    // would write that back, so it has to be skipped after a wipe.
    DataManager::WipeDeviceData();
    engine().Quit();
    engine().AdvanceFrames(1);
    Restart();
    EXPECT_FALSE(DataManager::HasData(DataManager::HELPSS_2_DATA));
}

TEST_F(GameManagerTest, FirstRunStartsInATaxiMissionAndLaterRunsInTheMenu) {
    GameManager& game = Boot();
    // The first scene is chosen during the first frame, so nothing can be checked before it.
    engine().AdvanceFrames(1);
    EXPECT_EQ(loader->_selectedSceneNameToLoad, "M 1 T");
    // Checks that the selected level really is a mission and gives access to its fields. The
    // assertion below protects the reads that follow.
    const auto* first = dynamic_cast<const MissionLevel*>(game.selectedLevel.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelType, LevelType::mission);
    EXPECT_EQ(first->missionType, MissionType::Savari);
    EXPECT_EQ(first->passengers, 2);
    EXPECT_FALSE(game.IsBan);

    // One saved mission entry, even with default contents, is enough to make the next start count
    // as a later run.
    DataManager::Instance->SaveMissionsLevelsData({MissionLevelData{}});
    // The ban status is saved as text and must come back as the flag IsBan after the restart.
    DataManager::Instance->UserBanStatus("true");
    Restart();
    // The objects are built anew over the kept store. This also points loader at the new
    // SceneLoader, so the check below doesn't see the scene chosen in the first run.
    GameManager& again = Boot();
    engine().AdvanceFrames(1);
    EXPECT_EQ(loader->_selectedSceneNameToLoad, "MainMenu");
    EXPECT_TRUE(again.IsBan);
}

}  // namespace
