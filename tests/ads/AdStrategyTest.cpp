// The strategy interpreter and session tracker: which provider each strategy picks over seeded
// sequences, the fallback chains, frequency caps, house-ad campaigns and the legacy decision.
#include <gmock/gmock.h>

#include "ads/application/AdStrategyInterpreter.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "ads/infrastructure/SyncAdConfigParser.h"

namespace {

using namespace Ads::Domain;
using Ads::Application::AdCampaignRewardTracker;
using Ads::Application::AdSessionTracker;
using Ads::Application::AdStrategyInterpreter;
using Ads::Infrastructure::DefaultAdConfigStore;
using Ads::Infrastructure::SyncAdConfigParser;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using P = AdProviderId;

// Drives the real parser, store, trackers and interpreter together. Each test gets a fresh
// fixture, so cursors, counts and claims do not leak between tests, but they do carry over between
// calls of Remote within one test unless seeding resets them.
class AdStrategyTest : public ::testing::Test {
protected:
    /// A remote policy from its "placements" and "campaigns" texts, every provider enabled.
    void Remote(const char* placements, const char* campaigns = "{}", const char* userState = "null",
                std::int64_t serverTime = 0) {
        // The nested pairs become JSON objects because each begins with a string. Json::object()
        // is spelled out since an empty Json would be null and not an object. The non-zero version
        // is what makes this a remote policy.
        const Json adConfigs = {{"version", 2},
                                {"providers", {{"tapsell", Json::object()}, {"adivery", Json::object()}, {"direct", Json::object()}}},
                                {"placements", Json::parse(placements)},
                                {"campaigns", Json::parse(campaigns)}};
        // The store must be replaced before the trackers are seeded, because both read their
        // starting values from store.Current().
        store.Replace(SyncAdConfigParser::Parse(adConfigs, Json::parse(userState), Json(), serverTime));
        tracker.SeedFromConfig(store.Current().get());
        rewards.SeedFromConfig(store.Current().get());
    }
    // Each Decide moves the placement's cursor or draws a random number, so the result is a run of
    // successive turns. The decision is dereferenced unchecked, so use this only where every call
    // serves an ad.
    std::vector<P> Picks(const std::string& placement, int count) {
        std::vector<P> picks;
        for (int i = 0; i < count; ++i) picks.push_back(strategy.Decide(placement)->ProviderId);
        return picks;
    }

