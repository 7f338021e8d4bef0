// The rewarded-ad flow of the orchestrator, driven by scripted providers on the virtual clock:
// the fallback walk, the held ad and its placements, each close outcome with its events and
// analytics, the settle rules, the time-outs and the campaign reward of a watched house ad.
#include <gmock/gmock.h>

#include <deque>

#include "ads/application/AdOrchestrator.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "ads/infrastructure/SyncAdConfigParser.h"
#include "engine/core/Settings.h"
#include "engine/platform/Services.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace Ads::Domain;
using Ads::Application::AdOrchestrator;
using Ads::Infrastructure::DefaultAdConfigStore;
using Ads::Infrastructure::SyncAdConfigParser;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

/// A rewarded provider that answers only when the test says so.
class ScriptedRewardedProvider final : public IRewardedAdProvider {
public:
    // Drives the orchestrator through rewarded loads and shows without a real ad network. The
    // scripted providers store the callbacks they are given, and a test answers them by hand, so
    // it can look at the state between two steps or answer late. The fixture registers three such
    // providers and serves as event reporter and reward granter, turning what it receives into
    // short strings. Most tests follow one path: request a placement, fill or fail the oldest
    // load, show the held ad, play its callbacks, then compare outcomes, events and the next
    // request.
    explicit ScriptedRewardedProvider(AdProviderId id) : id_(id) {}
    AdProviderId Id() const override { return id_; }

    struct Load {
        AdDecisionPtr decision;
        LoadedCallback onLoaded;
        FailedCallback onFailed;
    };
    // Only stores the load and never answers inside the call, so the orchestrator has returned
    // from its request before any result arrives.
    void Request(const AdDecisionPtr& decision, LoadedCallback onLoaded, FailedCallback onFailed) override {
        loads.push_back({decision, std::move(onLoaded), std::move(onFailed)});
    }
    void Show(const std::string& requestId, ShowCallbacks callbacks) override {
        shownIds.push_back(requestId);
        shows.push_back(std::move(callbacks));
    }
    /// Answers the oldest open load.
    void Fill() { Take().onLoaded("fill-" + std::to_string(++fills_)); }
    void Fail() { Take().onFailed("no ad"); }
    // The load leaves the queue before its callback runs, because a failure can make the
    // orchestrator send a new request at once. The queue must not be empty; tests assert its size
    // where that is in doubt.
    Load Take() {
        Load load = std::move(loads.front());
        loads.pop_front();
        return load;
    }

    std::deque<Load> loads;
    std::vector<ShowCallbacks> shows;
    std::vector<std::string> shownIds;

private:
    AdProviderId id_;
    int fills_ = 0;
};

class AdOrchestratorTest : public test_support::HeadlessEngineTest, public IAdEventReporter, public IAdRewardGranter {
protected:
    AdOrchestratorTest() {
        auto analytics = std::make_unique<engine::platform::RecordingGameAnalytics>();
        analytics->Initialize();
        // The services take over the recorder on the next line, so the test keeps a plain pointer
        // for reading. It must not be used after the destructor has reset the services.
        analytics_ = analytics.get();
        engine::platform::Services::SetGameAnalytics(std::move(analytics));
        SetOnline(true);
        MakeOrchestrator();
    }
    ~AdOrchestratorTest() override { engine::platform::Services::ResetToDefaults(); }

