// Buying in the garage through the wallet: an open car for coins, a locked car's lock for gems,
// upgrade levels for coins and free steps back to levels bought, each charged once however often
// a confirm is pressed, with the shortfall dialogs, the player-history records and the design
// events; the slot offered free with an ad; and the next run driving what was bought.
#include <gmock/gmock.h>

#include "ads/KelAdsManager.h"
#include "backend/PlayerHistoryLog.h"
#include "driving/car/Car.h"
#include "driving/run/LevelHandler.h"
#include "garage/CarPopupMenu.h"
#include "garage/Shop.h"
#include "garage/UpgradeCarPopupMenu.h"
#include "menus/MiniDialogPopupMenu.h"
#include "tests/garage/GarageFixture.h"
#include "tests/support/Taps.h"

namespace garage_test {
namespace {

using testing::ElementsAre;

/// The car popups as the factory opens them, keeping the buttons' actions for the test to press.
class StandInCarPopup : public CarPopupMenu {
public:
    // Drops the texts, the picture and the price and passes on only the three actions. The gem
    // form below does the same, so tests press either kind of purchase in one way.
    void ShowCarBuyPopup(std::string_view, int, std::string_view,
                         std::shared_ptr<engine::render::RenderTexture>, Action confirm, int,
                         ActionSlot success, Action onClose) override {
        Keep(std::move(confirm), std::move(success), std::move(onClose));
    }
    void ShowBuyWCarPopupWithGem(std::string_view, int, std::string_view,
                                 std::shared_ptr<engine::render::RenderTexture>, Action confirm,
                                 int, ActionSlot success, Action onClose) override {
        Keep(std::move(confirm), std::move(success), std::move(onClose));
    }
    void Keep(Action confirm, ActionSlot success, Action onClose) {
        this->confirm = std::move(confirm);
        onClosePopup = std::move(onClose);
        // The slot is taken by value, yet filling it reaches the garage's copy, which runs it
        // after a payment. The Ref guards the case where the slot outlives the popup: a late
        // success then does nothing instead of touching a destroyed object.
        success.Fill([self = engine::Ref<StandInCarPopup>(this)] {
            if (self) self->HideAndDestroy();
        });
    }
    Action confirm;
};

// Notes what the garage offered and keeps the confirm and ad actions for the test to call. Kind
// and level are dropped. Its success closes at once, without showing the new level for a second
// first.
class StandInUpgradePopup : public UpgradeCarPopupMenu {
public:
    void ShowUpgradeDialog(UpgradeType, int, int amount, bool isSetAd, Action confirm,
                           ActionSlot success, Action onClose, Action ad) override {
        price = amount;
        withAd = isSetAd;
        this->confirm = std::move(confirm);
        this->ad = std::move(ad);
        onClosePopup = std::move(onClose);
        success.Fill([self = engine::Ref<StandInUpgradePopup>(this)] {
            if (self) self->HideAndDestroy();
        });
    }
    // Gets no confirm or ad action, so both members stay empty here and must not be called; `top`
    // tells a test which of the two forms was opened.
    void ShowDoneUpgradeDialog(UpgradeType, int, Action onClose) override {
        top = true;
        onClosePopup = std::move(onClose);
    }
    int price = 0;
    bool withAd = false;
    bool top = false;
    Action confirm;
    Action ad;
};

// Writes each record as one line of text, so a test can compare content, order and number of
// records in a single check.
class RecordingHistory : public PlayerHistoryLog {
public:
    // A coin purchase reads "bought 3 coins 2600 3000->400 BuyCar Buy Sedan": car, currency,
    // price, balance before and after, source, reason. Without a reason the line ends in a space.
    void CarBought(int carId, std::string_view currency, int amount, int before, int after,
                   std::string_view source, std::optional<std::string_view> reason) override {
        lines.push_back("bought " + std::to_string(carId) + " " + std::string(currency) + " " +
                        std::to_string(amount) + " " + std::to_string(before) + "->" +
                        std::to_string(after) + " " + std::string(source) + " " +
                        std::string(reason.value_or("")));
    }
    // The reason is left out of the line, so a test cannot see it for upgrades.
    void CarUpgraded(int carId, std::string_view type, int level, std::string_view currency,
                     int amount, int before, int after, std::string_view source,
                     std::optional<std::string_view>) override {
        lines.push_back("upgraded " + std::to_string(carId) + " " + std::string(type) + " " +
                        std::to_string(level) + " " + std::string(currency) + " " +
                        std::to_string(amount) + " " + std::to_string(before) + "->" +
                        std::to_string(after) + " " + std::string(source));
    }
    std::vector<std::string> lines;
};

// An ad that is always loaded and answers inside the call, so a test needs no waiting between the
// request and its result.
class ReadyAd : public KelAdsManager {
public:
    bool isRewardAdLoad() const override { return true; }
    void ShowRewardAd(RewardAdReqFrom from, std::function<void()> watched,
                      std::function<void()> notWatched, std::function<void()> problem) override {
        // Noted before any callback runs, so a request is recorded whatever its outcome.
        asked.push_back(from);
        if (outcome == 0 && watched) watched();
        if (outcome == 1 && notWatched) notWatched();
        if (outcome == 2 && problem) problem();
    }
    // 0 runs the watched callback, 1 the one for an ad not watched and 2 the one for a problem;
    // with other values the request stays unanswered.
    int outcome = 0;
    std::vector<RewardAdReqFrom> asked;
};

template <typename T>
void RegisterStandIn(engine::Engine& engine, const char* name) {
    engine.templates().Register(name, [](engine::GameObject& root) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<T>();
    });
}

class GaragePurchasesTest : public GarageTest {
protected:
    GaragePurchasesTest() {
        auto service = std::make_unique<engine::platform::RecordingGameAnalytics>();
        // Services takes ownership below, so a plain pointer is kept for reading the records; it
        // is valid only while that service stays installed.
        analytics = service.get();
        analytics->Initialize();
        engine::platform::Services::SetGameAnalytics(std::move(service));
    }
    /// The menu of a player with `switches` switches and `coins` coins, 50 gems, the garage open
    /// on a taxi mission.
    void Open(int switches, int coins, const std::function<void()>& before = {}) {
        BootIntoMenu(switches, before);
        // Offline the A/B gate stays shut; an aligned sync opens it.
        analytics->SetEventSubmission(true);
        RegisterStandIn<StandInCarPopup>(engine(), CarPopupMenu::kTemplateName);
        RegisterStandIn<StandInUpgradePopup>(engine(), UpgradeCarPopupMenu::kTemplateName);
        auto& services = engine().CreateObject("Services");
        history = &services.AddComponent<RecordingHistory>();
        PlayerHistoryLog::Instance = history;
        // Set after the boot, so these are the balances whatever the boot left in the wallet.
        wallet->Coins = coins;
        wallet->Gems = 50;
        OpenFor(LevelType::mission, CarType::Taxi);
    }
    // Returns null when none is open, because tests also check that a request opened nothing;
    // otherwise it returns the last one found.
    template <typename Popup>
    Popup* Shown() const {
        const auto open = engine_->FindObjectsOfType<Popup>();
        return open.empty() ? nullptr : open.back();
    }
    // Keeps design events only and only their names, so values and other kinds of events do not
    // disturb the comparison.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> names;
        for (const auto& record : analytics->records())
            if (record["event"] == "design") names.push_back(record["name"].get<std::string>());
        return names;
    }

