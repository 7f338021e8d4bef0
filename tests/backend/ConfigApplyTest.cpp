// Applying a sync reply's configuration: the A/B echo check, the fixed order of the pieces, a
// bad entry that stops nothing else, and escaped Persian text kept intact.
#include <gmock/gmock.h>

#include "ads/infrastructure/AdEventReporter.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "backend/AbTestManagment.h"
#include "backend/AdminGrantSystem.h"
#include "backend/PlayerHistoryLog.h"
#include "backend/RemoteAssetManager.h"
#include "core/TimeManager.h"
#include "events/RealRewardManager.h"
#include "events/RewardManager.h"
#include "garage/Shop.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using backend_tests::BackendTest;
using backend_tests::kNow;
using backend_tests::SuccessReply;
using backend_tests::TokenExpiringAt;
using DataSaving::DataManager;
using test_support::JsonReply;
using ::testing::ElementsAre;
using Calls = std::vector<std::string>;

// The hooks below stand in for the real receivers of a sync reply. Each overrides the methods that
// applying a reply calls and adds a short label to one list shared by the fixture, without calling
// the base version. The list therefore shows the order of the pieces across classes, while the
// real effects of these receivers are absent from the tests.
struct ShopHook : Shop {
    explicit ShopHook(Calls& c) : calls(c) {}
    void RefreshShopItemsFromSavedConfigs() override { calls.push_back("shop catalogue"); }
    void CheckForEnablingShop() override { calls.push_back("shop enabling"); }
    Calls& calls;
};
struct GrantsHook : AdminGrantSystem {
    explicit GrantsHook(Calls& c) : calls(c) {}
    void SerializeResponseServerData(const nlohmann::ordered_json&) override {
        calls.push_back("admin grants");
    }
    Calls& calls;
};
// Reading the rewards and showing the pending ones get separate labels, so the list proves that
// they are read before they are shown.
struct RewardsHook : RewardManager {
    explicit RewardsHook(Calls& c) : calls(c) {}
    void DeserializeVirtualRewardItems(const nlohmann::ordered_json&) override {
        calls.push_back("event rewards");
    }
    void TryShowPendingVirtualRewardsAfterSync() override { calls.push_back("show rewards"); }
    Calls& calls;
};
struct PrizesHook : RealRewardManager {
    explicit PrizesHook(Calls& c) : calls(c) {}
    void Deserialize(const nlohmann::ordered_json&) override { calls.push_back("real prizes"); }
    Calls& calls;
};
// Merging and placing the assets come one after the other, but the clean-up has a label of its own
// because it runs much later, after the money has been set.
struct AssetsHook : RemoteAssetManager {
    explicit AssetsHook(Calls& c) : calls(c) {}
    void MergeManifest(const nlohmann::ordered_json&) override { calls.push_back("assets"); }
    void ApplyAssetPlacementsFromResponse(const nlohmann::ordered_json&) override {
        calls.push_back("placements");
    }
    void GarbageCollectAfterSuccessfulConfigSync(const nlohmann::ordered_json&) override {
        calls.push_back("asset clean-up");
    }
    Calls& calls;
};
// This one is an engine module and not a component, so it takes the engine and is added with
// AddModule.
struct AdEventsHook : Ads::Infrastructure::AdEventReporter {
    AdEventsHook(engine::Engine& engine, Calls& c) : AdEventReporter(engine), calls(c) {}
    void Flush() override { calls.push_back("ad events flush"); }
    Calls& calls;
};
struct HistoryHook : PlayerHistoryLog {
    explicit HistoryHook(Calls& c) : calls(c) {}
    void BalanceDelta(std::string_view currency, int before, int after, std::string_view,
                      std::string_view) override {
        // A balance that stays the same leaves no label. A change from 300 to 500 gives "money
        // money 300->500", where the first word is fixed and the second is the currency's name.
        if (before != after)
            calls.push_back("money " + std::string(currency) + " " + std::to_string(before) + "->" +
                            std::to_string(after));
    }
    void Flush() override { calls.push_back("history flush"); }
    Calls& calls;
};

