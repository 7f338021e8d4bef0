// The driver popup through the real factory and the player's taps: buying with and without
// gems, choosing, and what buying leaves alone.
#include <gmock/gmock.h>

#include <algorithm>

#include "backend/PlayerHistoryLog.h"
#include "tests/garage/GarageMenuFixture.h"

namespace {
using namespace garage_test;

/// Records the content-unlocked records the purchases write.
class RecordingHistory : public PlayerHistoryLog {
public:
    // Plays purchases and choices in the driver popup and checks the gems, the owned drivers, the
    // saved data and the popup's widgets afterwards. A recording history component takes the place
    // of the shared PlayerHistoryLog instance, so a purchase's record lands in a list the tests
    // can read. The wallet starts with 100 gems unless a test sets another amount. Buying
    // highlights a driver, but the adventure driver changes on confirm.
    struct Unlock {
        std::string type, id, source, reason, currency;
        int amount = 0;
        std::optional<int> before, after;
    };
    void ContentUnlocked(std::string_view type, std::string_view id, std::string_view source,
                         std::string_view reason, std::string_view, std::string_view currency,
                         int amount, std::optional<int> before, std::optional<int> after) override {
        // The views are copied into strings because the text behind them need not outlive the
        // call. The unnamed fifth argument is dropped.
        unlocks.push_back({std::string(type), std::string(id), std::string(source),
                           std::string(reason), std::string(currency), amount, before, after});
    }
    void CurrencyChange(std::string_view, int, bool, int, int, std::string_view,
                        std::string_view, std::string_view, std::string_view,
                        std::string_view) override {
        // Counting is enough here, since the purchase test expects no such record at all.
        ++currencyChanges;
    }
    std::vector<Unlock> unlocks;
    int currencyChanges = 0;
};

class SelectDriverPopupTest : public GarageMenuTest {
protected:
    SelectDriverPopupTest() {
        history = &engine().CreateObject("History").AddComponent<RecordingHistory>();
        // Set in the constructor, before a test body opens the popup, so the purchases find this
        // recorder.
        PlayerHistoryLog::Instance = history;
    }
    RecordingHistory* history = nullptr;
};

TEST_F(SelectDriverPopupTest, BuyingADriverSpendsItsGemsOnceRecordsItAndLeavesTheChoiceAlone) {
    SelectDriverPopup& popup = OpenPopup();
    EXPECT_EQ(popup.setedDriverID(), 0);
    EXPECT_EQ(popup._buusItem3_txt->text(), "45");
    EXPECT_FALSE(DriverButton(popup, 3).interactable()) << "not owned: not choosable";

    Buy(popup, 3);
    // Driver 3 costs 45, as the label above shows: 100 - 45 = 55, the same pair the record must
    // carry as before and after.
    EXPECT_EQ(wallet->Gems, 55);
    EXPECT_TRUE(drivers->GetDraiverhasPurchaesd(3));
    // The saved list holds the bought driver alone; free driver 0 is not in it.
    EXPECT_EQ(DataSaving::DataManager::Instance->LoadDriversData(), std::vector<int>{3});
    EXPECT_FALSE(DataSaving::DataManager::Instance->M_IsSENDdriversData());
    // An assertion and not an expectation, because the next line reads element 0.
    ASSERT_EQ(history->unlocks.size(), 1u);
    const RecordingHistory::Unlock& unlock = history->unlocks[0];
    EXPECT_EQ(unlock.type, "driver");
    EXPECT_EQ(unlock.id, "3");
    EXPECT_EQ(unlock.source, "Drivers");
    EXPECT_EQ(unlock.reason, "BuyDriver3");
    EXPECT_EQ(unlock.currency, "gems");
    EXPECT_EQ(unlock.amount, 45);
    EXPECT_EQ(unlock.before, 100);
    EXPECT_EQ(unlock.after, 55);
    EXPECT_EQ(history->currencyChanges, 0) << "the wallet writes no record of its own";
    EXPECT_EQ(Played("Success_purchase"), 1) << "the confetti's sound";

    // Bought, highlighted and choosable; still not the adventure driver.
    EXPECT_EQ(popup.setedDriverID(), 3);
    EXPECT_FALSE(popup._buyItem3_btn->gameObject().activeSelf());
    EXPECT_TRUE(DriverButton(popup, 3).interactable());
    EXPECT_EQ(popup._activetTextDriverName->text(), "غزل");
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Farhad);
    // -1 is the fallback passed to the load, so getting it back shows that the purchase stored no
    // last used driver.
    EXPECT_EQ(DataSaving::DataManager::LoadIntData(DriverManager::LAST_USED_DRIVER_ID, true, -1),
              -1);
}

TEST_F(SelectDriverPopupTest, TooFewGemsOfferTheShopAndTheDriverStaysForSale) {
    // One gem short of driver 3's price of 45, the closest balance that must still be refused.
    wallet->Gems = 44;
    SelectDriverPopup& popup = OpenPopup();
    Buy(popup, 3);
    EXPECT_EQ(wallet->Gems, 44);
    EXPECT_FALSE(drivers->GetDraiverhasPurchaesd(3));
    EXPECT_TRUE(DataSaving::DataManager::Instance->LoadDriversData().empty());
    EXPECT_TRUE(history->unlocks.empty());
    ASSERT_FALSE(Dialogs().empty());
    EXPECT_EQ(Dialogs().back()->_miniDialog_Title_Txt->text(), "الماس کمه");
    EXPECT_TRUE(popup._buyItem3_btn->gameObject().activeSelf());
    EXPECT_EQ(popup.setedDriverID(), 0);
}

TEST_F(SelectDriverPopupTest, ConfirmMakesTheHighlightedDriverTheAdventureDriver) {
    // A pointer, because the popup closes on confirm and the variable is later set to the newly
    // opened one.
    SelectDriverPopup* popup = &OpenPopup();
    Buy(*popup, 2);
    // Buying driver 2 highlighted it, so the highlight is first moved to driver 0 to show that a
    // tap on an owned driver changes it.
    Tap(DriverButton(*popup, 0));
    EXPECT_EQ(popup->setedDriverID(), 0);
    EXPECT_EQ(popup->_activetTextDriverName->text(), "فرهاد");
    Tap(DriverButton(*popup, 4));
    EXPECT_EQ(popup->setedDriverID(), 0) << "driver 4 is not owned: its button takes no tap";
    Tap(DriverButton(*popup, 2));
    Tap(*popup->_confirmBtn);
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Farnoosh);
    EXPECT_EQ(DataSaving::DataManager::LoadIntData(DriverManager::LAST_USED_DRIVER_ID, true, -1),
              2);
    EXPECT_TRUE(DesignEvent("SeletedDrivers:Farnoosh"));
    EXPECT_FALSE(PopupOpen());

    // Opened again on the driver chosen, and confirmed untouched, it keeps that driver.
    popup = &OpenPopup();
    EXPECT_EQ(popup->setedDriverID(), 2);
    // Confirming without a tap must store the highlighted driver again and not fall back to driver
    // 0.
    Tap(*popup->_confirmBtn);
    EXPECT_EQ(drivers->GetSelectedAdventureDriverName(), DriversName::Farnoosh);
}

}  // namespace
