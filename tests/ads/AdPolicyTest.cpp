// The ad policy: the built-in default, the store's inheritance of placements, state keys and
// zones, and the parser on the server's policy shapes and on malformed ones.
#include <gmock/gmock.h>

#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "ads/infrastructure/SyncAdConfigParser.h"

namespace {

using namespace Ads::Domain;
using Ads::Infrastructure::DefaultAdConfigStore;
using Ads::Infrastructure::SyncAdConfigParser;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;

/// The policy the server sends in its sync reply, with both shapes of player state beside it.
const Json kServerPolicy = Json::parse(R"({
  "version": 3,
  "providers": {
    " TapSell ": {"enabled": true, "zones": {"native_menu": "aaaaaaaaaaaaaaaaaaaaaaaa", "rewarded_default": "bbbbbbbbbbbbbbbbbbbbbbbb"}},
    "adivery": {"enabled": false, "zones": {"native_default": "", "rewarded_default": "uuid-rw"}},
    "direct": {"enabled": true},
    "mystery": {"enabled": true}
  },
  "placements": {
    "native_menu": {"format": "native", "enabled": true, "preload": true,
                    "strategy": {"type": "priority", "entries": [{"provider": "direct", "campaign_pool": "spring"}, {"provider": "tapsell"}]},
                    "fallback": ["adivery", "nobody", "tapsell"], "frequency_cap": {"per_session": 0, "per_day": 0}},
    "rewarded_default": {"strategy": {"type": " RATIO ", "entries": [{"provider": "tapsell", "count": 2}, {"provider": "direct", "count": 0, "weight": -5, "percentage": -5, "campaign_pool": "rw"}, {"provider": "other"}]},
                         "fallback": ["adivery"], "frequency_cap": {"per_session": 5, "per_day": 20}},
    "rewarded_shop": {"format": "native"},
    "native_shop": {"enabled": false, "preload": true},
    "splash": {"format": "APP_OPEN"},
    "banner_top": {}
  },
  "campaigns": {
    "spring": [{"id": "spring", "title": "t", "description": "d", "cta": "c", "icon_asset_id": "ic1",
                "banner_asset_id": "bn1", "banner_video_asset_id": "bv1", "click_url": "https://x", "weight": 0,
                "reward_offer": {"enabled": true, "trigger": "click", "payload": {"coins": 50, "gems": -3, "nitro": 2, "rope": 0},
                                 "max_claims": 3, "cooldown_seconds": -1, "on_ineligible": "show_without_reward"}},
               {"title": "no id", "banner_video_asset_id": "bv2"},
               {"min_watch_seconds": 0},
               {"title": "titled video", "video_url": "https://v"}],
    "rw": [{"id": "rw1", "video_asset_id": "v1", "image_asset_id": "img1", "weight": 2,
            "reward_offer": {"trigger": " Completion ", "payload": {"gems": 5}}},
           {"id": "rw2", "image_asset_id": "img2", "reward_offer": {"enabled": false}},
           {"id": "rw3", "image_asset_id": "img3", "reward_offer": {"enabled": false, "payload": {"coins": 1}}}],
    "broken": {"id": "not an array"}
  }
})");