    engine::platform::RecordingGameAnalytics* analytics = nullptr;
    RecordingHistory* history = nullptr;
};

TEST_F(GaragePurchasesTest, AnOpenCarIsBoughtForCoinsOnceHoweverOftenTheConfirmIsPressed) {
    Open(5, 3000);
    garage->OnSelectedItemChanged(1);  // the sedan: 2 600 coins, open from 5 switches
    ASSERT_EQ(garage->getSelectedCarID(), kSedan);
    ASSERT_EQ(garage->ScreenState().car.carStatus, CarStatus::UnLocked);
    garage->ReqToBuyCar();
    StandInCarPopup* popup = Shown<StandInCarPopup>();
    ASSERT_NE(popup, nullptr);
    // Copied out of the popup, because the first call closes the popup that holds it.
    const auto confirm = popup->confirm;
    confirm();
    confirm();  // during the hide
    EXPECT_EQ(wallet->Coins, 400);
    EXPECT_EQ(records->GetCarData(kSedan).CST, CarStatus::Purchased);
    EXPECT_EQ(garage->ScreenState().car.carStatus, CarStatus::Purchased);
    // The single line counts as much as the balance: the 400 coins left could not pay 2 600 again,
    // so the balance alone would not reveal a second attempt.
    EXPECT_THAT(history->lines, ElementsAre("bought 3 coins 2600 3000->400 BuyCar Buy Sedan"));
    EXPECT_THAT(DesignEvents(), testing::Contains("BayCar:Taxi:Sedan:5"));
    EXPECT_TRUE(DataSaving::DataManager::Instance->LoadCarsData().size() >= 2u) << "saved";

    garage->ReqToStart();
    EXPECT_EQ(wallet->selectedCarData.CID, kSedan) << "the run starts in the car bought";
}