    void MakeOrchestrator() {
        // The fixture is the granter but is not owned by this pointer, so the deleter does
        // nothing; a normal one would delete the running test.
        ads = std::make_unique<AdOrchestrator>(&store, this, std::shared_ptr<IAdRewardGranter>(this, [](auto*) {}), 3);
        ads->Registry().RegisterRewarded(tapsell);
        ads->Registry().RegisterRewarded(adivery);
        ads->Registry().RegisterRewarded(direct);
        ads->Initialize({});
    }
    static void SetOnline(bool online) {
        engine::platform::Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(online));
    }
    void ApplyPolicy(const char* text) {
        ads->ApplyConfig(SyncAdConfigParser::Parse(Json::parse(text), Json(), Json(), 0));
    }
    void Report(const AdEventRecord& record) override {
        // An event becomes its type, provider and placement, as in "request tapsell
        // rewarded_default", so a whole flow can be compared as a list of strings.
        events.push_back(std::string(AdEventTypeWire::ToWire(record.Type())) + " " +
                         std::string(AdProviderIdParser::ToWire(record.ProviderId())) + " " + record.PlacementId());
    }
    void Grant(const AdRewardPayload& payload, std::string_view, std::string_view item) override {
        grants.push_back(std::to_string(payload.Gems) + " gems for " + std::string(item));
    }
    /// The analytics ad actions sent, as "action placement".
    std::vector<std::string> AnalyticsActions() const {
        std::vector<std::string> out;
        // Records of other kinds, or without an event field, are passed over. The placement here
        // is the analytics name, such as ShopCoins, while the ad events carry the placement id,
        // such as rewarded_shop.
        for (const auto& r : analytics_->records())
            if (r.value("event", "") == "ad") out.push_back(r["action"].get<std::string>() + " " + r["placement"].get<std::string>());
        return out;
    }
    /// Shows the held ad for the shop, recording which callback ran.
    void ShowForShop() {
        // Each of the three callbacks adds its own word, so a test sees both which one ran and
        // whether more than one did.
        ads->ShowRewarded("rewarded_shop", "ShopCoins", [this] { outcomes.push_back("watched"); },
                          [this] { outcomes.push_back("skipped"); }, [this] { outcomes.push_back("problem"); });
    }
    /// A held Tapsell ad: requested, filled, with the events so far forgotten.
    void HoldTapsellAd() {
        // Expects tapsell to be first in the chain and to have no older load open, since Fill
        // answers the oldest one.
        ads->RequestRewarded("rewarded_default");
        tapsell->Fill();
        events.clear();
    }

    DefaultAdConfigStore store;
    std::shared_ptr<ScriptedRewardedProvider> tapsell = std::make_shared<ScriptedRewardedProvider>(AdProviderId::Tapsell);
    std::shared_ptr<ScriptedRewardedProvider> adivery = std::make_shared<ScriptedRewardedProvider>(AdProviderId::Adivery);
    std::shared_ptr<ScriptedRewardedProvider> direct = std::make_shared<ScriptedRewardedProvider>(AdProviderId::Direct);
    std::unique_ptr<AdOrchestrator> ads;
    engine::platform::RecordingGameAnalytics* analytics_ = nullptr;
    std::vector<std::string> events, grants, outcomes;
};

TEST_F(AdOrchestratorTest, TheDefaultWarmUpAsksTapsellThenAdiveryAndSettlesEmptyOnce) {
    int settled = 0;
    // An empty placement stands for the default one, as the decision checked below shows.
    ads->RequestRewarded("", [&] { ++settled; });
    ASSERT_EQ(tapsell->loads.size(), 1u);
    EXPECT_EQ(tapsell->loads[0].decision->PlacementId, "rewarded_default");
    tapsell->Fail();
    ASSERT_EQ(adivery->loads.size(), 1u);
    // One provider's failure is not yet an answer for the waiter; it hears back only when the last
    // provider in the chain has failed too.
    EXPECT_EQ(settled, 0);
    adivery->Fail();
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_THAT(events, ElementsAre("request tapsell rewarded_default", "no_fill tapsell rewarded_default",
                                    "request adivery rewarded_default", "no_fill adivery rewarded_default",
                                    "no_fill tapsell rewarded_default"))
        << "the walk ends with the no-decision no-fill";
    // Analytics counts one request per provider asked, so the closing no-fill, which belongs to no
    // request of its own, adds nothing here.
    EXPECT_THAT(AnalyticsActions(), ElementsAre("Request rewarded_default", "Request rewarded_default"));
}

TEST_F(AdOrchestratorTest, AHeldDefaultAdServesThePlacementsThePolicyDoesNotName) {
    HoldTapsellAd();
    // Before any policy is applied, an ad loaded for the default placement may serve every other
    // placement.
    EXPECT_TRUE(ads->IsRewardedReadyFor("rewarded_shop"));
    EXPECT_TRUE(ads->IsRewardedReadyFor(""));

    // The policy treats the placements in three ways: the shop has a strategy of its own, the
    // wheel is switched off, and the upgrade placement is not mentioned, so it still falls back to
    // the default.
    const char* naming = R"({"version": 2, "providers": {"tapsell": {}},
        "placements": {"rewarded_default": {"strategy": {"entries": [{"provider": "tapsell"}]}},
                       "rewarded_shop": {"strategy": {"entries": [{"provider": "tapsell"}]}},
                       "rewarded_wheel": {"enabled": false}}})";
    ApplyPolicy(naming);
    // Applying a policy does not by itself throw away the held ad, as long as the ad's own
    // placement stays enabled.
    EXPECT_TRUE(ads->IsRewardedReady());
    EXPECT_FALSE(ads->IsRewardedReadyFor("rewarded_shop")) << "named on its own";
    EXPECT_FALSE(ads->IsRewardedReadyFor("rewarded_wheel")) << "hidden";
    EXPECT_TRUE(ads->IsRewardedReadyFor("rewarded_upgrade"));

    ApplyPolicy(R"({"version": 2, "providers": {"tapsell": {}}, "placements": {"rewarded_default": {"enabled": false}}})");
    EXPECT_FALSE(ads->IsRewardedReady()) << "a policy that hides the held ad's placement drops it";
}

