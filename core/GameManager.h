// The persistent root object: the wallet, the flip and air-time counters, the experience of this
// launch, the selections that carry a level run from the menus into the level scene and the moves
// between the main menu and a level.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driving/level/LevelRecords.h"
#include "driving/level/StoryLevel.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "garage/CarData.h"

/// A currency's change notification; the argument is the signed change.
using OnRecourseChangeValue = engine::Event<int>;

struct CurrencyKind;

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;

    /// Plain storage key of the version configuration text.
    static constexpr std::string_view VERSION_SETTING_IN_KEY = "4l4tewr$5ydVOWAT";
    /// Plain storage key of the flag that the rating popup was shown.
    static constexpr std::string_view IS_RATING_POPUP_SHOWED = "8fdg$7f&j7@df4f7";

    bool canLog = false;
    /// Test user: set in the boot scene, or at wake when the stored account's status is 3.
    bool IsTestUser = false;
    /// The player is banned (read from storage on the first frame).
    bool IsBan = false;
    /// The level being entered or left is a timed-event level.
    bool isEventLevel = false;
    /// Kind of the event ticket of the run in progress (1 or 2).
    int activeTicket = 0;

    OnRecourseChangeValue onCoinAmountChanged;
    OnRecourseChangeValue onGemAmountChanged;
    OnRecourseChangeValue onMoneyAmountChanged;

    /// Coins that one gem buys in the coin-shortfall exchange.
    int numberOfCoinPer1Gem = 25;
    /// Money that one gem is worth.
    int numberOfMoneyPer1Gem = 100;

    /// The level to play; set in the boot scene to the first mission level.
    std::shared_ptr<Level> selectedLevel;
    engine::Template selectedCarTemplate;
    /// Value copy of the record of the car to drive.
    CarData selectedCarData;
    engine::Template selectedDriverTemplate;
    /// The level's story; empty for adventure levels.
    StoryLevel selectedStoryLevel;

    /// Experience earned since the application started; never stored.
    int XP = 0;
    int Coins = 17;
    int Gems = 100;
    int Money = 12;
    int Flips = 0;
    /// Total air time in seconds.
    float AirTime = 0.0f;

    /// The version configuration JSON of the start-up checks.
    std::string _versionsSetingInServer;
    /// Start-up checks still to pass; onResponseOK runs once when it reaches 0.
    int countOfCheckHelthForOkResponse = 0;
    std::function<void()> onResponseOK;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- Grants: the balance is stored with the next SaveItems or spend of the currency. ---
    void AddCoin(int coinAmount, std::string_view itemType, std::string_view SourceitemID);
    void AddGem(int amountGem, std::string_view Source, std::string_view SourceitemID);
    void AddMoney(int moneyAmount, std::string_view itemType, std::string_view SourceitemID);
    /// A grant that holds the menu's counter at the old balance until a collect animation.
    void AddCoinKeepingHudUntilCollect(int coinAmount, std::string_view itemType,
                                       std::string_view SourceitemID);
    void AddGemKeepingHudUntilCollect(int amountGem, std::string_view Source,
                                      std::string_view SourceitemID);
    void AddMoneyKeepingHudUntilCollect(int moneyAmount, std::string_view itemType,
                                        std::string_view SourceitemID);

    // --- Spends: true when paid; a shortfall offers the gem exchange (coins) or the shop. ---
    bool MineCoin(int coinAmount, const std::function<void()>& success,
                  const std::function<void()>& cancel, std::string_view Sink,
                  std::string_view SourceitemID, bool reportPlayerHistory = true);
    bool MineGem(int gemAmount, const std::function<void()>& success,
                 const std::function<void()>& cancel, std::string_view Sink,
                 std::string_view SourceitemID, bool reportPlayerHistory = true);
    bool MineMoney(int moneyAmount, const std::function<void()>& success,
                   const std::function<void()>& cancel, std::string_view Sink,
                   std::string_view SourceitemID);
    /// Sets the money to the server's balance after a ticket purchase.
    void MineMoney(int user_money, bool reportPlayerHistory);
    /// Replaces the three balances with the server's and stores them.
    void SetBalancesFromServer(int coins, int gems, int money, bool updateUi,
                               std::string_view source, std::string_view reason);

    /// For test scenes started without the boot scene: a root object that never wakes (it
    /// reads no store and starts no service), registered as Instance, with an adventure level
    /// selected that has the double reward on.
    static GameManager& CreateInstanceTest();

    /// Gems that buy the coins (rounded up); INT_MAX, a price no wallet meets, when no
    /// exchange rate is set.
    int GetGemAmountPerCoins(int coins) const;
    /// Gems worth the money (rounded up); INT_MAX when no exchange rate is set.
    int GetGemAmountPerMoney(int money) const;

    void AddXP(int xp) { XP += xp; }
    void AddFlip() { ++Flips; }
    void AddAirTime(float seconds) { AirTime += seconds; }

    /// Stores the balances, flips, air time and the consumable stock.
    void SaveItems();
    /// Reads the balances, flips and air time from the save layer.
    void LoadResources();
    /// Writes to the engine log and the in-game log when canLog is set.
    void Log(std::string_view msg) const;

    // --- Scene moves, through the scene loader ---
    /// Resolves the level, car, driver and story of the run the menus chose and loads the level.
    void GoToLevel(bool isEvent);
    /// Loads the current level again, without the doubled coins of its start.
    void RestartLevel();
    /// Back to the main menu; with `isEvent` the menu opens the event leaderboard.
    void GoToHomeMenu(bool isEvent);

    // --- Start-up checks and store pages ---
    /// Keeps the server's version config for this boot's checks and stores it plain.
    void setGameVersionSetting(std::string_view gameVersionJson);
    /// Runs the ban, region and version checks; onRecponceOK runs once all have passed. A
    /// banned player or a forced update stops the boot with the game frozen.
    void CheckGameHealth(std::function<void()> onRecponceOK);
    /// Passes one check; the completion action runs when none is left.
    void callResponseOK();
    /// The store's web page of this application; empty when no page prefix is set.
    std::string GetUpdatePageUrl() const;
    /// Opens the update page in the browser.
    void OpenUpdatePage() const;
    /// Opens the store's comment page for this application in the browser.
    void GoRateToStore() const;

private:
    void Grant(const CurrencyKind& kind, int amount, std::string_view itemType,
               std::string_view itemId);
    void GrantKeepingHud(const CurrencyKind& kind, int amount, std::string_view itemType,
                         std::string_view itemId);
    bool Spend(const CurrencyKind& kind, int amount, const std::function<void()>& success,
               std::string_view sink, std::string_view itemId, bool reportPlayerHistory);
    void OfferCoinExchange(int missingCoins, const std::function<void()>& cancel);
    void OfferShop(const CurrencyKind& kind, const std::function<void()>& cancel);
    void ShowTestUserHint();
    std::string ChooseFirstScene();
    void CheckRegion();
    void CheckVersion();
    void ShowUpdateDialog(bool forced);
    /// An action that passes one check the first time any copy of it runs.
    std::function<void()> PassCheckOnce();
};