    DefaultAdConfigStore store;
    AdSessionTracker tracker;
    AdCampaignRewardTracker rewards{nullptr};
    // Members are built in the order they are declared, so this must stay below the three it is
    // given. The fixed seed 7 makes the random strategies repeat the same picks on every run.
    AdStrategyInterpreter strategy{tracker, store, rewards, 7};
};

TEST_F(AdStrategyTest, WithoutAServerPolicyEveryPlacementAsksTapsellThenAdivery) {
    const auto shop = strategy.Decide("rewarded_shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->ProviderId, P::Tapsell);
    // The decision keeps the id that was asked for, not that of the rewarded_default entry that
    // governs it.
    EXPECT_EQ(shop->PlacementId, "rewarded_shop");
    EXPECT_EQ(shop->Format, AdFormat::Rewarded);
    EXPECT_THAT(shop->FallbackChain, ElementsAre(P::Adivery));
    EXPECT_EQ(shop->ZoneKey, BuiltInAdNetworkIds::FromSettings().TapsellRewardedZone);
    EXPECT_EQ(shop->CampaignId, "");
    EXPECT_EQ(shop->DecisionToken.size(), 32u);
    // Every decision gets its own token, even when placement and provider are the same.
    EXPECT_NE(strategy.Decide("rewarded_shop")->DecisionToken, shop->DecisionToken);

    // Neither id belongs to a family, and without a remote policy both are still served.
    // "nativeish" is Native without needing the underscore, while "bonus" becomes Rewarded, unlike
    // the parser, which makes an unknown name Native.
    for (const auto& [id, format] : {std::pair{"bonus", AdFormat::Rewarded}, std::pair{"nativeish", AdFormat::Native}}) {
        const auto legacy = strategy.Decide(id);
        ASSERT_TRUE(legacy) << id;
        EXPECT_EQ(legacy->Format, format) << id;
        EXPECT_THAT(legacy->FallbackChain, ElementsAre(P::Adivery)) << id;
    }
    // The last argument is a position in the decision's fallback chain, and the answer pairs the
    // new decision with the position used. The chain holds one provider, so position 0 gives
    // Adivery and position 1 is past the end.
    const auto next = strategy.DecideFallback("rewarded_shop", shop, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->first->ProviderId, P::Adivery);
    EXPECT_EQ(next->second, 0u);
    EXPECT_FALSE(strategy.DecideFallback("rewarded_shop", shop, 1));
}

TEST_F(AdStrategyTest, ARemotePolicyShowsNothingForWhatItDoesNotGovernOrHides) {
    // rewarded_shop has a usable entry, so only its disabled flag can stop it. native_menu has
    // neither entries nor a fallback list, so there is nothing to try.
    Remote(R"({"rewarded_shop": {"enabled": false, "strategy": {"entries": [{"provider": "tapsell"}]}},
               "native_menu": {"strategy": {"entries": []}}})");
    EXPECT_FALSE(strategy.Decide("rewarded_shop"));
    // With a remote policy in place, an ungoverned id gets no decision at all, where the built-in
    // policy would still have served it.
    EXPECT_FALSE(strategy.Decide("rewarded_wheel")) << "no rewarded_default to inherit";
    EXPECT_FALSE(strategy.Decide("native_menu")) << "no entries";
}

TEST_F(AdStrategyTest, PriorityTakesTheFirstUsableEntryAndChainsTheRest) {
    struct Case {
        const char* entries;
        const char* fallback;
        P provider;
        std::vector<P> chain;
    };
    // In the first case direct names no campaign pool, so it is skipped and adivery is taken. In
    // the second the repeated tapsell is left out of the chain, being the pick itself. In the
    // third the pool does not exist, so the first fallback becomes the pick and only the rest stay
    // in the chain.
    for (const Case& c : {Case{R"([{"provider": "direct"}, {"provider": "adivery"}])", R"(["tapsell"])", P::Adivery, {P::Tapsell}},
                          Case{R"([{"provider": "tapsell"}, {"provider": "adivery"}, {"provider": "tapsell"}])", "[]", P::Tapsell, {P::Adivery}},
                          Case{R"([{"provider": "direct", "campaign_pool": "empty"}])", R"(["adivery", "tapsell"])", P::Adivery, {P::Tapsell}}}) {
        // The joined string is a temporary that lives until Remote returns, and Remote parses it
        // before then, so passing c_str() is fine.
        Remote((std::string(R"({"rewarded_default": {"strategy": {"entries": )") + c.entries +
                R"(}, "fallback": )" + c.fallback + "}}").c_str());
        const auto decision = strategy.Decide("rewarded_default");
        ASSERT_TRUE(decision) << c.entries;
        EXPECT_EQ(decision->ProviderId, c.provider) << c.entries;
        EXPECT_EQ(decision->FallbackChain, c.chain) << c.entries;
    }
}

TEST_F(AdStrategyTest, RatioAndRotationFollowTheirCursorsAndAServerCursorOutOfRangeIsBroughtBackIn) {
    // The ratio counts 2 and, by default, 1 make a round of three turns: tapsell, tapsell,
    // adivery.
    const char* placements = R"({"rewarded_default": {"strategy": {"type": "ratio", "entries": [{"provider": "tapsell", "count": 2}, {"provider": "adivery"}]}},
                                 "native_menu": {"strategy": {"type": "rotation", "entries": [{"provider": "tapsell"}, {"provider": "adivery"}, {"provider": "direct", "campaign_pool": "p"}]}}})";
    const char* campaigns = R"({"p": [{"id": "c", "title": "t"}]})";
    Remote(placements, campaigns);
    EXPECT_THAT(Picks("rewarded_shop", 6), ElementsAre(P::Tapsell, P::Tapsell, P::Adivery, P::Tapsell, P::Tapsell, P::Adivery));
    // The fourth pick wraps round to the first of the three entries. Both families are asked
    // through ids that inherit, so the cursor sits on the shared state key.
    EXPECT_THAT(Picks("native_garage", 4), ElementsAre(P::Tapsell, P::Adivery, P::Direct, P::Tapsell));

    Remote(placements, campaigns, R"({"rewarded_default": {"ratio_index": 5}, "native_menu": {"rotation_index": 7}})");
    // Index 5 over three turns is turn 2, which is adivery's. Rotation index 7 over three entries
    // is entry 1, also adivery.
    EXPECT_EQ(strategy.Decide("rewarded_default")->ProviderId, P::Adivery);
    // The cursor is stored already wrapped: after turn 2 comes 0, not 6.
    EXPECT_EQ(tracker.GetOrCreate("rewarded_default").RatioIndex, 0);
    EXPECT_EQ(strategy.Decide("native_menu")->ProviderId, P::Adivery);

    // Negative cursors: rotation -4 over three entries is entry 2, ratio -1 over three turns is turn 2.
    Remote(placements, campaigns, R"({"rewarded_default": {"ratio_index": -1}, "native_menu": {"rotation_index": -4}})");
    // In C++ -4 % 3 is -1, so a plain remainder would point before the first entry; three has to
    // be added to reach entry 2.
    EXPECT_EQ(strategy.Decide("native_menu")->ProviderId, P::Direct);
    EXPECT_EQ(tracker.GetOrCreate("native_menu").RotationIndex, 0);
    EXPECT_EQ(strategy.Decide("rewarded_default")->ProviderId, P::Adivery);
    EXPECT_EQ(tracker.GetOrCreate("rewarded_default").RatioIndex, 0);
}