// The store here never receives a policy, so each answer comes from the built-in one. The table
// checks GetPlacement and ResolveStrategyStateKey side by side, because an id can have a state key
// without having any placement.
TEST(AdConfigStoreTest, TheBuiltInDefaultServesTapsellThenAdiveryAndFamiliesInheritTheirEntry) {
    DefaultAdConfigStore store;
    EXPECT_FALSE(store.HasRemotePolicy());
    EXPECT_EQ(store.Current()->Version, 0);
    EXPECT_TRUE(store.IsProviderEnabled(AdProviderId::Tapsell));
    EXPECT_TRUE(store.IsProviderEnabled(AdProviderId::Adivery));
    EXPECT_FALSE(store.IsProviderEnabled(AdProviderId::Direct));
    struct Case {
        const char* id;
        const char* governing;  // "" for none
        const char* stateKey;
    };
    // native_garage has no entry of its own and goes to native_menu, while native_default has one
    // and keeps it. The family prefix is case-sensitive: "Rewarded_shop" finds no entry and is its
    // own state key. A bare "rewarded_" still belongs to the family, and an empty id gives null
    // and an empty key.
    for (const Case& c : {Case{"native_garage", "native_menu", "native_menu"},
                          Case{"native_default", "native_default", "native_default"},
                          Case{"rewarded_shop", "rewarded_default", "rewarded_default"},
                          Case{"Rewarded_shop", "", "Rewarded_shop"},
                          Case{"rewarded_", "rewarded_default", "rewarded_default"},
                          Case{"", "", ""}}) {
        const AdPlacementConfig* placement = store.GetPlacement(c.id);
        // GetPlacement answers null for an id that nothing governs, so the pointer is tested
        // before Id is read and "" stands for null in the table.
        EXPECT_EQ(placement ? placement->Id : "", c.governing) << c.id;
        EXPECT_EQ(store.ResolveStrategyStateKey(c.id), c.stateKey) << c.id;
    }
    // The two built-in native entries share one strategy record.
    EXPECT_EQ(store.GetPlacement("native_menu")->Strategy, store.GetPlacement("native_default")->Strategy);
    // The expected zones are read from the settings instead of being written out, so another id of
    // the same length there needs no change here.
    const auto ids = BuiltInAdNetworkIds::FromSettings();
    EXPECT_EQ(store.ResolveZoneKey(AdProviderId::Tapsell, "native_popup"), ids.TapsellNativeZone);
    EXPECT_EQ(store.ResolveZoneKey(AdProviderId::Adivery, "rewarded_wheel"), ids.AdiveryRewardedPlacement);
    // The equalities above would also hold if both sides were empty or cut short; the length
    // checks rule that out.
    EXPECT_EQ(ids.TapsellNativeZone.size(), 24u);
    EXPECT_EQ(ids.AdiveryRewardedPlacement.size(), 36u);
}

// The policy is filled in by hand and not parsed, so this tests the store's own lookup rules, and
// fields left unset keep their struct defaults.
TEST(AdConfigStoreTest, ARemotePolicyGovernsOnlyWhatItNamesAndHidesWhatItDisables) {
    DefaultAdConfigStore store;
    auto policy = std::make_shared<AdPlatformConfig>();
    // One zone is the family's default and the other is an exact key with an empty value, which
    // exercises two different steps of the zone lookup. Adivery and Direct are left out entirely,
    // and under a remote policy an absent provider counts as disabled.
    policy->Providers["tapsell"] = {AdProviderId::Tapsell, true, {{"rewarded_default", "rw-zone"}, {"native_popup", ""}}};
    // Indexing the map creates the entry but does not fill its Id, so Id has to be set to the same
    // text as the key.
    policy->Placements["native_menu"].Id = "native_menu";
    policy->Placements["native_menu"].Enabled = false;
    policy->Placements["native_default"].Id = "native_default";
    store.Replace(policy);

    EXPECT_TRUE(store.HasRemotePolicy());
    EXPECT_FALSE(store.IsProviderEnabled(AdProviderId::Adivery));
    EXPECT_FALSE(store.IsProviderEnabled(AdProviderId::Direct));
    EXPECT_FALSE(store.IsPlacementServeEnabled("native_garage")) << "the disabled menu entry governs it";
    // native_default has its own entry, so disabling native_menu does not reach it.
    EXPECT_TRUE(store.IsPlacementServeEnabled("native_default"));
    // This policy has no rewarded_default. The store does not borrow the built-in entry to fill
    // the gap, so the whole rewarded family has no placement.
    EXPECT_EQ(store.GetPlacement("rewarded_shop"), nullptr);
    EXPECT_FALSE(store.IsPlacementServeEnabled("rewarded_shop"));
    // The state key follows from the id's family and not from the entries present, so it stays the
    // same when a policy leaves the entry out.
    EXPECT_EQ(store.ResolveStrategyStateKey("rewarded_shop"), "rewarded_default");
    // An empty exact zone falls through to the built-in zone of the family, not to "".
    EXPECT_EQ(store.ResolveZoneKey(AdProviderId::Tapsell, "native_popup"),
              BuiltInAdNetworkIds::FromSettings().TapsellNativeZone);
    // The policy has no zone for rewarded_shop itself, so its family default "rw-zone" is used,
    // ahead of the built-in zone.
    EXPECT_EQ(store.ResolveZoneKey(AdProviderId::Tapsell, "rewarded_shop"), "rw-zone");
    EXPECT_EQ(store.ResolveZoneKey(AdProviderId::Direct, "rewarded_shop"), "");

    // Replacing with null brings the built-in policy back, so rewarded_default, missing a moment
    // ago, is found again.
    store.Replace(nullptr);
    EXPECT_FALSE(store.HasRemotePolicy());
    EXPECT_NE(store.GetPlacement("rewarded_default"), nullptr);
}

