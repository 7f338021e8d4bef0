// The consumables outside a run: the unit and pack prices, the server's rows, the stock as saved
// and read back, the unlock announcements and the pack purchase through the wallet.
#include <gmock/gmock.h>

#include <climits>

#include "menus/MiniDialogPopupMenu.h"
#include "tests/garage/GarageMenuFixture.h"

namespace {
using namespace garage_test;
using DataSaving::DataManager;

// The price is the base plus whole steps times the addition, held between 0 and INT_MAX. With
// width 4 and 20 switches, (20 - 10) / 4 gives 2 steps and 5 + 2 * 2 = 9. With an addition of -9
// and 30 switches, 5 steps give 5 - 45 = -40, which becomes 0.
TEST(ConsumableItemTest, TheUnitPriceGrowsByFullStepsOfSwitchesAboveTheUnlock) {
    struct Case {
        int width, add, switches, price;
    };
    const Case cases[] = {
        {4, 2, 10, 5},       // at the unlock threshold
        {4, 2, 17, 7},       // 7 / 4 = 1 step
        {4, 2, 20, 9},       // 10 above: two steps
        {4, 2, 8, 5},        // below the threshold, truncated toward zero
        {0, 2, 30, 5},       // no step width: always the base price
        {4, -9, 30, 0},      // a server step that would make the price negative
        {1, INT_MAX, 12, INT_MAX},  // far beyond an int: the largest one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", switches " << c.switches);
        ConsumableItem item;
        item.BasicPrice = 5;
        item.unLockAfterSwitch = 10;
        item.rangeSwithNumperForChangePrice = c.width;
        item.CountOfAddAfterRange = c.add;
        EXPECT_EQ(item.PriceAtSwitchs(c.switches), c.price);
    }
}

TEST(ConsumableItemTest, AServerRowFillsItsTenValuesAndAShortRowWhatItHas) {
    ConsumableItem item;
    item.name = "nitro";
    // The leading 0 is the row's id and not one of the ten values, so the value 1 lands in
    // startCount.
    item.SetDefaulValuesFromConfigs({0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    EXPECT_EQ(item.startCount, 1);
    EXPECT_EQ(item.canShowItemAfterSwitch, 2);
    EXPECT_EQ(item.unLockAfterSwitch, 3);
    EXPECT_EQ(item.BasicPrice, 4);
    EXPECT_EQ(item.amountOnFirstBuy, 5);
    EXPECT_EQ(item.rangeSwithNumperForChangePrice, 6);
    EXPECT_EQ(item.CountOfAddAfterRange, 7);
    EXPECT_EQ(item.CountOfBuyInPopup, 8);
    EXPECT_EQ(item.timeOfLoad, 9) << "[8] is the reload";
    EXPECT_EQ(item.timeOnProssec, 10) << "[9] is the use's length";

    // The same item is filled a second time on purpose: the 3 and 10 left by the first row show
    // that a two-value row touches only the first two fields.
    item.SetDefaulValuesFromConfigs({0, {20, 21}});
    EXPECT_EQ(item.startCount, 20);
    EXPECT_EQ(item.canShowItemAfterSwitch, 21);
    EXPECT_EQ(item.unLockAfterSwitch, 3) << "past the row's end the value stays";
    EXPECT_EQ(item.timeOnProssec, 10);
}

// Tests seed storage through beforeMenu, which Relaunch() runs before the new menu's manager reads
// it. Stock() looks the instance up on each call, so it follows the manager across a relaunch,
// where a kept reference would not.
class ConsumablesManagerTest : public GarageMenuTest {
protected:
    ConsumablesManager& Stock() { return *ConsumablesManager::Instance; }
    void SetSwitchs(int switches) { LevelsDataManagers::Instance->missionSwithchs = switches; }
    /// The stock as stored, by id (-1 when the kind has no record).
    int Stored(int id) const {
        // A stock that was never stored also gives -1, while 0 means a record whose units are used
        // up. The announcement test relies on that difference.
        const auto stored = DataManager::Instance->LoadConsumables();
        if (!stored) return -1;
        for (const ConsumableData& record : *stored)
            if (record.id == id) return record.n;
        return -1;
    }
    std::vector<std::string> WaitingTitles() const {
        std::vector<std::string> titles;
        for (const auto& window : UIManager::Instance->waitingWindows())
            titles.push_back(UIManager::MenuName(window->overWindowPlace));
        return titles;
    }
};

TEST_F(ConsumablesManagerTest, APackCostsTheFirstPriceOnlyUntilTheFirstPurchaseOrPastTheUnlock) {
    // Nitro: unlocks at 2, first price 2, base 5, +1 every 5 switches, packs of 3.
    struct Case {
        int switches;
        bool boughtBefore;
        int price;
    };
    // At 2 switches a first pack costs 3 * 2 = 6. One switch later the base price applies, 3 * 5 =
    // 15, as it does at 2 switches once a pack was bought. At 12 switches there are (12 - 2) / 5 =
    // 2 steps, so 3 * 7 = 21.
    for (const Case& c : {Case{2, false, 6}, Case{3, false, 15}, Case{2, true, 15},
                          Case{12, false, 21}}) {
        SCOPED_TRACE(testing::Message() << c.switches << " switches");
        SetSwitchs(c.switches);
        if (c.boughtBefore) DataManager::SaveBoolData("IS_FIRST_BUYED_CONSUMABLE_0", true);
        EXPECT_EQ(Stock().GetPriceGemForBuyInPopup(0, 3), c.price);
        // Without this the purchase flag would outlive its case, and the free first pack checked
        // at the end would no longer get the first price.
        DataManager::ClearData("IS_FIRST_BUYED_CONSUMABLE_0");
    }
    // An unknown kind is priced at the largest int, because 0 is a real price here: that of a free
    // first pack.
    EXPECT_EQ(Stock().GetPriceGemForBuyInPopup(3, 3), INT_MAX) << "no such kind";
    EXPECT_EQ(Stock().GetPriceGemForBuyInPopup(0, INT_MAX), INT_MAX) << "no wrap-around";
    Stock().Nitro().amountOnFirstBuy = 0;
    SetSwitchs(2);
    EXPECT_EQ(Stock().GetPriceGemForBuyInPopup(0, 3), 0) << "a free first pack";
}

TEST_F(ConsumablesManagerTest, ServerRowsReplaceTheDataOfTheKindsTheyName) {
    beforeMenu = [] {
        // The row for id 2 fills the rope bar, with 30 at [8] and 12 at [9]. The row for id 1 has
        // no values and nitro has no row at all; both cases keep the data's values and log the
        // same kind of error.
        DataManager::Instance->SaveConsumableItemsConfigsArrayString(
            R"({"Items": [{"id": 2, "values": [4, 1, 1, 9, 9, 0, 0, 5, 30, 12]}, {"id": 1, "values": []}]})");
    };
    Relaunch();
    EXPECT_EQ(Stock().RopeBar().startCount, 4);
    EXPECT_EQ(Stock().RopeBar().timeOfLoad, 30);
    EXPECT_EQ(Stock().RopeBar().timeOnProssec, 12);
    EXPECT_EQ(Stock().EmergencyFuel().unLockAfterSwitch, 4) << "an empty row keeps the data's";
    EXPECT_EQ(Stock().Nitro().BasicPrice, 5);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "nitroConfig is null"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "e_fuelConfig is null"));

    beforeMenu = [] { DataManager::Instance->SaveConsumableItemsConfigsArrayString(R"({"Items": []})"); };
    Relaunch();
    // The 4 from the earlier server row does not linger: with an empty list the relaunched menu is
    // back at the data's 2.
    EXPECT_EQ(Stock().RopeBar().startCount, 2);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "No consumable items configs found"));
}