TEST_F(AdStrategyTest, WeightedAndPercentagePickBySharesFromTheSeededSource) {
    Remote(R"({"rewarded_default": {"strategy": {"type": "weighted", "entries": [{"provider": "tapsell", "weight": 3}, {"provider": "adivery", "weight": 1}]}},
               "native_menu": {"strategy": {"type": "percentage", "entries": [{"provider": "tapsell", "percentage": 0}, {"provider": "adivery", "percentage": 5}]}},
               "native_shop": {"strategy": {"type": "percentage", "entries": [{"provider": "adivery", "percentage": 0}, {"provider": "tapsell", "percentage": -5}]}}})");
    // Weights 3 and 1 give tapsell a share of 0.75. Over 4000 draws the standard deviation is
    // about 0.007, so the margin of 0.03 leaves more than four of them.
    const auto weighted = Picks("rewarded_default", 4000);
    const auto tapsell = std::count(weighted.begin(), weighted.end(), P::Tapsell);
    EXPECT_NEAR(static_cast<double>(tapsell) / 4000.0, 0.75, 0.03);
    // Shares are relative and need not add up to 100: adivery's 5 is the whole total here.
    EXPECT_THAT(Picks("native_menu", 50), ::testing::Each(P::Adivery)) << "a share of 0 is never picked";
    // The -5 counts as 0, so the total is 0 and there is nothing to draw from. Adivery stands
    // first in this list so that the result can be told from a tapsell default.
    EXPECT_THAT(Picks("native_shop", 20), ::testing::Each(P::Adivery)) << "all shares 0: the first entry";

    // Two new interpreters are needed because the fixture's own has already used up part of its
    // random sequence. They share the trackers, but a weighted pick depends only on the entries
    // and the draws, so equal seeds must agree.
    AdStrategyInterpreter replay{tracker, store, rewards, 7};
    AdStrategyInterpreter same{tracker, store, rewards, 7};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(replay.Decide("rewarded_default")->ProviderId, same.Decide("rewarded_default")->ProviderId);
}

TEST_F(AdStrategyTest, FrequencyCapsCountPerSessionAndPerDayOnTheSharedKey) {
    const char* placements = R"({"rewarded_default": {"strategy": {"entries": [{"provider": "tapsell"}]}, "frequency_cap": {"per_session": 3}},
                                 "native_menu": {"strategy": {"entries": [{"provider": "tapsell"}]}, "frequency_cap": {"per_day": 2}}})";
    // rewarded_default starts with 40 shows today but has no daily cap, so that number must not
    // block it. native_menu starts at 1 of its 2.
    Remote(placements, "{}", R"({"rewarded_default": {"day_impressions": 40}, "native_menu": {"day_impressions": 1}})");
    for (int i = 0; i < 3; ++i) {
        // Decide only checks the counts; a show is counted when RecordImpression is called. The
        // three decisions therefore see 0, 1 and 2 against a cap of 3.
        EXPECT_TRUE(strategy.Decide("rewarded_shop")) << i;
        // The shows alternate between two ids, and both resolve to rewarded_default, which is how
        // they add up to one cap.
        tracker.RecordImpression(store.ResolveStrategyStateKey(i % 2 ? "rewarded_shop" : "rewarded_wheel"));
    }
    EXPECT_FALSE(strategy.Decide("rewarded_upgrade")) << "three shows of the family fill the session";
    EXPECT_TRUE(strategy.Decide("native_garage"));
    tracker.RecordImpression("native_menu");
    EXPECT_FALSE(strategy.Decide("native_garage")) << "the server's day count and one more";

    // A new policy from the server starts the session count of the keys it reports again.
    tracker.SeedFromConfig(store.Current().get());
    EXPECT_TRUE(strategy.Decide("rewarded_shop"));
}