// BootWithHooks boots the usual objects and then points the shared instances at the hooks; Sync
// scripts one reply, sends the request and waits for its callback. What was applied is read
// afterwards from the label list, the save layer and the account.
class ConfigApplyTest : public BackendTest {
protected:
    AccountManager& BootWithHooks() {
        AccountManager& account = Boot();
        // With an id and a token good for another hour, Send posts "sync_data", the action that
        // Sync scripts.
        account.userAccount.userID = 77;
        account.userAccount.jwt = TokenExpiringAt(kNow + 3600);
        auto& hooks = engine().CreateObject("Hooks");
        // The instances are set by hand, after Boot, so that they lead to the hooks. Boot has
        // already added a real grant system and a real history log, which would otherwise receive
        // the calls.
        Shop::Instance = &hooks.AddComponent<ShopHook>(calls);
        AdminGrantSystem::instance = &hooks.AddComponent<GrantsHook>(calls);
        RewardManager::Instance = &hooks.AddComponent<RewardsHook>(calls);
        RealRewardManager::Instance = &hooks.AddComponent<PrizesHook>(calls);
        RemoteAssetManager::_instance = &hooks.AddComponent<AssetsHook>(calls);
        engine().AddModule(std::make_unique<AdEventsHook>(engine(), calls));
        // The ad policy is watched through its change event, not through a hook. Its label carries
        // the policy's server time, which also proves that the reply's time reached it. The
        // subscription is kept in a member to last for the test.
        adPolicy_ = Ads::Infrastructure::DefaultAdConfigStore::Instance().ConfigChanged.Subscribe(
            [this](const Ads::Domain::AdPlatformConfig& policy) {
                calls.push_back("ad policy at " + std::to_string(policy.ServerTimeUnix));
            });
        PlayerHistoryLog::Instance = &hooks.AddComponent<HistoryHook>(calls);
        // The real time manager is needed here, since a test reads the server time it was given.
        hooks.AddComponent<TimeManager>();
        return account;
    }
    void Sync(const nlohmann::ordered_json& reply) {
        // The reply must be scripted before the request leaves. WaitFor accepts a failure callback
        // as well, so callers have to check what was applied.
        fake_.Script("sync_data", {JsonReply(reply)});
        WaitFor(Send());
    }
    Calls calls;
    engine::Subscription adPolicy_;
};

// Builds one entry per known name, with empty item lists for the tables. Data comes in the forms
// the client must take: JSON inside a string, a plain number such as 6, and a number as text such
// as "45".
nlohmann::ordered_json OtherConfigs() {
    const std::string empty = R"({"Items":[]})";
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const char* name :
         {"car_amounts", "wheel_rings_basic_amounts", "car_values", "car_open_switchs",
          "mission_rewards_and_rents", "adventure_coin_boxes", "wof_items", "car_colors",
          "consumable_items", "adventure_distance_need_open", "drivers_amount"})
        entries.push_back({{"name", name}, {"data", empty}});
    entries.push_back({{"name", "adventure_open_switch"}, {"data", 6}});
    // The bad entry stands in the middle on purpose: the three after it must still be stored for
    // the test to pass.
    entries.push_back({{"name", "time_of_cool_down_wof"}, {"data", "not a number"}});
    entries.push_back({{"name", "time_of_cool_down_ad_item_shop"}, {"data", "45"}});
    entries.push_back({{"name", "event_open_switch_v2"}, {"data", 30}});
    entries.push_back({{"name", "gem_amount_for_rename"}, {"data", 25}});
    return entries;
}

