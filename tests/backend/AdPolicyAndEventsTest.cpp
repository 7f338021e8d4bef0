// The ad layer against the local backend: a policy from the sync reply put in force and decided
// by, a rewarded house ad shown through to its campaign reward in the wallet, and the ad-event
// queue with its stored form, restarts and the server's refusals.
#include <gmock/gmock.h>

#include "ads/application/AdOrchestrator.h"
#include "ads/infrastructure/AdEventReporter.h"
#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/storage/Preferences.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using namespace Ads::Domain;
using Ads::Application::AdOrchestrator;
using Ads::Infrastructure::AdEventReporter;
using Ads::Infrastructure::DefaultAdConfigStore;
using backend_tests::BackendTest;
using backend_tests::kNow;
using Json = nlohmann::ordered_json;

/// The house-ad provider of these tests: fills at once and plays its ad to the end.
class WatchedToTheEnd final : public IRewardedAdProvider {
public:
    // Registers as the direct provider, the one the policy's strategy names first, so the
    // `tapsell` fallback is not needed.
    AdProviderId Id() const override { return AdProviderId::Direct; }
    // Answers inside the call: `onLoaded` runs before `Request` returns, so a test needs no frames
    // between asking for an ad and showing it. The campaign is recorded first, and the list's new
    // size numbers the ad, giving "direct-1", then "direct-2". The failure callback is never used.
    void Request(const AdDecisionPtr& decision, LoadedCallback onLoaded, FailedCallback) override {
        campaigns.push_back(decision->CampaignId);
        onLoaded("direct-" + std::to_string(campaigns.size()));
    }
    // Runs the whole show synchronously in the order impression, reward, close. The events the
    // first test expects from the server follow this order.
    void Show(const std::string&, ShowCallbacks callbacks) override {
        callbacks.onImpression();
        callbacks.onRewarded();
        callbacks.onClosed(RewardedCompletionState::Rewarded);
    }
    std::vector<std::string> campaigns;
};

// One campaign that pays 40 coins and 2 gems and may be claimed once. With `show_without_reward`
// it is still shown after that claim, which the second watch relies on. The semicolon in its id
// makes the stored claim state need escaping.
const Json kPolicy = Json::parse(R"({
  "version": 3,
  "providers": {"tapsell": {"enabled": true}, "direct": {"enabled": true}},
  "placements": {"rewarded_default": {"strategy": {"type": "priority", "entries": [{"provider": "direct", "campaign_pool": "rw"}]},
                                      "fallback": ["tapsell"], "frequency_cap": {"per_session": 5, "per_day": 20}}},
  "campaigns": {"rw": [{"id": "rw;1", "video_asset_id": "v1", "min_watch_seconds": 15,
                        "reward_offer": {"trigger": "complete", "payload": {"coins": 40, "gems": 2}, "max_claims": 1,
                                         "on_ineligible": "show_without_reward"}}]}
})");

class AdPolicyAndEventsTest : public BackendTest {
protected:
    // `userId` has its initial 0 before this body runs, so the first `SignIn` creates the account.
    // The server's clock stands still at `kNow`, which lets the tests compare times exactly.
    AdPolicyAndEventsTest() : server(fake_.Simulate([] { return kNow; })) { SignIn(); }

    // Called again after a restart: `userId` is then no longer 0, so the same account is signed in
    // and no second one is added.
    void SignIn() {
        Boot();
        if (userId == 0) userId = server.AddAccount("", "", 100, 10, 0);
        account_->userAccount.userID = userId;
        account_->userAccount.password = "pass-" + std::to_string(userId);
    }
    static const std::vector<AdEventRecord>& Queue() { return AdEventReporter::Instance().Queue(); }
    // Leaves campaign, decision token, id and time unset; tests that check those pass them to the
    // record directly.
    static AdEventRecord Event(AdEventType type, AdProviderId provider, std::string meta = "",
                               AdFormat format = AdFormat::Rewarded) {
        return AdEventRecord(type, format, "rewarded_shop", provider, "", "", std::move(meta));
    }
    static void Online(bool online) {
        engine::platform::Services::SetReachability(std::make_unique<engine::platform::FixedNetworkReachability>(online));
    }

    test_support::SimulatedGameBackend& server;
    int userId = 0;
};

