// The root object: wallet, counters, wake order and the choice of the first scene.
#include "core/GameManager.h"

#include <cmath>
#include <limits>

#include "backend/AccountManager.h"
#include "backend/MyGameAnalytics.h"
#include "backend/PlayerHistoryLog.h"
#include "core/DataManager.h"
#include "core/DebugCanvas.h"
#include "core/SceneLoader.h"
#include "core/StoreIdentity.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/level/StoryBook.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "garage/ConsumablesManager.h"
#include "garage/Shop.h"
#include "menus/AllertUI.h"
#include "menus/MenuPoints.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

using DataSaving::DataManager;

/// What differs between the three currencies of the wallet.
struct CurrencyKind {
    std::string_view analyticsName;
    std::string_view historyName;
    ResourceType resource;
    // Member pointers let Grant, Spend and SetBalancesFromServer run one path for all three
    // currencies; each reaches its own balance, event and save calls through the record it is
    // given.
    int GameManager::*balance;
    OnRecourseChangeValue GameManager::*changed;
    void (DataManager::*store)(int);
    /// Stores the server's balance without touching the sync mark.
    void (DataManager::*storeFromServer)(int);
    int (DataManager::*stored)() const;
    /// The shortfall dialog that leads to the shop and the shop's category; none for coins.
    void (UIPopupManager::*shopDialog)(std::function<void()>);
    // Handed to UIManager::OpenShop when the player accepts the shortfall dialog.
    int shopCategory;
};