TEST_F(GaragePurchasesTest, TooFewCoinsOfferTheExchangeAndLeaveTheCarUnownedAfterIt) {
    Open(5, 600);
    garage->OnSelectedItemChanged(1);
    garage->ReqToBuyCar();
    Shown<StandInCarPopup>()->confirm();
    // A car without a record reads as Locked here, even though five switches open it and the
    // screen would show it as UnLocked.
    EXPECT_EQ(records->GetCarData(kSedan).CST, CarStatus::Locked) << "no record";
    const auto dialogs = engine().FindObjectsOfType<MiniDialogPopupMenu>();
    ASSERT_EQ(dialogs.size(), 1u) << "the not-enough-coins dialog";
    EXPECT_EQ(dialogs.front()->_miniDialog_ConfirmBtnText_Txt->text(),
              std::to_string(wallet->GetGemAmountPerCoins(2000)));
    // The exchange: gems for the missing coins; the car is bought only by the next press.
    wallet->Gems = 500;
    // Lets the dialog finish its pop-in, so the tap lands on the button's final place.
    Seconds(0.5);
    test_support::TapCentre(engine(), *dialogs.front()->_miniDialog_ConfirmBtn_Btn);
    // The exchange adds just the missing 2 000 to the 600 held, which makes the sedan's price of 2
    // 600; the car itself stays unbought.
    EXPECT_EQ(wallet->Coins, 2600);
    EXPECT_LT(wallet->Gems, 500);
    EXPECT_EQ(records->GetCarData(kSedan).CST, CarStatus::Locked);
}

TEST_F(GaragePurchasesTest, ALockBrokenWithGemsBuysTheCarAtOnceAndOnlyForTheCarOfTheCell) {
    Open(5, 5000);
    garage->OnSelectedItemChanged(0);
    OpenFor(LevelType::mission, CarType::Pickup);
    garage->OnSelectedItemChanged(1);  // the truck: locked below 8 switches, 60 gems
    ASSERT_EQ(garage->ScreenState().car.carStatus, CarStatus::Locked);
    // The truck is the selected car, so a request naming another one is ignored.
    garage->ReqToBrakeCarLock(kDoubleCab, nullptr);
    EXPECT_EQ(Shown<StandInCarPopup>(), nullptr) << "a car not shown opens nothing";

    int redrawn = 0;
    garage->ReqToBrakeCarLock(kTruck, [&] { ++redrawn; });
    // One copied action serves the refused attempt, the paid one and the repeat, as the popup
    // stays open after a refusal.
    const auto confirm = Shown<StandInCarPopup>()->confirm;
    confirm();
    EXPECT_EQ(records->GetCarData(kTruck).CST, CarStatus::Locked) << "50 gems are too few";
    wallet->Gems = 70;
    confirm();
    confirm();
    // 70 - 60 = 10. The refused attempt took nothing, and neither did the repeat.
    EXPECT_EQ(wallet->Gems, 10);
    EXPECT_EQ(wallet->Coins, 5000) << "no coin purchase follows";
    // The callback runs for the successful purchase only, not for the refusal before it or the
    // repeat after it.
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(records->GetCarData(kTruck).CST, CarStatus::Purchased);
    EXPECT_THAT(history->lines, ElementsAre("bought 4 gems 60 70->10 BrackCarLock Truck"));
    EXPECT_THAT(DesignEvents(), testing::Contains("BuyCarWithGem:Pickup:Truck:5"));
}