TEST_F(AdOrchestratorTest, EachCloseReportsOneOutcomeItsEventsAndRequestsAgainForTheAskedPlacement) {
    using S = RewardedCompletionState;
    struct Case {
        const char* name;
        // Each case plays its provider callbacks straight into the stored show, including orders a
        // provider should not produce, such as two closes or a close after a failed show.
        std::function<void(IRewardedAdProvider::ShowCallbacks&)> play;
        bool online;
        const char* outcome;
        std::vector<std::string> events;
        std::vector<std::string> analytics;
    };
    // A rewarded close without an earlier reward callback still pays, and a second close adds
    // nothing. A skip counts as a skip only online; offline the same close is a failed show.
    // Failed and unknown closes send no ad event, just an Undefined analytics action.
    const std::vector<Case> cases = {
        {"reward then close", [](auto& s) { s.onImpression(); s.onRewarded(); s.onClosed(S::Rewarded); s.onClosed(S::Rewarded); },
         true, "watched", {"impression tapsell rewarded_shop", "reward tapsell rewarded_shop"},
         {"Show ShopCoins", "RewardReceived ShopCoins"}},
        {"close only", [](auto& s) { s.onImpression(); s.onClick(); s.onClosed(S::Rewarded); }, true, "watched",
         {"impression tapsell rewarded_shop", "click tapsell rewarded_shop", "reward tapsell rewarded_shop"},
         {"Show ShopCoins", "Clicked ShopCoins", "RewardReceived ShopCoins"}},
        {"skip online", [](auto& s) { s.onImpression(); s.onClosed(S::Skipped); }, true, "skipped",
         {"impression tapsell rewarded_shop", "skip tapsell rewarded_shop"}, {"Show ShopCoins"}},
        {"skip offline", [](auto& s) { s.onImpression(); s.onClosed(S::Skipped); }, false, "problem",
         {"impression tapsell rewarded_shop", "show_fail tapsell rewarded_shop"}, {"Show ShopCoins", "FailedShow ShopCoins"}},
        {"failed", [](auto& s) { s.onClosed(S::Failed); }, true, "problem", {}, {"Undefined ShopCoins"}},
        {"unknown", [](auto& s) { s.onClosed(S::Unknown); }, true, "problem", {}, {"Undefined ShopCoins"}},
        {"show failed", [](auto& s) { s.onShowFailed("boom"); s.onClosed(S::Rewarded); }, true, "problem",
         {"show_fail tapsell rewarded_shop"}, {"FailedShow ShopCoins"}},
    };
    for (const Case& c : cases) {
        HoldTapsellAd();
        outcomes.clear();
        // Taken after the ad is held, so the request that loaded it is not counted among the
        // actions of the case.
        const std::size_t analyticsBefore = AnalyticsActions().size();
        // The connection is set before the show because the outcome of a skip depends on it. It is
        // restored after the callbacks, so that the next case can load again.
        SetOnline(c.online);
        ShowForShop();
        // The held ad is used up as soon as it is shown, not when it closes.
        EXPECT_FALSE(ads->IsRewardedReady()) << c.name;
        tapsell->loads.clear();
        c.play(tapsell->shows.back());
        SetOnline(true);
        EXPECT_THAT(outcomes, ElementsAre(c.outcome)) << c.name;
        auto reported = events;
        ASSERT_GE(reported.size(), 1u) << c.name;
        // The follow-up request is checked and removed first, so what remains is exactly what the
        // case itself lists.
        EXPECT_EQ(reported.back(), "request tapsell rewarded_shop") << c.name << ": the next ad is asked for at once";
        reported.pop_back();
        EXPECT_EQ(reported, c.events) << c.name;
        const auto actions = AnalyticsActions();
        // The last action is the Request of the follow-up load, so it is cut off in the same way.
        EXPECT_EQ(std::vector<std::string>(actions.begin() + analyticsBefore, actions.end() - 1), c.analytics) << c.name;
        ASSERT_EQ(tapsell->loads.size(), 1u) << c.name;
        // The ad on show was loaded for the default placement, yet the next one is asked for the
        // placement that showed it.
        EXPECT_EQ(tapsell->loads[0].decision->PlacementId, "rewarded_shop") << c.name;
        // Drops the open follow-up load; otherwise the Fill in the next round's HoldTapsellAd
        // would answer this one instead of its own.
        tapsell->loads.clear();
    }
}