TEST_F(ConsumablesManagerTest, TheStockIsReadBackAndRecordsOfOtherIdsAreKept) {
    beforeMenu = [] {
        // Each pair is an id and a count. Id 7 belongs to none of the three kinds and id 1 appears
        // twice, to show that reading takes the first match and saving drops neither.
        DataManager::Instance->SaveConsumablesItems({{7, 1}, {1, 4}, {1, 9}});
    };
    Relaunch();
    EXPECT_EQ(Stock().EmergencyFuel().Count, 4) << "the first record of the id";
    EXPECT_EQ(Stock().Nitro().Count, 0) << "no record: the data's count";
    EXPECT_EQ(Stock().Nitro().data, nullptr);

    // The first units of a kind give it a record holding the whole count.
    Stock().Nitro().Count = 2;
    // Nitro holds 2 units without a record, so adding 3 must create one with 5. A record of only
    // the added units would lose the first 2 at the next start.
    Stock().Nitro().Add(3, "WheelOfFortune");
    ASSERT_NE(Stock().Nitro().data, nullptr);
    EXPECT_EQ(Stock().Nitro().data->n, 5);
    EXPECT_TRUE(DesignEvent("AddConsumable:nitro:WheelOfFortune:0", 3));
    EXPECT_TRUE(Stock().EmergencyFuel().Mine());
    Stock().SaveDatas();
    const auto stored = DataManager::Instance->LoadConsumables();
    ASSERT_TRUE(stored);
    // The three records read at the start are still there, and nitro's new one makes four.
    EXPECT_EQ(stored->size(), 4u);
    EXPECT_EQ((*stored)[0].id, 7);
    EXPECT_EQ(Stored(1), 3);
    EXPECT_EQ(Stored(0), 5);
    EXPECT_FALSE(DataManager::Instance->M_IsSENDconsumablesData());
}

