// Campaign rewards: the eligibility test, the claim ledger's saved form (hostile ids included)
// and its merge with the server's counts, and a claim with its Reward event.
#include <gmock/gmock.h>

#include "ads/application/AdRewardClaimService.h"
#include "engine/platform/Services.h"
#include "engine/storage/Preferences.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using namespace Ads::Domain;
using Ads::Application::AdCampaignRewardTracker;
using Ads::Application::AdRewardClaimService;

// Checks campaign rewards from the rule up to the paid claim. The first test runs the eligibility
// evaluator on a table of offers and claim states, the second turns the ledger into text and back,
// and the last two run the ledger on the engine's preferences. In those, the fixture itself is the
// event reporter and the reward granter, so each grant and event lands in a list the test can
// compare. The device clock stands still at 10,000, which makes cooldowns and saved times exact.
std::shared_ptr<AdRewardOffer> Offer(int maxClaims, int cooldown, AdRewardTrigger trigger = AdRewardTrigger::Click) {
    auto offer = std::make_shared<AdRewardOffer>();
    offer->Enabled = true;
    offer->Payload.Coins = 50;
    offer->MaxClaims = maxClaims;
    offer->CooldownSeconds = cooldown;
    offer->Trigger = trigger;
    return offer;
}

TEST(AdRewardEligibilityTest, ClaimsAreLimitedInNumberAndSpacedByTheCooldown) {
    struct Case {
        std::shared_ptr<const AdRewardOffer> offer;
        AdUserCampaignRewardState state;
        std::int64_t now;
        const char* reason;
    };
    // Zero claims and zero cooldown set no limits, so the disabled flag is the only reason left to
    // refuse this offer.
    auto disabled = Offer(0, 0);
    disabled->Enabled = false;
    auto extrasOnly = Offer(0, 0);
    // Both amounts are zero, yet the extra item alone is enough to make it an offer.
    extrasOnly->Payload = {0, 0, {{"nitro", 2}}};
    // A cooldown of 3600 after a claim at 900 ends at 4500, and that very second is already
    // eligible. A time of 0 passes although it lies before the claim, while 100, also before it,
    // still counts as cooling down. A limit of 0 lets even 99 claims through.
    for (const Case& c : {Case{nullptr, {}, 1000, "no_offer"}, Case{disabled, {}, 1000, "no_offer"},
                          Case{Offer(3, 0), {2, 900}, 1000, "eligible"}, Case{Offer(3, 0), {3, 900}, 1000, "max_claims"},
                          Case{Offer(0, 0), {99, 900}, 1000, "eligible"},
                          Case{Offer(0, 3600), {1, 900}, 1000, "cooldown"},
                          Case{Offer(0, 3600), {1, 900}, 4500, "eligible"},
                          Case{Offer(0, 3600), {1, 900}, 0, "eligible"},
                          Case{Offer(0, 3600), {1, 900}, 100, "cooldown"},
                          Case{extrasOnly, {}, 1000, "eligible"}}) {
        const AdRewardEligibility result = AdRewardEligibilityEvaluator::Evaluate(c.offer, &c.state, c.now);
        EXPECT_EQ(result.Reason, c.reason) << c.reason << " at " << c.now;
        EXPECT_EQ(result.IsEligible, std::string(c.reason) == "eligible");
    }
    auto hidden = Offer(1, 0);
    hidden->OnIneligible = AdRewardIneligibleBehavior::Hide;
    // One claim uses up the offer's limit of one, so both checks below start from the same refusal
    // and differ only in OnIneligible.
    const AdUserCampaignRewardState claimed{1, 5};
    EXPECT_FALSE(AdRewardEligibilityEvaluator::Evaluate(hidden, &claimed, 10).CanServeCreative());
    hidden->OnIneligible = AdRewardIneligibleBehavior::ShowWithoutReward;
    EXPECT_TRUE(AdRewardEligibilityEvaluator::Evaluate(hidden, &claimed, 10).CanServeCreative());
}

TEST(AdClaimLedgerTest, TheSavedFormReadsBackEveryIdAndSkipsDamagedEntries) {
    // The second id holds each separator of the saved form as well as a percent sign, so writing
    // it unescaped would break the text apart. The map's order also fixes the order of the
    // entries.
    std::map<std::string, AdUserCampaignRewardState> states = {
        {"spring", {2, 900}}, {"a;b=c:d%25", {1, 5}}, {"x", {1, 960}}};
    const std::string text = AdCampaignRewardTracker::Serialize(states, {});
    // An entry is the id, the claim count and the time of the last claim. The percent sign is
    // escaped too, so %25 inside an id becomes %2525 and reads back as %25.
    EXPECT_EQ(text, "a%3Bb%3Dc%3Ad%2525=1:5;spring=2:900;x=1:960") << "plain ids stay byte for byte";
    EXPECT_EQ(AdCampaignRewardTracker::Deserialize(text), states);
    // One character over the limit is enough for the entry to be left out, while the others are
    // written as before.
    states[std::string(AdCampaignRewardTracker::MaxStoredIdLength + 1, 'z')] = {1, 1};
    EXPECT_EQ(AdCampaignRewardTracker::Serialize(states, {}), text) << "an overlong id is not stored";

    // Entries a, d and e%zz survive. The rest are dropped one by one: an empty entry, a count that
    // is no number, a missing time, an empty id and a third field.
    const auto read = AdCampaignRewardTracker::Deserialize("a=1:5;;b=x:7;c=2;=3:4;d=4:9;e%zz=1:1;f=1:2:3");
    EXPECT_EQ(read.size(), 3u);
    EXPECT_EQ(read.at("a").RewardClaims, 1);
    EXPECT_EQ(read.at("d").LastRewardAtUnix, 9);
    EXPECT_TRUE(read.contains("e%zz")) << "a stray percent sign of older text reads as it stands";
}

