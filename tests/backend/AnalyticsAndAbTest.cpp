// The A/B assignment and the analytics bridges on the headless engine with recording services.
#include <gmock/gmock.h>

#include "backend/AbTestManagment.h"
#include "backend/MyGameAnalytics.h"
#include "tests/backend/BackendTestFixture.h"

namespace {

using AB_TestSystem::AbTestManagment;
using backend_tests::BackendTest;
using DataSaving::DataManager;
using engine::platform::RecordingGameAnalytics;
using engine::platform::RecordingMetrics;
using engine::platform::Services;
using Resolution = AbTestManagment::Resolution;

// Each test drives the real A/B manager and analytics bridges against recording services. The
// usual path is Boot, Configure on the recorder to fix the remote answer, Initialize to let it be
// read, then a few frames for the manager to notice it. The two counters handed to StartAb tell
// how often the wait for a group ended and how often a new config sync was asked for.
class AnalyticsTest : public BackendTest {
protected:
    // The cast holds because the fixture's constructor installs this recorder, and a test that
    // replaces the service must put the same type there. The service is looked up on each call, so
    // no reference to a replaced recorder is kept here.
    RecordingGameAnalytics& analytics() {
        return static_cast<RecordingGameAnalytics&>(Services::GameAnalytics());
    }
    // The callbacks keep the raw pointers, so both counters must live as long as the manager may
    // call back. The resync handler goes in first because PrepareConfigReady can report ready
    // before it returns, as it does for a test user.
    AbTestManagment& StartAb(int* readyCalls, int* resyncCalls) {
        auto& ab = engine().CreateObject("AB").AddComponent<AbTestManagment>();
        ab.SetConfigResyncHandler([resyncCalls] { ++*resyncCalls; });
        ab.PrepareConfigReady([readyCalls] { ++*readyCalls; });
        return ab;
    }
    MyGameAnalytics& Bridge() {
        return engine().CreateObject("Analytics").AddComponent<MyGameAnalytics>();
    }
};

TEST_F(AnalyticsTest, TheAssignmentFollowsTheServiceAnswer) {
    struct Case {
        const char* name;
        const char* abId;
        const char* variant;
        Resolution resolution;
        const char* group;
    };
    const Case cases[] = {
        {"id and variant", "exp", "b", Resolution::ReadyAssigned, "exp_b"},
        {"empty variant", "exp", "", Resolution::ReadyNotInExperiment, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A new recorder starts without the answer and the event switch of the case before.
        Services::SetGameAnalytics(std::make_unique<RecordingGameAnalytics>());
        Boot();
        int ready = 0, resync = 0;
        AbTestManagment& ab = StartAb(&ready, &resync);
        // The answer is set after the manager has begun to wait, so the two frames below must
        // carry it across. Id "exp" with variant "b" gives "exp_b"; an empty variant gives an
        // empty group, not "exp_".
        analytics().Configure({}, c.abId, c.variant);
        Bridge().Initialize();
        engine().AdvanceFrames(2);
        EXPECT_EQ(ready, 1) << "released without the time-out";
        EXPECT_EQ(ab.CurrentResolution(), c.resolution);
        // The odd start value shows that an empty group was really written and not just left over.
        std::string group = "unset";
        EXPECT_TRUE(ab.TryGetGroupForRequest(group));
        EXPECT_EQ(group, c.group);
        EXPECT_FALSE(analytics().eventSubmission()) << "off until a matching config is applied";
        // Having a group is not enough for events to flow: the backend must confirm the same one.
        // For the second case the confirmed group is the empty string, which counts as a match
        // too.
        ab.NotifyBackendConfigApplied(c.group);
        EXPECT_TRUE(analytics().eventSubmission());
    }
}

TEST_F(AnalyticsTest, ALaterAnswerWithAnotherGroupTurnsEventsOffAndResyncsOnce) {
    Boot();
    int ready = 0, resync = 0;
    // Here the answer exists before the manager starts, so the group is settled inside StartAb and
    // can be confirmed on the next line without a frame.
    analytics().Configure({}, "exp", "a");
    Bridge().Initialize();
    AbTestManagment& ab = StartAb(&ready, &resync);
    ab.NotifyBackendConfigApplied("exp_a");
    ASSERT_TRUE(analytics().eventSubmission());
    // The confirmed group is still "exp_a" while the assignment moves to "exp_b", so the two no
    // longer match. Events stop and one resync is requested, but the ready callback does not run a
    // second time.
    analytics().Configure({}, "exp", "b");
    engine().AdvanceFrames(2);
    EXPECT_EQ(ab.AssignedGroup(), "exp_b");
    EXPECT_FALSE(analytics().eventSubmission());
    EXPECT_EQ(resync, 1);
    EXPECT_EQ(ready, 1);
}

TEST_F(AnalyticsTest, WithoutAnAnswerTheTimeOutSendsTheStoredGroupOfThisUser) {
    Boot();
    // The stored marker stands for no group: it is sent as an empty string, as the last check
    // shows. The owner id beside it must be this user's for the entry to be used.
    DataManager::SaveStringData(AbTestManagment::AB_TEST_ID_AND_GROUP_KEY, "__none__", true);
    DataManager::SaveStringData(AbTestManagment::AB_TEST_OWNER_USER_ID_KEY, "12", true);
    int ready = 0, resync = 0;
    AbTestManagment& ab = StartAb(&ready, &resync);
    analytics().Initialize();  // initialised, but its remote configuration never comes
    // No answer at 7.5 seconds and release by 8.5 puts the time-out between the two.
    engine().Advance(7.5);
    EXPECT_EQ(ready, 0);
    engine().Advance(1.0);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ab.CurrentResolution(), Resolution::TimedOut);
    std::string group = "unset";
    EXPECT_TRUE(ab.TryGetGroupForRequest(group));
    EXPECT_EQ(group, "");
}

TEST_F(AnalyticsTest, AStoredAssignmentOfAnotherUserIsDiscarded) {
    Boot();
    DataManager::SaveStringData(AbTestManagment::AB_TEST_ID_AND_GROUP_KEY, "exp_a", true);
    // The owner differs from the running user, so the manager deletes the stored group while it
    // starts; no frame is needed before the check.
    DataManager::SaveStringData(AbTestManagment::AB_TEST_OWNER_USER_ID_KEY, "999", true);
    int ready = 0, resync = 0;
    StartAb(&ready, &resync);
    EXPECT_FALSE(DataManager::HasData(AbTestManagment::AB_TEST_ID_AND_GROUP_KEY));
}

TEST_F(AnalyticsTest, ATestUserNeverWaitsAndSendsNothing) {
    Boot();
    // The flag must be set before StartAb, which releases at once for such a user: ready is 1 with
    // no frame advanced.
    root().IsTestUser = true;
    int ready = 0, resync = 0;
    AbTestManagment& ab = StartAb(&ready, &resync);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(ab.CurrentResolution(), Resolution::TimedOut);
    Bridge().Initialize();
    AppMetricaActivator::Activate();
    EXPECT_FALSE(analytics().IsInitialized());
    EXPECT_FALSE(Services::Metrics().IsActivated());
}

TEST_F(AnalyticsTest, TheEnrollmentIdIsKeptAcrossLaunchesAndRotatesForTheNextOne) {
    Boot();
    Bridge().Initialize();
    const std::string first = analytics().customId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, MyGameAnalytics::EnrollmentId());
    EXPECT_EQ(analytics().externalUserId(), "") << "user id 12 has no server account";
    // Rotation changes the id that EnrollmentId returns from now on, but leaves the one already
    // given to the service alone. The next launch then hands over the rotated id.
    MyGameAnalytics::RotateEnrollmentId();
    EXPECT_EQ(analytics().customId(), first) << "a running session keeps its id";
    const std::string rotated = MyGameAnalytics::EnrollmentId();
    Restart();
    Services::SetGameAnalytics(std::make_unique<RecordingGameAnalytics>());
    Boot();
    Bridge().Initialize();
    EXPECT_EQ(analytics().customId(), rotated);
    EXPECT_NE(rotated, first);
}