TEST_F(AdStrategyTest, HouseAdCampaignsAreServedBySchedulePoolAndOfferEligibility) {
    const char* placements = R"({"rewarded_default": {"strategy": {"entries": [{"provider": "direct", "campaign_pool": "rw"}, {"provider": "adivery"}]}},
                                 "native_menu": {"strategy": {"entries": [{"provider": "direct", "campaign_pool": "nv"}]}, "fallback": ["tapsell"]}})";
    const char* campaigns = R"({
      "rw": [{"id": "ended", "video_url": "https://v", "end_at": 999},
             {"id": "later", "video_url": "https://v", "start_at": 2000},
             {"id": "now", "video_asset_id": "v1", "image_asset_id": "i1", "min_watch_seconds": 1,
              "reward_offer": {"trigger": "complete", "payload": {"gems": 5}}}],
      "nv": [{"id": "hide", "title": "h", "reward_offer": {"payload": {"coins": 1}, "max_claims": 1, "on_ineligible": "hide"}},
             {"id": "show", "title": "s", "reward_offer": {"payload": {"coins": 1}, "max_claims": 1, "on_ineligible": "show"}}]})";
    // At server time 1500 "ended" is over (999) and "later" has not begun (2000), which leaves
    // "now" as the only campaign to serve.
    Remote(placements, campaigns, "null", 1500);
    const auto rewarded = strategy.Decide("rewarded_shop");
    ASSERT_TRUE(rewarded);
    EXPECT_EQ(rewarded->ProviderId, P::Direct);
    EXPECT_EQ(rewarded->CampaignId, "now");
    // A house ad is not loaded from an ad network, so it has no zone.
    EXPECT_EQ(rewarded->ZoneKey, "");
    ASSERT_TRUE(rewarded->RewardedCreative);
    EXPECT_EQ(rewarded->RewardedCreative->MinWatchSeconds, 1);
    EXPECT_EQ(rewarded->RewardedCreative->VideoAssetId, "v1");
    ASSERT_TRUE(rewarded->Reward);
    // Whether a reward can be claimed depends on the event as well: this offer pays on completion,
    // so a click earns nothing.
    EXPECT_TRUE(rewarded->Reward->CanClaimOn(AdRewardTrigger::Complete));
    EXPECT_FALSE(rewarded->Reward->CanClaimOn(AdRewardTrigger::Click));
    EXPECT_THAT(rewarded->FallbackChain, ElementsAre(P::Adivery));


    // Both offers allow one claim, so one each uses them up. What differs is on_ineligible: "hide"
    // takes the campaign out of the choice, while "show" keeps serving it with the reward marked
    // as not eligible.
    rewards.RecordClaim("hide", 10);
    rewards.RecordClaim("show", 10);
    // A single decision could land on "show" by chance, so the choice is repeated to catch "hide"
    // slipping back in.
    for (int i = 0; i < 10; ++i) {
        const auto native = strategy.Decide("native_popup");
        ASSERT_TRUE(native);
        EXPECT_EQ(native->CampaignId, "show");
        ASSERT_TRUE(native->Reward);
        EXPECT_FALSE(native->Reward->Eligible);
        EXPECT_EQ(native->NativeCreative->Title, "s");
    }
    // The pool exists and its campaign is well formed, but at time 20 it is past its end of 10.
    // The direct entry is then unusable, just as with a missing pool.
    Remote(R"({"rewarded_default": {"strategy": {"entries": [{"provider": "direct", "campaign_pool": "rw"}]}, "fallback": ["tapsell"]}})",
           R"({"rw": [{"id": "now", "image_asset_id": "i", "end_at": 10}]})", "null", 20);
    EXPECT_EQ(strategy.Decide("rewarded_shop")->ProviderId, P::Tapsell) << "an ended pool falls back";
}

}  // namespace