TEST_F(ConsumablesManagerTest, StockNeverGoesBelowZeroAndWhatASceneTookIsSavedWhenItEnds) {
    beforeMenu = [] { DataManager::Instance->SaveConsumablesItems({{2, 1}}); };
    Relaunch();
    EXPECT_TRUE(Stock().RopeBar().Mine());
    EXPECT_FALSE(Stock().RopeBar().Mine());
    EXPECT_EQ(Stock().RopeBar().Count, 0);
    EXPECT_EQ(Stored(2), 1) << "taking saves nothing by itself";
    // Destroying the manager is what writes the count of 0. The immediate form is used so that the
    // save has happened before the next line reads storage.
    engine().DestroyImmediate(Stock().gameObject());
    EXPECT_EQ(Stored(2), 0);
}

TEST_F(ConsumablesManagerTest, UnlockedKindsAreAnnouncedOnceEachWithTheirStartStockSavedAtOnce) {
    beforeMenu = [] { DataManager::Instance->SaveConsumablesItems({}); };  // none announced yet
    Relaunch();
    SetSwitchs(4);  // nitro and emergency fuel, not the rope bar
    Stock().CheckToUnlockedPopup();
    // The repeated call must change nothing: the stocks stay at 2 and 1, and no third dialog joins
    // the queue.
    Stock().CheckToUnlockedPopup();
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(Stored(1), 1);
    EXPECT_EQ(Stored(2), -1);
    EXPECT_EQ(WaitingTitles(), (std::vector<std::string>{"Garage", "Garage"}))
        << "two dialogs, each for the garage only";

    // In the garage the nitro dialog shows first, with its confetti.
    UIManager::Instance->GoToGarageMenu();
    engine().Advance(2.0);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0]->_miniDialog_Title_Txt->text(), "توشه راه جدید!");
    EXPECT_EQ(Dialogs()[0]->_miniDialog_Info_Txt->text(), "نیترو باز شد!");
    EXPECT_EQ(Played("Success_purchase"), 1);

    // The hook has to go before this relaunch. Left in place, it would store the empty list again
    // and the kinds would count as not yet announced.
    beforeMenu = nullptr;
    Relaunch();
    SetSwitchs(4);
    Stock().CheckToUnlockedPopup();
    EXPECT_EQ(Stock().Nitro().Count, 2);
    EXPECT_TRUE(WaitingTitles().empty()) << "nitro too is announced only once";
}

TEST_F(ConsumablesManagerTest, APackIsPaidOnceAddedAndSavedWithTheWallet) {
    SetSwitchs(2);
    int closed = 0;
    // The pack costs 3 * 2 = 6 gems, taking the wallet from 100 to 94. The callback runs only when
    // the purchase goes through, so the counter also shows that the two refused purchases below
    // never reach it.
    Stock().ConfirmToBuyInPopup(0, ResourceType::Nitro, [&] { ++closed; });
    EXPECT_EQ(wallet->Gems, 94);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Stock().Nitro().Count, 3);
    EXPECT_EQ(Stored(0), 3) << "saved at once";
    EXPECT_EQ(DataManager::Instance->ReadHelp1(), 94);
    EXPECT_TRUE(DataManager::HasData("IS_FIRST_BUYED_CONSUMABLE_0"));
    EXPECT_EQ(Stock().GetPriceGemForBuyInPopup(0, 3), 15) << "the first price is used up";

    // This is one gem short of the 15 the next pack costs, the closest case that must still be
    // refused.
    wallet->Gems = 14;
    Stock().ConfirmToBuyInPopup(0, ResourceType::Nitro, [&] { ++closed; });
    EXPECT_EQ(wallet->Gems, 14);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Stock().Nitro().Count, 3);
    engine().Advance(0.5);
    ASSERT_FALSE(Dialogs().empty());
    EXPECT_EQ(Dialogs().back()->_miniDialog_Title_Txt->text(), "الماس کمه");

    Stock().ConfirmToBuyInPopup(5, ResourceType::Nitro, [&] { ++closed; });
    EXPECT_EQ(closed, 1) << "an unknown kind buys nothing";
}

}  // namespace