namespace {

// The shop dialog is null, so this record must not be passed to OfferShop, which calls that
// pointer without a test. MineCoin turns to OfferCoinExchange instead.
constexpr CurrencyKind kCoin{"Coin", "coins", ResourceType::Coin, &GameManager::Coins,
                             &GameManager::onCoinAmountChanged, &DataManager::SetHelp2,
                             &DataManager::SetHelp2FromServer, &DataManager::ReadHelp2, nullptr, 0};
constexpr CurrencyKind kGem{"Gem", "gems", ResourceType::Gem, &GameManager::Gems,
                            &GameManager::onGemAmountChanged, &DataManager::SetHelp1,
                            &DataManager::SetHelp1FromServer, &DataManager::ReadHelp1,
                            &UIPopupManager::ShowIsMinGemsDialog, 1};
constexpr CurrencyKind kMoney{"Money", "money", ResourceType::Money, &GameManager::Money,
                              &GameManager::onMoneyAmountChanged, &DataManager::SetHelp3,
                              &DataManager::SetHelp3, &DataManager::ReadHelp3,
                              &UIPopupManager::ShowIsMinMoneyDialog, 3};

constexpr int kExchangeIconCount = 20;
constexpr float kExchangeIconStartOffset = 0.2f;
constexpr int kFrameRate = 61;
// In seconds: 0.02 makes 50 physics steps a second, independent of the target frame rate.
constexpr float kPhysicsStep = 0.02f;
constexpr int kTestUserStatus = 3;
constexpr int kFirstRunPassengers = 2;

/// Gems for an amount at a rate; a rate of 0 or less sells nothing, so nothing is affordable.
int GemsFor(int amount, int ratePerGem, std::string_view rateName) {
    if (ratePerGem <= 0) {
        engine::Log::Error(std::string(rateName) + " is not positive: no exchange");
        // MineGem compares this price with the gem balance, so the largest int makes the exchange
        // fall short instead of dividing by zero or giving coins away.
        return std::numeric_limits<int>::max();
    }
    // Divides as double so that the fraction survives, then rounds up: at 100 per gem, 100 coins
    // cost 1 gem and 101 cost 2.
    return static_cast<int>(std::ceil(static_cast<double>(amount) / ratePerGem));
}

void StoreBalance(const CurrencyKind& kind, int value) {
    (DataManager::Instance.operator->()->*kind.store)(value);
}

// A balance the server replaced is its own copy: the mark stays as the sync leaves it. A balance
// the reply keeps is the local one; it is stored only when it differs from the saved one (a grant
// not saved yet), and then as a local change that the next sync sends.
void StoreBalanceFromServer(const CurrencyKind& kind, int before, int value) {
    DataManager& save = *DataManager::Instance;
    // With 100 held before, a reply of 120 is stored as the server's. A reply of 100 is stored as
    // a local change if the save holds 90, and not stored at all if it holds 100.
    if (value != before)
        (save.*kind.storeFromServer)(value);
    else if ((save.*kind.stored)() != value)
        (save.*kind.store)(value);
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

void GameManager::Awake() {
    // A sign that is empty or only whitespace ends the setup here, before this object registers
    // itself or loads the wallet.
    if (StoreIdentity::StoreSign.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        engine::Log::Error("not set store sign");
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    // The first live root keeps the place; OnDestroy and OnApplicationPause act only for the
    // object that holds it.
    if (!Instance) Instance = this;
    _versionsSetingInServer = DataManager::LoadStringData(VERSION_SETTING_IN_KEY, false, "");
    LoadResources();
    LevelsDataManagers::Instance->InitializeDatas();
    if (AccountManager::Instance) AccountManager::Instance->InitialData();
    engine().SetTargetFrameRate(kFrameRate);
    engine::Time::SetFixedDeltaTime(kPhysicsStep);
    engine().SetVSync(false);
    engine().SetScreenNeverSleeps(true);
    const DataManager& save = *DataManager::Instance;
    // Read a second time after LoadResources, so the balances match the save as the level and
    // account setup above left it. Flips and AirTime are not read again.
    Coins = save.ReadHelp2();
    Gems = save.ReadHelp1();
    Money = save.ReadHelp3();
    ShowTestUserHint();
}

void GameManager::ShowTestUserHint() {
    // A flag that is already set wins, and the saved account is not read. Otherwise an account
    // with status 3 turns the flag on.
    if (IsTestUser) {
        AllertUI::SetHintTestUser("Test user build");
    } else if (DataManager::Instance->LoadUserAccount().status == kTestUserStatus) {
        IsTestUser = true;
        AllertUI::SetHintTestUser("Test user server");
    }
}

void GameManager::Start() {
    // Only the exact text "true" counts as banned; any other stored text does not.
    IsBan = DataManager::LoadStringData(DataManager::USER_BAN_STATUS_KEY, false, "") == "true";
    // More than a lookup: on a first run it also replaces selectedLevel and sets
    // selectedStoryLevel, so both are in place before the loader is given the scene name.
    const std::string firstScene = ChooseFirstScene();
    if (SceneLoader::Instance) SceneLoader::Instance->InitToLoadFirst(firstScene);
}

std::string GameManager::ChooseFirstScene() {
    // An index of -1 means that no mission level has saved data, which is what marks a first run.
    const bool hasMissionProgress =
        LevelsDataManagers::Instance->GetLastLevelHasDataIndex(LevelType::mission) != -1;
    if (hasMissionProgress) return "MainMenu";
    if (!selectedLevel) {
        engine::Log::Error("GameManager: no first mission level is set; starting in the menu");
        return "MainMenu";
    }
    // A first run starts straight in a taxi mission. The record is a taxi level's: the level
    // scene builds its overlay by the record's kind, and only a mission's overlay tells the
    // mission's story.
    auto first = std::make_shared<TaxiLevel>();
    // The fields are copied into a new record, so the level object that selectedLevel pointed to
    // is not altered. Fields not listed here keep the defaults of TaxiLevel.
    first->SceneName = selectedLevel->SceneName;
    first->levelID = selectedLevel->levelID;
    first->levelName = selectedLevel->levelName;
    first->levelType = LevelType::mission;
    first->missionType = MissionType::Savari;
    first->passengers = kFirstRunPassengers;
    selectedLevel = first;
    selectedStoryLevel = StoryBook::Of(engine()).GetStoryLevel(first->levelID);
    return first->SceneName;
}

void GameManager::OnDestroy() {
    // Destroying a second root must leave the registered one reachable.
    if (Instance.Get() == this) Instance.Reset();
}

void GameManager::OnApplicationPause(bool paused) {
    // Saves on the way into the background, not on the return, and only from the registered root,
    // whose values SaveItems writes.
    if (!paused || Instance.Get() != this) return;
    SaveItems();
}

// --- Grants ------------------------------------------------------------------------------------

void GameManager::Grant(const CurrencyKind& kind, int amount, std::string_view itemType,
                        std::string_view itemId) {
    // A grant changes the balance in memory and does not store it itself. It reaches the save with
    // the next SaveItems, or with the next successful Spend of the same currency, which stores the
    // whole balance.
    int& balance = this->*kind.balance;
    const int before = balance;
    balance += amount;
    if (MyGameAnalytics::instance)
        MyGameAnalytics::instance->NewResourceEvent(ResourceFlowType::Source, kind.analyticsName,
                                                    amount, itemType, itemId);
    if (PlayerHistoryLog::Instance)
        PlayerHistoryLog::Instance->CurrencyChange(kind.historyName, amount, false, before, balance,
                                                   itemType, itemId, "", "", "");
    (this->*kind.changed).Invoke(amount);
}

void GameManager::GrantKeepingHud(const CurrencyKind& kind, int amount, std::string_view itemType,
                                  std::string_view itemId) {
    // Read before Grant changes it: with 100 held and 50 granted, the balance becomes 150 while
    // the display is held at 100.
    const int before = this->*kind.balance;
    Grant(kind, amount, itemType, itemId);
    // A grant of 0 leaves nothing to collect, so the display is not put on hold.
    if (amount != 0 && UIManager::Instance)
        UIManager::Instance->HoldResourceDisplayAt(kind.resource, before);
}

void GameManager::AddCoin(int coinAmount, std::string_view itemType,
                          std::string_view SourceitemID) {
    Grant(kCoin, coinAmount, itemType, SourceitemID);
}
void GameManager::AddGem(int amountGem, std::string_view Source, std::string_view SourceitemID) {
    Grant(kGem, amountGem, Source, SourceitemID);
}
void GameManager::AddMoney(int moneyAmount, std::string_view itemType,
                           std::string_view SourceitemID) {
    Grant(kMoney, moneyAmount, itemType, SourceitemID);
}
void GameManager::AddCoinKeepingHudUntilCollect(int coinAmount, std::string_view itemType,
                                                std::string_view SourceitemID) {
    GrantKeepingHud(kCoin, coinAmount, itemType, SourceitemID);
}
void GameManager::AddGemKeepingHudUntilCollect(int amountGem, std::string_view Source,
                                               std::string_view SourceitemID) {
    GrantKeepingHud(kGem, amountGem, Source, SourceitemID);
}
void GameManager::AddMoneyKeepingHudUntilCollect(int moneyAmount, std::string_view itemType,
                                                 std::string_view SourceitemID) {
    GrantKeepingHud(kMoney, moneyAmount, itemType, SourceitemID);
}

// --- Spends ------------------------------------------------------------------------------------

bool GameManager::Spend(const CurrencyKind& kind, int amount, const std::function<void()>& success,
                        std::string_view sink, std::string_view itemId, bool reportPlayerHistory) {
    int& balance = this->*kind.balance;
    // A short balance changes and reports nothing, and the caller decides what to offer. An amount
    // equal to the balance passes and leaves 0.
    if (balance < amount) return false;
    const int before = balance;
    balance -= amount;
    if (MyGameAnalytics::instance)
        MyGameAnalytics::instance->NewResourceEvent(ResourceFlowType::Sink, kind.analyticsName,
                                                    amount, sink, itemId);
    if (reportPlayerHistory && PlayerHistoryLog::Instance)
        PlayerHistoryLog::Instance->CurrencyChange(kind.historyName, amount, true, before, balance,
                                                   sink, itemId, "", "", "");
    (this->*kind.changed).Invoke(-amount);
    // Runs after the deduction but before the store, so code in the callback already sees the
    // reduced balance.
    if (success) success();
    // Stores the balance as it is now, including what the listeners or the callback changed: 100
    // less 30, with 10 granted back by the callback, stores 80.
    StoreBalance(kind, this->*kind.balance);
    if (UIManager::Instance) UIManager::Instance->UpdateResource(kind.resource);
    return true;
}

bool GameManager::MineCoin(int coinAmount, const std::function<void()>& success,
                           const std::function<void()>& cancel, std::string_view Sink,
                           std::string_view SourceitemID, bool reportPlayerHistory) {
    if (Spend(kCoin, coinAmount, success, Sink, SourceitemID, reportPlayerHistory)) return true;
    // In a level scene there is no dialog to offer: nothing happens.
    if (UIPopupManager::Instance) OfferCoinExchange(coinAmount - Coins, cancel);
    // False even when the exchange dialog opened. The dialog only tops up the missing coins and is
    // not given the success callback, so the purchase has to be started again.
    return false;
}

void GameManager::OfferCoinExchange(int missingCoins, const std::function<void()>& cancel) {
    // Prices the shortfall, not the whole purchase: 500 coins wanted with 320 held means gems for
    // 180.
    const int gems = GetGemAmountPerCoins(missingCoins);
    Log("neededCoin : " + std::to_string(missingCoins));
    Log("needGemForNeedCoin : " + std::to_string(gems));
    engine::Ref<GameManager> self(this);
    // The action runs later, when this call has returned, so everything is captured by value and
    // the manager through a Ref that is tested before use.
    UIPopupManager::Instance->ShowIsMinCoinsDialog(gems, [self, missingCoins, gems, cancel] {
        // The dialog that owns this action may be destroyed while it runs (the gem dialog can
        // replace it): work on copies only.
        const engine::Ref<GameManager> game = self;
        const std::function<void()> onCancel = cancel;
        const int coins = missingCoins;
        const int price = gems;
        if (!game) return;
        // When gems are short too, MineGem offers the shop and runs the cancel action, and no
        // coins are added.
        if (!game->MineGem(price, nullptr, onCancel, "Change", "MineCoinMenu", true)) return;
        // The full balance counts at once, but the display stays at the old amount so that the
        // flying icons can appear to fill it.
        game->AddCoinKeepingHudUntilCollect(coins, "Change", "MineCoinMenu");
        if (UIPopupManager::Instance && UIManager::Instance)
            UIPopupManager::Instance->ShowCollectResource(
                ResourceType::Coin, kExchangeIconCount, menu_points::WorldToScreen({}),
                UIManager::Instance->GetActiveResourceViewrPos(ResourceType::Coin),
                kExchangeIconStartOffset);
    });
}

void GameManager::OfferShop(const CurrencyKind& kind, const std::function<void()>& cancel) {
    const bool shopEnabled = Shop::Instance && Shop::Instance->ShopIsEnable;
    if (UIPopupManager::Instance && shopEnabled) {
        // Copied to a plain int so that the callback, which runs later, does not depend on the
        // currency record.
        const int category = kind.shopCategory;
        (UIPopupManager::Instance.operator->()->*kind.shopDialog)([category] {
            if (UIManager::Instance) UIManager::Instance->OpenShop(category);
        });
    }
    // Runs at once whether or not a dialog was opened; it does not wait for the player to answer.
    if (cancel) cancel();
}

bool GameManager::MineGem(int gemAmount, const std::function<void()>& success,
                          const std::function<void()>& cancel, std::string_view Sink,
                          std::string_view SourceitemID, bool reportPlayerHistory) {
    if (Spend(kGem, gemAmount, success, Sink, SourceitemID, reportPlayerHistory)) return true;
    OfferShop(kGem, cancel);
    return false;
}

bool GameManager::MineMoney(int moneyAmount, const std::function<void()>& success,
                            const std::function<void()>& cancel, std::string_view Sink,
                            std::string_view SourceitemID) {
    // The history report is fixed to true: this overload gives its callers no way to turn it off.
    if (Spend(kMoney, moneyAmount, success, Sink, SourceitemID, true)) return true;
    OfferShop(kMoney, cancel);
    return false;
}

void GameManager::MineMoney(int user_money, bool reportPlayerHistory) {
    const int before = Money;
    // The argument is the new balance, not an amount to deduct: with 500 held, passing 450 leaves
    // 450. There is no check for enough money, and neither the changed event nor an analytics
    // event is sent.
    Money = user_money;
    if (reportPlayerHistory && PlayerHistoryLog::Instance)
        PlayerHistoryLog::Instance->BalanceDelta("money", before, Money, "Event", "ticket_buy");
    StoreBalance(kMoney, Money);
    if (UIManager::Instance) UIManager::Instance->UpdateResource(ResourceType::Money);
}

void GameManager::SetBalancesFromServer(int coins, int gems, int money, bool updateUi,
                                        std::string_view source, std::string_view reason) {
    // This array and the values below must keep the same order, since one index pairs a currency
    // with its new and old balance.
    const CurrencyKind* kinds[] = {&kCoin, &kGem, &kMoney};
    const int values[] = {coins, gems, money};
    int before[3] = {};
    // Goes through all three before any balance is replaced, so the old values are kept for the
    // store decision and for the display hold at the end.
    for (int i = 0; i < 3; ++i) {
        before[i] = this->*kinds[i]->balance;
        if (PlayerHistoryLog::Instance)
            PlayerHistoryLog::Instance->BalanceDelta(kinds[i]->historyName, before[i], values[i],
                                                     source, reason);
    }
    for (int i = 0; i < 3; ++i) {
        this->*kinds[i]->balance = values[i];
        // Needs the old balance to tell a value the server replaced from one it left alone.
        StoreBalanceFromServer(*kinds[i], before[i], values[i]);
    }
    if (!UIManager::Instance) return;
    if (updateUi) {
        UIManager::Instance->UpdateResources();
        return;
    }
    // The new balances already count, but each changed currency keeps showing its old amount: if
    // coins go from 100 to 150 and gems stay, only the coin display is held, at 100.
    for (int i = 0; i < 3; ++i)
        if (before[i] != values[i])
            UIManager::Instance->HoldResourceDisplayAt(kinds[i]->resource, before[i]);
}

int GameManager::GetGemAmountPerCoins(int coins) const {
    return GemsFor(coins, numberOfCoinPer1Gem, "numberOfCoinPer1Gem");
}

int GameManager::GetGemAmountPerMoney(int money) const {
    return GemsFor(money, numberOfMoneyPer1Gem, "numberOfMoneyPer1Gem");
}

// --- Storage -----------------------------------------------------------------------------------

void GameManager::SaveItems() {
    // Saves the registered root, whichever object made the call; without one nothing is written.
    if (!Instance) return;
    const GameManager& root = *Instance;
    DataManager& save = *DataManager::Instance;
    // The numbers do not follow the wallet's order: Help2 is coins, Help1 gems and Help3 money.
    // LoadResources, Awake and the currency records use the same pairing, and a change in one
    // place would mix up the balances.
    save.SetHelp2(root.Coins);
    save.SetHelp1(root.Gems);
    save.SetHelp3(root.Money);
    save.SaveFlips(root.Flips);
    save.SaveAirTime(root.AirTime);
    if (ConsumablesManager::Instance) ConsumablesManager::Instance->SaveDatas();
}

void GameManager::LoadResources() {
    const DataManager& save = *DataManager::Instance;
    Coins = save.ReadHelp2();
    Gems = save.ReadHelp1();
    Money = save.ReadHelp3();
    Flips = save.LoadFlips();
    AirTime = save.loadAirTime();
}

void GameManager::Log(std::string_view msg) const {
    // Gates both outputs, so with canLog off the message reaches neither the engine log nor the
    // in-game panel.
    if (!canLog) return;
    engine::Log::Info(msg);
    DebugCanvas::AddTxt(msg);
}