TEST_F(GaragePurchasesTest, UpgradesAreBoughtOnceAndStepsBackUpToALevelBoughtAreFree) {
    Open(3, 1000);
    ASSERT_EQ(garage->getSelectedCarID(), kTaxi);
    // The codes tell what each slot offers: a positive number is the next level's price, 0 a free
    // step back up to a level already bought, -1 a level offered with an ad and -2 the top level.
    EXPECT_EQ(garage->ScreenState().codes[0], 100);
    int raised = 0;
    const auto subscription = garage->OnPurchasedUpgrade.Subscribe([&] { ++raised; });
    garage->ReqToUpgradeItem(0);
    StandInUpgradePopup* popup = Shown<StandInUpgradePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->price, 100);
    const auto confirm = popup->confirm;
    confirm();
    confirm();
    // The 900 coins left would cover another level, so a second charge would show up here as a
    // lower balance.
    EXPECT_EQ(wallet->Coins, 900);
    EXPECT_EQ(raised, 1);
    CarData taxi = records->GetCarData(kTaxi);
    // MCSLO holds the highest level bought and CSLS the level in use. Buying raises both, while
    // stepping down lowers CSLS alone.
    EXPECT_EQ(taxi.MCSLO, 1);
    EXPECT_EQ(taxi.CSLS, 1);
    // The price of the following level, now that the first is bought.
    EXPECT_EQ(garage->ScreenState().codes[0], 150);
    EXPECT_THAT(history->lines, ElementsAre("upgraded 0 Motor 1 coins 100 1000->900 UpgradeCar"));
    EXPECT_THAT(DesignEvents(), testing::Contains("UpgradeCar:Taxi:Taxi:Motor:1"));

    garage->ReqToDowngradeItem(0);
    EXPECT_EQ(records->GetCarData(kTaxi).CSLS, 0);
    EXPECT_EQ(records->GetCarData(kTaxi).MCSLO, 1) << "the level bought stays";
    EXPECT_EQ(garage->ScreenState().codes[0], 0);
    garage->ReqToDowngradeItem(0);
    EXPECT_EQ(records->GetCarData(kTaxi).CSLS, 0) << "never below the first level";
    // No confirm is pressed this time: a step up to a level already bought takes effect at once.
    garage->ReqToUpgradeItem(0);
    EXPECT_EQ(records->GetCarData(kTaxi).CSLS, 1);
    EXPECT_EQ(wallet->Coins, 900) << "free";
}

TEST_F(GaragePurchasesTest, AtTheTopTheSlotShowsTheTopPopupAndACorruptLevelIsReadAsTheTop) {
    Open(3, 1000, [] {
        CarData taxi = CarData::Purchased(kTaxi);
        taxi.MCSLO = 40;  // damaged
        taxi.CSLS = 40;
        DataSaving::DataManager::Instance->SaveCarDatas({taxi});
    });
    EXPECT_EQ(garage->ScreenState().codes[0], -2);
    // Levels run from 0 to 9, so the stored 40 is read as 9.
    EXPECT_EQ(garage->ScreenState().levelsInUse[0], 9);
    garage->ReqToUpgradeItem(0);
    ASSERT_NE(Shown<StandInUpgradePopup>(), nullptr);
    EXPECT_TRUE(Shown<StandInUpgradePopup>()->top);
    EXPECT_EQ(wallet->Coins, 1000);
    garage->ReqToDowngradeItem(0);
    // Taking one from the raw 40 would give 39, which would be read as the top again, and the
    // player could not step down.
    EXPECT_EQ(records->GetCarData(kTaxi).CSLS, 8) << "down from the top, not from 40";
    EXPECT_EQ(records->GetCarData(kTaxi).MCSLO, 9);
}