TEST_F(AnalyticsTest, MetricsPayloadsAndTheActivationGate) {
    Boot();
    auto& metrics = static_cast<RecordingMetrics&>(Services::Metrics());
    // A report made before activation is dropped, not queued, so it is missing from the four
    // records counted below.
    AppMetricaActivator::ReportTutorialEvent("garage", 2);
    EXPECT_TRUE(metrics.records().empty()) << "not activated";
    engine::Settings::Current().Set("metrics.api_key", "00000000-0000-0000-0000-000000000000");
    AppMetricaActivator::Activate();
    AppMetricaActivator::ReportTutorialEvent("garage", 2);
    AppMetricaActivator::ReportTournamentEvent("join", "ev1", "", std::nullopt);
    AppMetricaActivator::ReportTournamentEvent("end", "ev1", "won", 3.5);
    // Three reports follow the activation yet four records are expected: activation leaves the
    // first itself, which is why the payload checks start at index 1.
    ASSERT_EQ(metrics.records().size(), 4u);
    EXPECT_EQ(metrics.records()[1]["payload"], R"({"tutorialName":"garage","startStep":"2"})");
    // An empty detail and a missing value leave their fields out altogether. The value 3.5 stays a
    // JSON number, while the tutorial step 2 is sent as text.
    EXPECT_EQ(metrics.records()[2]["payload"], R"({"action":"join","eventId":"ev1"})");
    EXPECT_EQ(metrics.records()[3]["payload"],
              R"({"action":"end","eventId":"ev1","detail":"won","value":3.5})");
}

}  // namespace
