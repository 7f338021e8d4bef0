// The two analytics services the game reports to, as layers of our own: a game-analytics
// service (design, progression, resource and ad events, named timers, remote configuration and
// experiment ids) and a metrics service (named events with a JSON payload). What they would
// send goes to a sink: on the desktop a JSON-lines file in the data folder, in tests a list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::platform {

/// Receives every record a service would send, in order.
using AnalyticsSink = std::function<void(const nlohmann::ordered_json&)>;

/// Appends each record as one line of JSON to `<data folder>/<fileName>`.
AnalyticsSink JsonLinesFileSink(std::string fileName);

enum class ResourceFlow { Source, Sink };
enum class ProgressionStatus { Start, Complete, Fail };

class GameAnalyticsService {
public:
    explicit GameAnalyticsService(AnalyticsSink sink) : sink_(std::move(sink)) {}
    virtual ~GameAnalyticsService() = default;

    bool IsInitialized() const { return initialized_; }
    void SetBuild(std::string_view build) { build_ = build; }
    /// Taken only before Initialize(), as the service keeps the id of its session.
    void SetCustomId(std::string_view id);
    void SetCustomDimension01(std::string_view value) { dimension01_ = value; }
    /// Dimensions 2 and 3, which change during a session: recorded when set (index outside 2..3
    /// is ignored).
    void SetCustomDimension(int index, std::string_view value);
    void SetExternalUserId(std::string_view id) { externalUserId_ = id; }
    void Initialize();
    /// While off, events are dropped.
    void SetEventSubmission(bool on) { submission_ = on; }
    bool eventSubmission() const { return submission_; }
    void EndSession();

    void DesignEvent(std::string_view name, std::optional<double> value = std::nullopt);
    void ProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2 = {},
                          std::string_view p3 = {}, std::optional<int> score = std::nullopt);
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                       std::string_view itemType, std::string_view itemId);
    void AdEvent(std::string_view action, std::string_view adType, std::string_view sdkName,
                 std::string_view placement);

    /// Named timers of real time; StopTimer returns the running time in milliseconds (0 when
    /// the timer was never started).
    void StartTimer(std::string_view key);
    void PauseTimer(std::string_view key);
    void ResumeTimer(std::string_view key);
    std::int64_t StopTimer(std::string_view key);

    bool IsRemoteConfigsReady() const { return remoteConfigsReady_; }
    std::string RemoteConfigValue(std::string_view key, std::string_view fallback) const;
    const std::string& ABTestingId() const { return abTestingId_; }
    const std::string& ABTestingVariantId() const { return abVariantId_; }
    /// The service's own id of this player.
    const std::string& UserId() const { return userId_; }
    const std::string& customId() const { return customId_; }
    const std::string& externalUserId() const { return externalUserId_; }

protected:
    /// What the remote configuration says once it is ready (tests and settings set it).
    void SetRemoteConfiguration(std::map<std::string, std::string, std::less<>> values,
                                std::string abTestingId, std::string abVariantId);

private:
    struct Timer {
        double startedAt = 0.0;  ///< real seconds since start-up
        double accumulated = 0.0;
        bool running = false;
    };
    void Send(nlohmann::ordered_json record);

    AnalyticsSink sink_;
    bool initialized_ = false;
    bool submission_ = true;
    bool remoteConfigsReady_ = false;
    std::string build_, customId_, dimension01_, externalUserId_, userId_;
    std::string abTestingId_, abVariantId_;
    std::map<std::string, std::string, std::less<>> remoteConfig_;
    std::map<std::string, Timer, std::less<>> timers_;
};

/// The desktop service: records to "analytics.jsonl"; its remote configuration is ready at
/// once with no experiment, unless the settings "analytics.ab_testing_id" and
/// "analytics.ab_variant_id" assign one.
class DesktopGameAnalytics final : public GameAnalyticsService {
public:
    DesktopGameAnalytics();
};

/// The test double: records in memory; the test decides the remote configuration.
class RecordingGameAnalytics final : public GameAnalyticsService {
public:
    RecordingGameAnalytics();
    const std::vector<nlohmann::ordered_json>& records() const { return records_; }
    void Configure(std::map<std::string, std::string, std::less<>> values, std::string abTestingId,
                   std::string abVariantId) {
        SetRemoteConfiguration(std::move(values), std::move(abTestingId), std::move(abVariantId));
    }

private:
    std::vector<nlohmann::ordered_json> records_;
};

class MetricsService {
public:
    explicit MetricsService(AnalyticsSink sink) : sink_(std::move(sink)) {}
    virtual ~MetricsService() = default;

    void Activate(std::string_view apiKey, bool firstActivationAsUpdate);
    bool IsActivated() const { return activated_; }
    /// Sends a named event with a JSON text payload; dropped while not activated.
    void ReportEvent(std::string_view name, std::string_view json);

private:
    AnalyticsSink sink_;
    bool activated_ = false;
};

class DesktopMetrics final : public MetricsService {
public:
    DesktopMetrics() : MetricsService(JsonLinesFileSink("metrics.jsonl")) {}
};

class RecordingMetrics final : public MetricsService {
public:
    RecordingMetrics() : MetricsService([this](const nlohmann::ordered_json& r) { records_.push_back(r); }) {}
    const std::vector<nlohmann::ordered_json>& records() const { return records_; }

private:
    std::vector<nlohmann::ordered_json> records_;
};

}  // namespace engine::platform