TEST_F(ConfigApplyTest, PiecesAreAppliedInTheirFixedOrderAndABadEntryStopsNothingElse) {
    BootWithHooks();
    // The starting balance makes the reply's 500 a real change, so that the history hook records
    // it.
    root().Money = 300;
    auto reply = SuccessReply();
    reply["user"] = {{"name", "رضا"}, {"plate_code", "12ب345"}};
    reply["apk_vesions"] = {{"m", {{"min", "0.0.1"}}}};
    // The first entry is the catalogue and the second the enabling rules, each as JSON text inside
    // a string, so they are parsed a second time after the reply itself.
    reply["shop_configs"] = {
        {{"data", R"({"Items":[{"productID":"coins_1"}]})"}},
        {{"data", R"({"Items":[{"v":"1.2.3","s":"myket","enable":1,"priority_enabling":"x"},)"
                  R"({"v":"9.9.9","s":"m","enable":0,"priority_enabling":"y"}]})"}}};
    reply["other_configs"] = OtherConfigs();
    reply["admin_grant_items"] = nlohmann::ordered_json::array();
    reply["reward_items"] = nlohmann::ordered_json::array();
    reply["real_reward_items"] = nlohmann::ordered_json::array();
    reply["visible_events"] = {{{"id", 3}, {"title", "جام"}}};
    reply["assets"] = nlohmann::ordered_json::array();
    reply["ad_configs"] = {{"version", "7"},
                           {"providers", {{"tapsell", {{"enabled", true}}}}},
                           {"placements", {{"rewarded_default", nlohmann::ordered_json::object()}}}};
    reply["user_money"] = 500;
    reply["user_account_status"] = "active";
    Sync(reply);

    // The match is exact: an extra, missing or moved label fails it. The history is flushed twice,
    // and the money change falls between the two, so the second flush comes after that entry was
    // made.
    EXPECT_THAT(calls, ElementsAre("shop catalogue", "shop enabling", "admin grants",
                                   "event rewards", "show rewards", "real prizes", "assets",
                                   "placements", "ad policy at " + std::to_string(kNow),
                                   "ad events flush", "history flush", "money money 300->500",
                                   "asset clean-up", "history flush"));
    EXPECT_EQ(account_->userAccount.name, "رضا");
    EXPECT_EQ(DataManager::LoadStringData(GameManager::VERSION_SETTING_IN_KEY, false, ""),
              R"({"m":{"min":"0.0.1"}})");
    // Of the two rules sent, the one kept is the later, with "m" and enable 0.
    EXPECT_EQ(save().GetSavedShopEnableSystem()->s, "m");
    // The failure is logged under the entry's own name and nothing is stored for it, so the config
    // counts as absent and not as zero.
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[time_of_cool_down_wof] failed:"));
    EXPECT_FALSE(save().ChechHasTimeOfCoolDownWOFConfig());
    EXPECT_EQ(save().GetAdventureOpenSwitchConfig(), 6);
    EXPECT_EQ(save().GetTimeOfCoolShopAdItemConfig(), 45);
    EXPECT_EQ(save().GetEventOpenSwitchNeedConfig(), 30) << "found by a name that holds the key";
    EXPECT_EQ(save().GetGemAmountForRenameConfig(), 25);
    // The event is kept as the text of its own object, without the brackets of a list.
    EXPECT_EQ(account_->LastVisibleEventsJson, R"({"id":3,"title":"جام"})");
    EXPECT_EQ(TimeManager::Instance->serverTime, kNow);
    EXPECT_EQ(root().Money, 500);
    // Reads the status back from the save layer, which proves that it was stored and not just set
    // in memory.
    EXPECT_EQ(save().LoadUserAccount().status, UserAccount::active);
}