TEST_F(AdPolicyAndEventsTest, ASyncedPolicyDecidesTheAdAndAWatchedHouseAdPaysItsCampaignIntoTheWallet) {
    server.Ads().SetPolicy(kPolicy, Json::parse(R"({"rewarded_default": {"day_impressions": 4}})"));
    WaitFor(Send());
    auto& store = DefaultAdConfigStore::Instance();
    ASSERT_TRUE(store.HasRemotePolicy());
    EXPECT_EQ(store.Current()->ServerTimeUnix, kNow);

    AdOrchestrator ads(nullptr, nullptr, nullptr, 1);
    auto direct = std::make_shared<WatchedToTheEnd>();
    ads.Registry().RegisterRewarded(direct);
    ads.Initialize({});
    // The count comes from the server's four impressions for the day, not from anything shown
    // here. It leaves room under the caps of 5 per session and 20 per day for both watches.
    EXPECT_EQ(ads.SessionTracker().GetOrCreate("rewarded_default").DayImpressions, 4);

    const int coins = root().Coins, gems = root().Gems;
    int watched = 0;
    // The policy has no `rewarded_shop` entry; the request is still served from the
    // `rewarded_default` placement's pool, as the campaign ids below show.
    ads.RequestRewarded("rewarded_shop");
    ads.ShowRewarded("rewarded_shop", "", [&] { ++watched; }, nullptr, nullptr);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(root().Coins, coins + 40);
    EXPECT_EQ(root().Gems, gems + 2);
    EXPECT_THAT(direct->campaigns, ::testing::ElementsAre("rw;1", "rw;1")) << "the next ad is asked for at once";
    EXPECT_TRUE(ads.IsRewardedReadyFor("rewarded_shop"));
    // One claim made at `kNow`. The semicolon of "rw;1" is stored as %3B.
    EXPECT_EQ(engine().preferences().GetString("ad_campaign_reward_state_v1"), "rw%3B1=1:" + std::to_string(kNow));

    // A second watch: the campaign is claimed out, so it pays nothing and the Reward is plain.
    ads.ShowRewarded("rewarded_shop", "", [&] { ++watched; }, nullptr, nullptr);
    EXPECT_EQ(watched, 2);
    EXPECT_EQ(root().Coins, coins + 40);

    AdEventReporter::Instance().Flush();
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    std::vector<std::string> types;
    for (const Json& e : server.AdEventsReceived()) types.push_back(e["type"]);
    // Two full rounds of request, filled, impression and reward, then the request and fill that
    // follow the second close. The rewards therefore stand at indexes 3 and 7.
    EXPECT_THAT(types, ::testing::ElementsAre("request", "filled", "impression", "reward", "request", "filled",
                                              "impression", "reward", "request", "filled"));
    const Json claim = server.AdEventsReceived()[3];
    EXPECT_EQ(claim["campaign_id"], "rw;1");
    EXPECT_EQ(claim["meta"], Json::parse(R"({"trigger":"complete","campaign_id":"rw;1","coins":40,"gems":2,"claims":1})"));
    // The second watch claimed nothing, so its reward event carries no campaign details.
    EXPECT_EQ(server.AdEventsReceived()[7]["meta"], Json::object());
}

TEST_F(AdPolicyAndEventsTest, OnlyHouseAdEventsAreQueuedInTheirUploadedForm) {
    // Offline, reports stay in the queue, where their stored form can be read.
    Online(false);
    AdEventReporter& reporter = AdEventReporter::Instance();
    reporter.Report(Event(AdEventType::Filled, AdProviderId::Tapsell));
    reporter.Report(Event(AdEventType::Filled, AdProviderId::Adivery));
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(engine().preferences().HasKey(AdEventReporter::PrefsKey));

    // The 40-character id is cut to 36. The empty campaign and token are left out of the stored
    // form, while the empty placement is kept and the empty meta becomes {}.
    reporter.Report(AdEventRecord(AdEventType::Click, AdFormat::AppOpen, "", AdProviderId::Direct, "", "", "",
                                  std::string(40, 'e'), 12));
    // Meta that does not parse as JSON is wrapped as {"value": ...}; the next record's valid array
    // is stored as it is.
    reporter.Report(AdEventRecord(AdEventType::Skip, AdFormat::Native, "native_menu", AdProviderId::Direct, "c1", "t1",
                                  "not json", std::string("id2"), 13));
    reporter.Report(AdEventRecord(AdEventType::ShowFail, AdFormat::Rewarded, "p", AdProviderId::Direct, "", "",
                                  R"([1,{"a":"\""}])", std::string("id3"), 14));
    EXPECT_EQ(engine().preferences().GetString(AdEventReporter::PrefsKey),
              R"([{"event_id":")" + std::string(36, 'e') +
                  R"(","type":"click","format":"appopen","placement":"","provider":"direct","ts":12,"meta":{}},)"
                  R"({"event_id":"id2","type":"skip","format":"native","placement":"native_menu","provider":"direct","campaign_id":"c1","decision_token":"t1","ts":13,"meta":{"value":"not json"}},)"
                  R"({"event_id":"id3","type":"show_fail","format":"rewarded","placement":"p","provider":"direct","ts":14,"meta":[1,{"a":"\""}]}])");
}