class AdClaimTest : public test_support::HeadlessEngineTest, public IAdEventReporter, public IAdRewardGranter {
protected:
    AdClaimTest() {
        // The clock moves only when told to, so a claim is stamped 10000 and a second one comes
        // zero seconds later.
        engine::platform::Services::SetDeviceClock(std::make_unique<engine::platform::ManualDeviceClock>(10'000));
    }
    ~AdClaimTest() override { engine::platform::Services::SetDeviceClock(nullptr); }
    void Report(const AdEventRecord& record) override { events.push_back(record); }
    void Grant(const AdRewardPayload& payload, std::string_view source, std::string_view item) override {
        grants.push_back(std::to_string(payload.Coins) + " " + std::string(source) + " " + std::string(item));
    }
    static AdDecision Decision(std::shared_ptr<const AdRewardOffer> offer, bool eligible) {
        // The eligibility is handed in as a finished verdict, so a test can make a decision that
        // disagrees with what the offer alone would allow.
        return AdDecision(AdProviderId::Direct, "native_menu", AdFormat::Native, "spring", "", "tok", std::nullopt,
                          std::nullopt, {}, AdRewardDecision{offer, eligible, "spring"});
    }
    engine::Preferences& prefs() { return engine().preferences(); }

    std::vector<AdEventRecord> events;
    std::vector<std::string> grants;
};

TEST_F(AdClaimTest, AClaimIsCountedOncePerCooldownPaidAndReportedAndSurvivesARestart) {
    {
        // The inner block ends the lives of this ledger and its service before the restart, so
        // what is read afterwards can only come from the saved text.
        AdCampaignRewardTracker ledger(&prefs());
        AdRewardClaimService claims(ledger, this, this);
        const auto offer = Offer(3, 3600);
        const AdDecision decision = Decision(offer, true);
        EXPECT_FALSE(claims.TryClaim(&decision, AdRewardTrigger::Complete, "")) << "the offer pays for clicks";
        EXPECT_TRUE(claims.TryClaim(&decision, AdRewardTrigger::Click, "native_popup"));
        // No time has passed since the first claim, which is less than the 3600 seconds of
        // cooldown, although two of the three claims are still left.
        EXPECT_FALSE(claims.TryClaim(&decision, AdRewardTrigger::Click, "native_popup")) << "cooling down";
        // This offer has neither a limit nor a cooldown, so only the verdict stored in the
        // decision can refuse it.
        const AdDecision ineligible = Decision(Offer(0, 0), false);
        EXPECT_FALSE(claims.TryClaim(&ineligible, AdRewardTrigger::Click, "")) << "not claimable when decided";
        EXPECT_THAT(grants, ::testing::ElementsAre("50 AdOffer spring"));
        // The three refused attempts must leave no trace: one grant and one event, both from the
        // accepted claim.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Type(), AdEventType::Reward);
        EXPECT_EQ(events[0].DecisionToken(), "tok");
        EXPECT_EQ(events[0].MetaJson(),
                  R"({"trigger":"click","campaign_id":"spring","coins":50,"gems":0,"claims":1,"surface":"native_popup"})");
    }
    EXPECT_EQ(prefs().GetString(AdCampaignRewardTracker::PrefsKey), "spring=1:10000");
    Restart();
    AdCampaignRewardTracker ledger(&prefs());
    // The new ledger has made no claim of its own, so finding the campaign proves that it was
    // loaded from the preferences.
    ASSERT_NE(ledger.Get("spring"), nullptr);
    EXPECT_EQ(ledger.Get("spring")->RewardClaims, 1);
}

TEST_F(AdClaimTest, TheServersCountsMergeByTheLargerValueAndGeneratedIdsAreNeverStored) {
    AdCampaignRewardTracker ledger(&prefs());
    ledger.RecordClaim("spring", 0);
    ledger.RecordClaim("spring", 0);
    // The ledger now holds three claims with the last at 10060, against the server's five with the
    // last at 10000, so each side is ahead in one field.
    ledger.RecordClaim("spring", 10'060);
    ledger.RecordClaim("made-up", 10'000);
    AdPlatformConfig policy;
    // The entry with the empty id must not reach the saved text, which is compared in full at the
    // end.
    policy.UserCampaignRewardState = {{"spring", {5, 10'000}}, {"", {9, 9}}};
    RewardedCampaignConfig generated;
    generated.Id = "made-up";
    // The claim above was recorded before the ledger could know the id was generated; seeding with
    // this policy is what keeps it out of the preferences.
    generated.IdGenerated = true;
    policy.RewardedCampaignPools["rw"] = {generated};
    ledger.SeedFromConfig(&policy);
    // The fields merge separately: the count comes from the server and the time from the device.
    EXPECT_EQ(ledger.Get("spring")->RewardClaims, 5);
    EXPECT_EQ(ledger.Get("spring")->LastRewardAtUnix, 10'060);
    EXPECT_EQ(ledger.Get("made-up")->RewardClaims, 1) << "counted for this policy";
    EXPECT_EQ(prefs().GetString(AdCampaignRewardTracker::PrefsKey), "spring=5:10060");
}

}  // namespace