TEST_F(AdOrchestratorTest, ShowingWithNothingHeldReportsAProblemAndRequests) {
    // Nothing was requested beforehand, so the caller is told of the problem at once and is not
    // kept waiting for the load that starts now.
    ShowForShop();
    EXPECT_THAT(outcomes, ElementsAre("problem"));
    ASSERT_EQ(tapsell->loads.size(), 1u);
    EXPECT_EQ(tapsell->loads[0].decision->PlacementId, "rewarded_shop");
}

TEST_F(AdOrchestratorTest, AReplacedWaiterIsSettledAtOnceAndAStaleRequestNeverSettlesTheNewOne) {
    std::vector<std::string> settled;
    // The waiter notes whether an ad was ready at the moment it was called, which tells a settle
    // with nothing held from one after a fill.
    ads->RequestRewarded("rewarded_shop", [&] { settled.push_back("first, ready=" + std::to_string(ads->IsRewardedReady())); });
    ads->RequestRewarded("rewarded_wheel", [&] { settled.push_back("second, ready=" + std::to_string(ads->IsRewardedReady())); });
    EXPECT_THAT(settled, ElementsAre("first, ready=0")) << "the first waiter hears of it, with nothing held";
    // The replaced request's load stays open at the provider, so the queue holds the shop's load
    // first and the wheel's second.
    ASSERT_EQ(tapsell->loads.size(), 2u);

    tapsell->Fail();  // the first request's Tapsell: its walk ends, nobody waits for it
    // The failure belongs to the replaced request, so it must not move on to the next provider.
    EXPECT_TRUE(adivery->loads.empty());
    EXPECT_THAT(settled, ::testing::SizeIs(1)) << "the second request is still on its way";

    // The remaining load is the wheel's, and its fill settles the second waiter with the ad
    // already held.
    tapsell->Fill();
    EXPECT_THAT(settled, ElementsAre("first, ready=0", "second, ready=1"));
    EXPECT_TRUE(ads->IsRewardedReadyFor("rewarded_wheel"));
}

TEST_F(AdOrchestratorTest, ALateFillOfAnOlderRequestIsKeptAndSettlesOnlyAWaiterItServes) {
    // The shop is not named and so uses the default chain with tapsell, while the wheel has a
    // chain of its own with adivery. The two requests therefore wait at different providers.
    const char* policy = R"({"version": 2, "providers": {"tapsell": {}, "adivery": {}},
        "placements": {"rewarded_default": {"strategy": {"entries": [{"provider": "tapsell"}]}},
                       "rewarded_wheel": {"strategy": {"entries": [{"provider": "adivery"}]}}}})";
    ApplyPolicy(policy);
    int settled = 0;
    ads->RequestRewarded("rewarded_shop");
    ads->RequestRewarded("rewarded_wheel", [&] { ++settled; });
    // This fill answers the older request after the newer one has started. The ad is kept for the
    // shop, but the waiter for the wheel goes on waiting.
    tapsell->Fill();
    EXPECT_TRUE(ads->IsRewardedReadyFor("rewarded_shop"));
    EXPECT_EQ(settled, 0) << "a shop ad cannot serve the wheel";
    adivery->Fill();
    EXPECT_EQ(settled, 1);
    // The newer fill has made the held ad one that the wheel may use.
    EXPECT_TRUE(ads->IsRewardedReadyFor("rewarded_wheel"));
}