TEST_F(AdPolicyAndEventsTest, TheQueueSurvivesARestartKeepsWhatItCanReadAndGoesUpOnce) {
    Online(false);
    AdEventReporter::Instance().Report(Event(AdEventType::Impression, AdProviderId::Direct));
    const std::string firstId = Queue().at(0).EventId();
    Json stored = Json::parse(engine().preferences().GetString(AdEventReporter::PrefsKey));
    // Of the six entries added here, "u" and "p" are skipped for their type and provider. "a" is
    // read despite its capitals and spaces, and "n" falls back to the native format. The text in
    // the `ts` of "bad" stops the reading, so "after" is lost too. With the first record that
    // leaves three.
    stored.push_back(Json::parse(R"({"event_id":"u","type":"unknown","provider":"direct"})"));
    stored.push_back(Json::parse(R"({"event_id":"p","type":"click","provider":"network"})"));
    stored.push_back(Json::parse(R"({"event_id":"a","type":"CLICK","provider":" Direct ","format":"app_open","meta":"x"})"));
    stored.push_back(Json::parse(R"({"event_id":"n","type":"reward","provider":"direct","format":"video","ts":5})"));
    stored.push_back(Json::parse(R"({"event_id":"bad","type":"reward","provider":"direct","ts":"late"})"));
    stored.push_back(Json::parse(R"({"event_id":"after","type":"reward","provider":"direct"})"));
    engine().preferences().SetString(AdEventReporter::PrefsKey, stored.dump());
    engine().preferences().Save();

    Restart();
    Online(true);
    SignIn();
    server.Ads().SetPolicy(kPolicy);
    ASSERT_EQ(Queue().size(), 3u) << "unknown kinds are skipped, and the damage ends the reading";
    EXPECT_EQ(Queue()[0].EventId(), firstId);
    EXPECT_EQ(Queue()[1].Format(), AdFormat::AppOpen);
    EXPECT_EQ(Queue()[1].TimestampUnix(), kNow) << "no time stored: the time of loading";
    EXPECT_EQ(Queue()[2].Format(), AdFormat::Native);

    WaitFor(Send());  // applying a sync reply's ad policy asks for the upload
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    // Two more minutes give a repeated upload time to happen; the count must still be three.
    engine().Advance(120.0);
    ASSERT_EQ(server.AdEventsReceived().size(), 3u);
    EXPECT_EQ(server.AdEventsReceived()[0]["event_id"], firstId);
    EXPECT_EQ(server.AdEventsReceived()[1]["meta"], Json::object({{"value", "x"}}));
    EXPECT_EQ(engine().preferences().GetString(AdEventReporter::PrefsKey), "[]");
}

TEST_F(AdPolicyAndEventsTest, TheServersRefusalsBackOffDropOrRetry) {
    auto report = [](int count) {
        for (int i = 0; i < count; ++i) AdEventReporter::Instance().Report(Event(AdEventType::Request, AdProviderId::Direct));
    };
    // 429: a minute without uploads, a forced one included; then the batch goes.
    server.Ads().RefuseNextUploads({429});
    report(50);
    // Waiting for `Uploading` to turn false ensures the 429 has been handled, so the `Flush` below
    // meets the back-off and not an upload still under way.
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] {
        return fake_.FormsOf("ad_event").size() == 1 && !AdEventReporter::Instance().Uploading();
    }));
    AdEventReporter::Instance().Flush();
    // 58 seconds stay inside the minute; the 3 after them pass it.
    engine().Advance(58.0);
    EXPECT_EQ(fake_.FormsOf("ad_event").size(), 1u);
    engine().Advance(3.0);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_EQ(server.AdEventsReceived().size(), 50u);

    // 400 drops exactly its batch, also with newer records queued meanwhile.
    server.Ads().RefuseNextUploads({400});
    // The first 50 form the refused batch and the 20 after them stay queued. Those 20 arrive
    // later, making 50 + 20 = 70 received in all.
    report(50);
    report(20);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().size() == 20; }));
    engine().Advance(61.0);
    ASSERT_TRUE(test_support::RunFramesUntil(engine(), [&] { return Queue().empty(); }));
    EXPECT_EQ(server.AdEventsReceived().size(), 70u);
}

}  // namespace
