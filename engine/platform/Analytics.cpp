// Analytics layers: session state, timers and remote configuration, records to a sink.
#include "engine/platform/Analytics.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/time/Clock.h"

namespace engine::platform {
namespace {

// Turns game reports into JSON records and passes them to the sink given at construction. In the
// game-analytics service every record goes through Send, which drops ordinary events, without
// queuing them, outside a session or while submission is off; Initialize therefore has to come
// first. Ending a session leaves ids, timers and remote configuration in place. The metrics
// service calls its sink directly and needs Activate beforehand. Timers send nothing themselves:
// StopTimer hands the elapsed time back to the caller.
const char* FlowName(ResourceFlow flow) { return flow == ResourceFlow::Source ? "Source" : "Sink"; }

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Start";
}

double RealNow() { return Clock::Current().realtimeSinceStartup; }

}  // namespace

AnalyticsSink JsonLinesFileSink(std::string fileName) {
    // The engine is looked up for each record, not when the sink is made, so a sink may be created
    // before the engine exists; records arriving without one are dropped silently. The file is
    // reopened in append mode each time, so earlier lines are kept.
    return [fileName = std::move(fileName)](const nlohmann::ordered_json& record) {
        const Engine* engine = Engine::TryCurrent();
        if (!engine) return;
        std::ofstream out(engine->dataFolder() / fileName, std::ios::app | std::ios::binary);
        if (!out) {
            Log::Warning("Analytics: cannot write " + fileName);
            return;
        }
        // The replace handler substitutes invalid UTF-8 in names or ids; the default handler would
        // throw out of the reporting call.
        out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    };
}

void GameAnalyticsService::SetCustomId(std::string_view id) {
    if (!initialized_) customId_ = id;
}

void GameAnalyticsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // Generated once per service object, so a second session after EndSession keeps the same user
    // id.
    if (userId_.empty()) userId_ = crypto::RandomHex(16);
    Send({{"event", "initialize"}, {"build", build_}, {"customId", customId_},
          {"dimension01", dimension01_}, {"externalUserId", externalUserId_}});
}

void GameAnalyticsService::SetCustomDimension(int index, std::string_view value) {
    if (index < 2 || index > 3) return;
    Send({{"event", "custom_dimension"}, {"index", index}, {"value", value}});
}

void GameAnalyticsService::EndSession() {
    if (!initialized_) return;
    Send({{"event", "end_session"}});
    initialized_ = false;
}

void GameAnalyticsService::Send(nlohmann::ordered_json record) {
    // Session records pass even with submission off, so the start and end of a session are still
    // recorded when its events are not.
    const bool sessionRecord = record["event"] == "initialize" || record["event"] == "end_session";
    if (!sessionRecord && (!initialized_ || !submission_)) return;
    // ordered_json keeps insertion order, so starting with the service name puts it first in every
    // record.
    nlohmann::ordered_json stamped{{"service", "game_analytics"}};
    stamped.update(record);
    sink_(stamped);
}

void GameAnalyticsService::DesignEvent(std::string_view name, std::optional<double> value) {
    nlohmann::ordered_json record{{"event", "design"}, {"name", name}};
    // The key is left out when no value was given, which keeps a missing value distinct from 0.
    if (value) record["value"] = *value;
    Send(std::move(record));
}

void GameAnalyticsService::ProgressionEvent(ProgressionStatus status, std::string_view p1,
                                            std::string_view p2, std::string_view p3,
                                            std::optional<int> score) {
    nlohmann::ordered_json record{{"event", "progression"}, {"status", StatusName(status)},
                                  {"progression01", p1}, {"progression02", p2}, {"progression03", p3}};
    if (score) record["score"] = *score;
    Send(std::move(record));
}

void GameAnalyticsService::ResourceEvent(ResourceFlow flow, std::string_view currency, float amount,
                                         std::string_view itemType, std::string_view itemId) {
    Send({{"event", "resource"}, {"flow", FlowName(flow)}, {"currency", currency},
          {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void GameAnalyticsService::AdEvent(std::string_view action, std::string_view adType,
                                   std::string_view sdkName, std::string_view placement) {
    Send({{"event", "ad"}, {"action", action}, {"adType", adType}, {"sdkName", sdkName},
          {"placement", placement}});
}

void GameAnalyticsService::StartTimer(std::string_view key) {
    // Starting an existing key discards its accumulated time and begins again from zero.
    timers_.insert_or_assign(std::string(key), Timer{RealNow(), 0.0, true});
}

void GameAnalyticsService::PauseTimer(std::string_view key) {
    const auto it = timers_.find(key);
    if (it == timers_.end() || !it->second.running) return;
    // Folds the current stretch into the total. Started at 10.0 s, paused at 12.5, resumed at 20.0
    // and stopped at 21.0, a timer holds 2.5 + 1.0 = 3.5 s, and StopTimer returns 3500.
    it->second.accumulated += RealNow() - it->second.startedAt;
    it->second.running = false;
}

void GameAnalyticsService::ResumeTimer(std::string_view key) {
    const auto it = timers_.find(key);
    if (it == timers_.end() || it->second.running) return;
    it->second.startedAt = RealNow();
    it->second.running = true;
}

std::int64_t GameAnalyticsService::StopTimer(std::string_view key) {
    const auto it = timers_.find(key);
    if (it == timers_.end()) return 0;
    // Adds the last stretch if the timer is running and does nothing if it is already paused. It
    // erases no entry, so the iterator stays valid.
    PauseTimer(key);
    const auto milliseconds = static_cast<std::int64_t>(it->second.accumulated * 1000.0);
    timers_.erase(it);
    return milliseconds;
}

std::string GameAnalyticsService::RemoteConfigValue(std::string_view key, std::string_view fallback) const {
    const auto it = remoteConfig_.find(key);
    return it == remoteConfig_.end() ? std::string(fallback) : it->second;
}

void GameAnalyticsService::SetRemoteConfiguration(std::map<std::string, std::string, std::less<>> values,
                                                  std::string abTestingId, std::string abVariantId) {
    remoteConfig_ = std::move(values);
    abTestingId_ = std::move(abTestingId);
    abVariantId_ = std::move(abVariantId);
    remoteConfigsReady_ = true;
}

DesktopGameAnalytics::DesktopGameAnalytics() : GameAnalyticsService(JsonLinesFileSink("analytics.jsonl")) {
    const Settings& settings = Settings::Current();
    SetRemoteConfiguration({}, settings.GetString("analytics.ab_testing_id", ""),
                           settings.GetString("analytics.ab_variant_id", ""));
}

// The base is built before records_, which works because its constructor only stores the sink;
// nothing may be sent until this constructor finishes.
RecordingGameAnalytics::RecordingGameAnalytics()
    : GameAnalyticsService([this](const nlohmann::ordered_json& r) { records_.push_back(r); }) {}

void MetricsService::Activate(std::string_view apiKey, bool firstActivationAsUpdate) {
    // An empty key leaves the service inactive, so later events are dropped. The key itself is not
    // written to the record.
    if (apiKey.empty()) return;
    activated_ = true;
    sink_({{"service", "metrics"}, {"event", "activate"}, {"firstActivationAsUpdate", firstActivationAsUpdate}});
}

void MetricsService::ReportEvent(std::string_view name, std::string_view json) {
    if (!activated_) return;
    // The payload is stored as a JSON string, not parsed, so its quotes are escaped in the output
    // and malformed text does not throw here.
    sink_({{"service", "metrics"}, {"event", name}, {"payload", json}});
}

}  // namespace engine::platform
