// The analytics layers: session rules, submission switch, timers on real time, the file sink.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/platform/Analytics.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using engine::platform::RecordingGameAnalytics;

class AnalyticsTest : public test_support::HeadlessEngineTest {};

// Two of the three design events must vanish: "before" comes ahead of Initialize, and "off" is
// sent while submission is disabled. That leaves two records, the initialize entry and the last
// event.
TEST_F(AnalyticsTest, CustomIdIsFixedAtInitializeAndEventsNeedASessionWithSubmissionOn) {
    RecordingGameAnalytics ga;
    ga.DesignEvent("before");
    ga.SetCustomId("first");
    ga.Initialize();
    ga.SetCustomId("second");
    EXPECT_EQ(ga.customId(), "first");
    ga.SetEventSubmission(false);
    ga.DesignEvent("off");
    ga.SetEventSubmission(true);
    ga.DesignEvent("App Pause:Main menu", 2.5);
    ASSERT_EQ(ga.records().size(), 2u);
    EXPECT_EQ(ga.records()[0]["event"], "initialize");
    // Compares the whole dump, so the order of the keys counts as well as their values.
    EXPECT_EQ(ga.records()[1].dump(),
              R"({"service":"game_analytics","event":"design","name":"App Pause:Main menu","value":2.5})");
    EXPECT_FALSE(ga.UserId().empty());
}

TEST_F(AnalyticsTest, TimersCountRealTimeWithoutPauses) {
    RecordingGameAnalytics ga;
    ga.StartTimer("run");
    engine().Advance(1.0);
    ga.PauseTimer("run");
    engine().Advance(5.0);
    ga.ResumeTimer("run");
    engine().Advance(0.5);
    // Only the running spans count, 1.0 + 0.5 s, reported in milliseconds; the 5 s spent paused
    // are left out. An unknown timer gives 0 instead of an error.
    EXPECT_NEAR(static_cast<double>(ga.StopTimer("run")), 1500.0, 20.0);
    EXPECT_EQ(ga.StopTimer("never started"), 0);
}

TEST_F(AnalyticsTest, MetricsDropEventsUntilActivatedAndTheDesktopFileGetsJsonLines) {
    engine::platform::DesktopMetrics metrics;
    metrics.ReportEvent("tutorial", R"({"tutorialName":"garage","startStep":"1"})");
    metrics.Activate("00000000-0000-0000-0000-000000000000", false);
    metrics.ReportEvent("tutorial", R"({"tutorialName":"garage","startStep":"1"})");
    // Read while metrics is still alive, so the lines must reach the file without waiting for its
    // destructor.
    std::ifstream file(engine().dataFolder() / "metrics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The payload stays a string of escaped JSON and is not nested as an object.
    EXPECT_EQ(lines[1],
              R"({"service":"metrics","event":"tutorial","payload":"{\"tutorialName\":\"garage\",\"startStep\":\"1\"}"})");
}

}  // namespace