TEST_F(GaragePurchasesTest, TheCheapestSlotInTheWindowIsFreeWithAnAdOnlyWhileTheShopIsOpen) {
    // Prices (300, 150, 150, 900) for the slots at levels 0, 1, 2 and 3, a window of (100, 500].
    Open(3, 1000, [] {
        // The price of the next level sits two places after the slot's level: level 0 reads 300,
        // level 1 reads 150, level 2 reads 150 and level 3 reads 900. All four slots share this
        // one list.
        DataSaving::DataManager::Instance->SaveCarAmountWithJsonArrayString(
            R"({"Items":[{"id":0,"amounts":[0,0,300,150,150,900,1,1,1,1,1,10]}]})");
        CarData taxi = CarData::Purchased(kTaxi);
        // The level bought and the level in use are set equal in each slot, so none of them offers
        // a free step back, which would show as 0 instead of a price.
        taxi.MCTFLO = taxi.CTFLO = 1;
        taxi.MCSPLO = taxi.CSPLS = 2;
        taxi.MCSTLO = taxi.CSTLS = 3;
        DataSaving::DataManager::Instance->SaveCarDatas({taxi});
    });
    garage->_rangeMinCoinForUpgradeWithAd = 100;
    garage->_rangeMaxCoinForUpgradeWithAd = 500;
    auto& ads = engine().CreateObject("Ads").AddComponent<ReadyAd>();
    // The ad is always ready, so the shop and the price window alone decide the codes below.
    KelAdsManager::Instance = &ads;
    auto& shop = engine().CreateObject("Shop").AddComponent<Shop>();
    Shop::Instance = &shop;

    struct Case {
        bool shopOpen;
        int min, max;
        std::array<int, 4> codes;
    };
    // Of 300, 150, 150 and 900, the window (100, 500] holds the first three, and slot 1 wins the
    // tie with slot 2. In (150, 500] and (150, 300] only 300 is left, so slot 0 gets the -1. The
    // 900 fits no window, and at most one slot is offered at a time.
    const Case cases[] = {
        {false, 100, 500, {300, 150, 150, 900}},  // an ad with nowhere to lead: none offered
        {true, 100, 500, {300, -1, 150, 900}},    // the first of the cheapest
        {true, 150, 500, {-1, 150, 150, 900}},    // the window's lower end is not in it
        {true, 100, 300, {300, -1, 150, 900}},
        {true, 150, 300, {-1, 150, 150, 900}},    // its upper end is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        shop.ShopIsEnable = c.shopOpen;
        garage->_rangeMinCoinForUpgradeWithAd = c.min;
        garage->_rangeMaxCoinForUpgradeWithAd = c.max;
        // Changing the shop or the window does not refresh the codes by itself, so they are worked
        // out again before the check.
        garage->calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::Normal);
        EXPECT_EQ(garage->ScreenState().codes, c.codes);
    }

    // The free level: the ad is watched, nothing is paid.
    shop.ShopIsEnable = true;
    // Puts the window back to (100, 500], as the last case left it at (150, 300]; slot 1 has to be
    // the one with the ad.
    garage->_rangeMinCoinForUpgradeWithAd = 100;
    garage->_rangeMaxCoinForUpgradeWithAd = 500;
    garage->calculateValueForSetCarToUI(UpgradeCarPowerUIMetod::Normal);
    garage->ReqToUpgradeItem(1);
    StandInUpgradePopup* popup = Shown<StandInUpgradePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->withAd);
    // Without a connection the ad is not asked for.
    popup->ad();
    EXPECT_TRUE(ads.asked.empty());
    // ReadyAd would have run the watched callback at once, so an unchanged level confirms that the
    // request stopped before reaching it.
    EXPECT_EQ(records->GetCarData(kTaxi).MCTFLO, 1);
}

TEST_F(GaragePurchasesTest, TheNextRunDrivesTheLevelsTheGarageBought) {
    Open(3, 5000);
    // Buys one level as a player would. The frame after the confirm gives the closed popup an
    // update before the next purchase opens another.
    const auto buy = [&](int slot) {
        garage->ReqToUpgradeItem(slot);
        Shown<StandInUpgradePopup>()->confirm();
        engine().Tick(kFrame);
    };
    for (int i = 0; i < 3; ++i) buy(0);  // motor to level 3
    buy(2);                              // spring to level 1
    garage->ReqToStart();
    // The level loads over several frames. Instance is tested before its carCS is read, and the
    // assertion ends the test before a missing car could be dereferenced below.
    ASSERT_TRUE(FramesUntil([this] {
        return engine().activeScene().name() == "M 1 T" && LevelHandler::Instance &&
               LevelHandler::Instance->carCS;
    }));
    const Car& car = *LevelHandler::Instance->carCS;
    EXPECT_EQ(car.carID, kTaxi);
    const CarData& driven = GameManager::Instance->selectedCarData;
    EXPECT_EQ(driven.CSLS, 3);
    EXPECT_EQ(driven.CSPLS, 1);
    // Each motor level adds one fixed step to the basic speed, so level 3 means three steps.
    EXPECT_FLOAT_EQ(car.maxSpeed(), car.basicMaxSpeed + car.valueForUpgradeSpeed * 3);
    // One spring level is one step of damping. The factor 1 is the level bought, so it must change
    // along with the number of spring purchases above.
    EXPECT_FLOAT_EQ(car.dampingRatioRight(),
                    car.basicDampingRatio_R + car.valueForUpgradeDampingRatio * 1);
}

}  // namespace
}  // namespace garage_test