TEST_F(ConfigApplyTest, EscapedPersianTextInTheShopCatalogueIsStoredIntact) {
    BootWithHooks();
    // Quotes, a line break and a backslash each need escaping, and they are escaped twice: once
    // when the catalogue becomes a string and again when that string goes into the reply.
    const std::string product = "سکه \"ویژه\"\nدو\\خط";
    const nlohmann::ordered_json catalogue = {{"Items", {{{"productID", product}, {"price", 5}}}}};
    auto reply = SuccessReply();
    reply["shop_configs"] = {{{"data", catalogue.dump()}}};
    test_support::ScriptedReply escaped;
    escaped.body = reply.dump(-1, ' ', true);
    fake_.Script("sync_data", {escaped});
    // Checks the test's own input: without an escaped first letter, the case would prove nothing
    // about decoding.
    ASSERT_NE(reply.dump(-1, ' ', true).find("\\u0633"), std::string::npos);
    WaitFor(Send());
    const auto items = save().LoadShopItemsData();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].productID, product);
    EXPECT_EQ(items[0].price, 5);
}

TEST_F(ConfigApplyTest, TheEchoCheckAppliesOnlyRepliesOfThisSessionsGroup) {
    enum class Ab { None, NotInExperiment, Assigned };
    struct Case {
        const char* name;
        Ab manager;
        bool fieldSent;
        const char* groupSent;
        nlohmann::ordered_json echo;
        bool applied;
    };
    // With no manager and no field sent, the reply is applied. Once the field was sent, the reply
    // must say it is resolved and echo the same group as a string: "exp_a" sent and "exp_b" echoed
    // is refused. A missing or null echo does not equal the empty group, though an empty string
    // does. A request sent without the field is stale when a manager has a group by the time the
    // reply is read.
    const std::vector<Case> cases = {
        {"no manager, no field", Ab::None, false, "", nlohmann::ordered_json::object(), true},
        {"resolved manager, no field: stale", Ab::Assigned, false, "", {}, false},
        {"matching echo",
         Ab::Assigned,
         true,
         "exp_a",
         {{"ab_test_group_resolved", true}, {"applied_ab_test_group", "exp_a"}},
         true},
        {"other group echoed",
         Ab::Assigned,
         true,
         "exp_a",
         {{"ab_test_group_resolved", true}, {"applied_ab_test_group", "exp_b"}},
         false},
        {"empty group sent, none echoed",
         Ab::NotInExperiment,
         true,
         "",
         {{"ab_test_group_resolved", true}},
         false},
        {"empty group sent, null echoed",
         Ab::NotInExperiment,
         true,
         "",
         {{"ab_test_group_resolved", true}, {"applied_ab_test_group", nullptr}},
         false},
        {"empty group echoed",
         Ab::NotInExperiment,
         true,
         "",
         {{"ab_test_group_resolved", true}, {"applied_ab_test_group", ""}},
         true},
        {"not resolved",
         Ab::Assigned,
         true,
         "exp_a",
         {{"ab_test_group_resolved", false}, {"applied_ab_test_group", "exp_a"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AccountManager& account = Boot();
        if (c.manager != Ab::None) {
            auto& analytics = static_cast<engine::platform::RecordingGameAnalytics&>(
                engine::platform::Services::GameAnalytics());
            // The answer is given before the manager is prepared, so the group is settled at once
            // and no frames are run. Variant "a" makes "exp_a" and an empty one means no
            // experiment.
            analytics.Configure({}, "exp", c.manager == Ab::Assigned ? "a" : "");
            analytics.Initialize();
            engine()
                .CreateObject("AB")
                .AddComponent<AB_TestSystem::AbTestManagment>()
                .PrepareConfigReady(nullptr);
        }
        // The status starts as guest and the reply says disable, so a change proves that the
        // configuration was really applied. The return value alone would not show a reply that was
        // refused but still partly used.
        account.userAccount.status = UserAccount::guest;
        auto reply = c.echo;
        reply["status"] = true;
        reply["user_account_status"] = "disable";
        EXPECT_EQ(
            account.TryApplyPublicConfigsFromAbResponse(reply, c.fieldSent, c.groupSent, true),
            c.applied);
        EXPECT_EQ(account.userAccount.status == UserAccount::disable, c.applied);
    }
}

}  // namespace