TEST(SyncAdConfigParserTest, TheServersPolicyIsReadWithItsClampsDefaultsAndInferredFormats) {
    // The two Json() arguments are null values, meaning no placement state and no campaign state
    // for the player.
    const auto policy = SyncAdConfigParser::Parse(kServerPolicy, Json(), Json(), 1'700'000'000);
    EXPECT_EQ(policy->Version, 3);
    EXPECT_EQ(policy->ServerTimeUnix, 1'700'000'000);

    ASSERT_EQ(policy->Providers.size(), 3u) << "an unknown provider is skipped";
    // The provider is sent as " TapSell ", so finding it under "tapsell" shows that names are
    // trimmed and lower-cased before they become keys.
    EXPECT_EQ(policy->Providers.at("tapsell").Zones.at("native_menu"), "aaaaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_FALSE(policy->Providers.at("adivery").Enabled);
    EXPECT_TRUE(policy->Providers.at("direct").Zones.empty());

    const auto& menu = policy->Placements.at("native_menu");
    EXPECT_TRUE(menu.Preload);
    EXPECT_EQ(menu.Strategy->Type, AdStrategyType::Priority);
    EXPECT_EQ(menu.Strategy->Entries.at(0).CampaignPool, "spring");
    // "nobody" is dropped and the order of the rest is kept. Tapsell stays although the strategy
    // already lists it: the parser does not compare the two lists, and repeats are removed when a
    // decision is made.
    EXPECT_THAT(menu.Fallback, ElementsAre(AdProviderId::Adivery, AdProviderId::Tapsell));

    const auto& rewarded = policy->Placements.at("rewarded_default");
    EXPECT_EQ(rewarded.Format, AdFormat::Rewarded);
    EXPECT_EQ(rewarded.Strategy->Type, AdStrategyType::Ratio);
    // Three entries are sent and the one from "other" is dropped, which makes index 1 the direct
    // entry. The assert guards that index.
    ASSERT_EQ(rewarded.Strategy->Entries.size(), 2u);
    const AdStrategyEntry& direct = rewarded.Strategy->Entries[1];
    // A count of 0 and a weight of -5 are both raised to 1, but the percentage is kept as sent. A
    // negative share is therefore left for the interpreter to treat as 0.
    EXPECT_EQ(direct.Count, 1);
    EXPECT_EQ(direct.Weight, 1);
    EXPECT_EQ(direct.Percentage, -5);
    EXPECT_EQ(rewarded.FrequencyCap.PerSession, 5);
    EXPECT_EQ(rewarded.FrequencyCap.PerDay, 20);

    struct Format {
        const char* id;
        AdFormat format;
    };
    // The name's family outranks the sent format: rewarded_shop is sent as "native" and still
    // becomes Rewarded. "splash" has no family, so its "APP_OPEN" is read regardless of case.
    // banner_top has neither and ends as Native.
    for (const Format& f : {Format{"rewarded_shop", AdFormat::Rewarded}, Format{"splash", AdFormat::AppOpen},
                            Format{"banner_top", AdFormat::Native}, Format{"native_shop", AdFormat::Native}})
        EXPECT_EQ(policy->Placements.at(f.id).Format, f.format) << f.id;
    EXPECT_FALSE(policy->Placements.at("native_shop").Enabled);
    EXPECT_FALSE(policy->Placements.at("native_shop").Preload) << "a hidden placement is never preloaded";
}

TEST(SyncAdConfigParserTest, CampaignsAreSortedIntoNativeAndRewardedPoolsWithTheirOffers) {
    const auto policy = SyncAdConfigParser::Parse(kServerPolicy, Json(), Json(), 0);
    EXPECT_FALSE(policy->NativeCampaignPools.contains("broken"));

    // Four campaigns are sent under "spring" and each lands in one pool: the two with a title and
    // no rewarded fields here, the other two in the rewarded pool of the same name.
    const auto& spring = policy->NativeCampaignPools.at("spring");
    ASSERT_EQ(spring.size(), 2u);
    EXPECT_EQ(spring[0].Id, "spring");
    EXPECT_EQ(spring[0].BannerVideoAssetId, "bv1");
    EXPECT_EQ(spring[0].Weight, 1);
    EXPECT_FALSE(spring[1].BannerVideoAssetId) << "a banner video needs its poster";
    // IdGenerated tells an id made by the parser from one the server sent.
    EXPECT_TRUE(spring[1].IdGenerated);
    EXPECT_EQ(spring[1].Id.size(), 32u);
    const AdRewardOffer& offer = *spring[0].RewardOffer;
    EXPECT_EQ(offer.Payload.Coins, 50);
    // Negative gems become 0. Keys other than coins and gems go to Extras only with a positive
    // amount, so "nitro": 2 is kept and "rope": 0 is left out.
    EXPECT_EQ(offer.Payload.Gems, 0);
    EXPECT_EQ(offer.Payload.Extras, (std::map<std::string, int>{{"nitro", 2}}));
    EXPECT_EQ(offer.MaxClaims, 3);
    EXPECT_EQ(offer.CooldownSeconds, 0);
    EXPECT_EQ(offer.OnIneligible, AdRewardIneligibleBehavior::ShowWithoutReward);

    const auto& springRewarded = policy->RewardedCampaignPools.at("spring");
    ASSERT_EQ(springRewarded.size(), 2u) << "min_watch_seconds alone, and a video with a title";
    // A sent 0 is kept as 0. Only a missing min_watch_seconds gets the default of 15, as rw1 shows
    // below.
    EXPECT_EQ(springRewarded[0].MinWatchSeconds, 0);
    EXPECT_NE(springRewarded[0].Id, spring[1].Id) << "each id-less campaign gets its own id";
    EXPECT_EQ(springRewarded[1].VideoUrl, "https://v");

    const auto& rw = policy->RewardedCampaignPools.at("rw");
    ASSERT_EQ(rw.size(), 3u);
    // " Completion " is trimmed, lower-cased and accepted as another word for "complete". The
    // offer has no "enabled" field, which counts as enabled.
    EXPECT_EQ(rw[0].RewardOffer->Trigger, AdRewardTrigger::Complete);
    EXPECT_TRUE(rw[0].RewardOffer->Enabled);
    EXPECT_EQ(rw[0].MinWatchSeconds, 15);
    EXPECT_EQ(rw[1].RewardOffer, nullptr) << "disabled and without payload: no offer";
    // rw3 is disabled too but has a payload, so its offer object is kept. Code that reads an offer
    // must therefore check both the pointer and Enabled.
    ASSERT_NE(rw[2].RewardOffer, nullptr);
    EXPECT_FALSE(rw[2].RewardOffer->Enabled);
}

TEST(SyncAdConfigParserTest, PlayerStatesComeInBothShapesAndTheSeparateCampaignStateWins) {
    const Json nested = Json::parse(R"({"placements": {"rewarded_default": {"ratio_index": 5, "rotation_index": -2, "day_impressions": 3, "session_impressions": 9}},
                                        "campaigns": {"spring": {"reward_claims": 1, "last_reward_at": 100}, "x": {"claims": 4}}})");
    const Json separate = Json::parse(R"({"spring": {"reward_claims": 2, "last_reward_at": 900}, "bad": 7})");
    auto policy = SyncAdConfigParser::Parse(kServerPolicy, nested, separate, 0);
    const AdUserPlacementState& state = policy->UserState.at("rewarded_default");
    EXPECT_EQ(state.RatioIndex, 5);
    // Cursors are stored exactly as sent, even negative ones; the interpreter brings them into
    // range when it decides.
    EXPECT_EQ(state.RotationIndex, -2);
    EXPECT_EQ(state.DayImpressions, 3);
    EXPECT_EQ(state.SessionImpressions, 0) << "session counts are the device's own";
    // "spring" is in both sources and the separate one replaces 1 and 100 with 2 and 900. "x" is
    // only in the nested one and survives, so the sources are merged campaign by campaign. Its
    // "claims" is read as reward_claims.
    EXPECT_EQ(policy->UserCampaignRewardState.at("spring").RewardClaims, 2);
    EXPECT_EQ(policy->UserCampaignRewardState.at("spring").LastRewardAtUnix, 900);
    EXPECT_EQ(policy->UserCampaignRewardState.at("x").RewardClaims, 4);
    EXPECT_FALSE(policy->UserCampaignRewardState.contains("bad"));

    // Without a "placements" key, the top-level objects are themselves the placements. "campaigns"
    // is reserved and never read as a placement, even with a ratio_index inside, and "junk" is no
    // object, so one state of three remains.
    const Json flat = Json::parse(R"({"native_menu": {"ratio_index": 1}, "campaigns": {"ratio_index": 9}, "junk": 3})");
    policy = SyncAdConfigParser::Parse(kServerPolicy, flat, Json(), 0);
    EXPECT_THAT(policy->UserState, ::testing::SizeIs(1));
    EXPECT_EQ(policy->UserState.at("native_menu").RatioIndex, 1);
}

TEST(SyncAdConfigParserTest, APolicyWithoutProvidersOrPlacementsIsTheBuiltInDefault) {
    const Json state = Json::parse(R"({"rewarded_default": {"ratio_index": 5}})");
    // Each text lacks usable providers or placements: absent, of the wrong type, or, in the last
    // one, holding only an unknown provider that is skipped and leaves the list empty.
    for (const char* text : {"null", "{}", R"({"version": 4, "providers": {"tapsell": {}}})",
                             R"({"version": 4, "placements": {"rewarded_default": {}}})",
                             R"({"version": 4, "providers": [], "placements": "x"})",
                             R"({"version": 4, "providers": {"nobody": {}}, "placements": {"rewarded_default": {}}})"}) {
        const auto policy = SyncAdConfigParser::Parse(Json::parse(text), state, Json(), 5);
        // The sent version 4 is dropped along with the rest, so the result cannot pass for a
        // remote policy. The player state is dropped too, although the default has a
        // rewarded_default it would fit.
        EXPECT_EQ(policy->Version, 0) << text;
        EXPECT_TRUE(policy->UserState.empty()) << text;
        // The three are native_menu, native_default and rewarded_default.
        EXPECT_EQ(policy->Placements.size(), 3u) << text;
    }
    // Version 0 with content is used as sent, and is no remote policy.
    const auto zero = SyncAdConfigParser::Parse(
        Json::parse(R"({"version": 0, "providers": {"tapsell": {}}, "placements": {"rewarded_shop": {}}})"), Json(),
        Json(), 0);
    DefaultAdConfigStore store;
    store.Replace(zero);
    EXPECT_FALSE(store.HasRemotePolicy());
    EXPECT_TRUE(store.HasExplicitPlacement("rewarded_shop"));
    // The policy names only tapsell, yet Adivery is enabled: with no remote policy in force, an
    // unnamed provider keeps its built-in setting. Under a remote one it would be off.
    EXPECT_TRUE(store.IsProviderEnabled(AdProviderId::Adivery));
}

}  // namespace