TEST_F(AdOrchestratorTest, AProviderThatNeverAnswersTimesOutOnceAndItsLateAnswerIsIgnored) {
    engine::Settings::Current().Set("ads.rewarded_load_timeout_seconds", 5.0);
    int settled = 0;
    ads->RequestRewarded("rewarded_shop", [&] { ++settled; });
    // The limit is 5 seconds: at 4.5 nothing has happened yet, and the next step brings the time
    // to 5.5, just past it.
    engine().Advance(4.5);
    EXPECT_TRUE(adivery->loads.empty());
    engine().Advance(1.0);
    ASSERT_EQ(adivery->loads.size(), 1u) << "the time-out takes the failure path";
    EXPECT_THAT(events, ElementsAre("request tapsell rewarded_shop", "no_fill tapsell rewarded_shop",
                                    "request adivery rewarded_shop"));
    // The load was given up at the time-out, so its fill must neither become the held ad nor
    // settle the waiter.
    tapsell->Fill();
    EXPECT_FALSE(ads->IsRewardedReady()) << "the answer came too late";
    adivery->Fill();
    // The waiter is settled once, by the second provider's fill, and the late answer has not added
    // to the count.
    EXPECT_EQ(settled, 1);
    engine::Settings::Current().Set("ads.rewarded_load_timeout_seconds", 30.0);

    ShowForShop();
    // The provider has taken the show but sent no callback. After 59 seconds the caller is still
    // waiting, and at 61 the limit has passed.
    engine().Advance(59.0);
    EXPECT_TRUE(outcomes.empty());
    engine().Advance(2.0);
    EXPECT_THAT(outcomes, ElementsAre("problem")) << "a show that never starts ends after 60 s";
    // The show has already been reported as a problem, so even a rewarded close must not bring a
    // second outcome.
    adivery->shows.back().onImpression();
    adivery->shows.back().onClosed(RewardedCompletionState::Rewarded);
    EXPECT_THAT(outcomes, ElementsAre("problem"));
}

TEST_F(AdOrchestratorTest, AWatchedHouseAdPaysItsCampaignRewardOncePerCooldown) {
    // The clock stands still, so the second watch falls in the same second as the first claim,
    // well within the cooldown of 3600.
    engine::platform::Services::SetDeviceClock(std::make_unique<engine::platform::ManualDeviceClock>(50'000));
    // Under show_without_reward the ad can still be served while its reward cools down, which the
    // second round needs. The cap of two shows per session is reached exactly when the loop ends.
    ApplyPolicy(R"({"version": 2, "providers": {"direct": {}, "adivery": {}},
        "placements": {"rewarded_default": {"strategy": {"entries": [{"provider": "direct", "campaign_pool": "rw"}]}, "fallback": ["adivery"],
                                            "frequency_cap": {"per_session": 2}}},
        "campaigns": {"rw": [{"id": "rw1", "video_asset_id": "v1",
                              "reward_offer": {"trigger": "complete", "payload": {"gems": 5}, "cooldown_seconds": 3600,
                                               "on_ineligible": "show_without_reward"}}]}})");
    for (int round = 0; round < 2; ++round) {
        ads->RequestRewarded("rewarded_shop");
        ASSERT_EQ(direct->loads.size(), 1u) << round;
        EXPECT_EQ(direct->loads[0].decision->CampaignId, "rw1");
        direct->Fill();
        ShowForShop();
        direct->shows.back().onImpression();
        direct->shows.back().onClosed(RewardedCompletionState::Rewarded);
        // Drops the follow-up load that the close has asked for, so the next round again finds
        // exactly one load, its own.
        direct->loads.clear();
    }
    // The watcher's callback runs both times; only the campaign's extra reward depends on the
    // cooldown.
    EXPECT_THAT(outcomes, ElementsAre("watched", "watched"));
    EXPECT_THAT(grants, ElementsAre("5 gems for rw1")) << "the second watch falls in the cooldown";
    // Once the cap is reached, the request goes neither to the house ad nor to the fallback
    // provider.
    ads->RequestRewarded("rewarded_shop");
    EXPECT_TRUE(direct->loads.empty()) << "two shows fill the session cap";
    EXPECT_TRUE(adivery->loads.empty());
}

TEST_F(AdOrchestratorTest, AFallbackWalkAsksEachProviderOfTheFirstChainOnce) {
    // The pool that the direct entry names is not defined in this policy, so the walk has to pass
    // over the middle entry and go straight from the first provider to the third.
    ApplyPolicy(R"({"version": 2, "providers": {"tapsell": {}, "adivery": {}, "direct": {}},
        "placements": {"rewarded_default": {"strategy": {"entries": [{"provider": "tapsell"}, {"provider": "direct", "campaign_pool": "gone"}, {"provider": "adivery"}]}}}})");
    int settled = 0;
    ads->RequestRewarded("rewarded_default", [&] { ++settled; });
    tapsell->Fail();
    ASSERT_EQ(adivery->loads.size(), 1u) << "Direct has no campaign to serve";
    adivery->Fail();
    EXPECT_EQ(settled, 1);
    // The walk ends after the last provider and does not start over, so no load is open anywhere.
    EXPECT_TRUE(adivery->loads.empty());
    EXPECT_TRUE(direct->loads.empty());
}

}  // namespace
