// The player-history reporter: the stored queue, the upload timing and the answers.
#include "backend/PlayerHistoryReporter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/PlayerHistoryFlushHost.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/ParseLimits.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Clock.h"

namespace PlayerHistory::Infrastructure {

using Domain::PlayerHistoryRecord;

PlayerHistoryReporter& PlayerHistoryReporter::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* reporter = engine.GetModule<PlayerHistoryReporter>()) return *reporter;
    auto made = std::make_unique<PlayerHistoryReporter>(engine);
    PlayerHistoryReporter& reporter = *made;
    engine.AddModule(std::move(made));
    return reporter;
}

PlayerHistoryReporter::PlayerHistoryReporter(engine::Engine& engine) : engine_(engine) { Load(); }

double PlayerHistoryReporter::Now() { return engine::Time::realtimeSinceStartup(); }

std::string PlayerHistoryReporter::ToEventsJson(const std::vector<PlayerHistoryRecord>& records) {
    return Domain::ToJsonArray(records, MaxBatchSize);
}

void PlayerHistoryReporter::Load() {
    auto& prefs = engine_.preferences();
    if (!prefs.HasKey(PrefsKey)) return;
    const auto parsed = engine::json::TryParseWithin<nlohmann::ordered_json>(
        prefs.GetString(PrefsKey));
    if (!parsed || !parsed->is_array()) return;
    try {
        for (const auto& element : *parsed)
            if (auto record = PlayerHistoryRecord::FromJson(element))
                _queue.push_back(*std::move(record));
    } catch (const std::exception&) {
        // A damaged element ends the reading; what was read before it stays queued.
    }
    if (_queue.empty()) return;
    // Due at once: the first tick after a host exists sends the records left from a last run.
    _flushScheduled = true;
    _flushDueRealtime = 0.0;
}

void PlayerHistoryReporter::Store() {
    auto& prefs = engine_.preferences();
    prefs.SetString(PrefsKey, Domain::ToJsonArray(_queue, MaxQueue));
    prefs.Save();
}

void PlayerHistoryReporter::Report(const PlayerHistoryRecord& record) {
    if (shutDown_) return;
    try {
        _queue.push_back(record);
        while (_queue.size() > MaxQueue) _queue.erase(_queue.begin());
        Store();
        if (_queue.size() >= FlushThreshold)
            TryFlush(true);
        else
            ScheduleFlush(FlushIntervalSeconds);
    } catch (const std::exception&) {
        // Recording never interrupts the game.
    }
}

void PlayerHistoryReporter::Flush() {
    if (!shutDown_) TryFlush(true);
}

void PlayerHistoryReporter::ResetForIdentityChange() {
    _queue.clear();
    _flushing = false;
    _flushScheduled = false;
    _backoffUntilRealtime = 0.0;
    identity_ = std::make_shared<bool>(true);
}

void PlayerHistoryReporter::Shutdown(engine::Engine&) {
    shutDown_ = true;
    if (_host) _host->Bind(nullptr);
}

void PlayerHistoryReporter::EnsureHost() {
    if (_host) return;
    engine::GameObject& object = engine_.CreateObject(PlayerHistoryFlushHost::kObjectName);
    engine_.DontDestroyOnLoad(object);
    auto& host = object.AddComponent<PlayerHistoryFlushHost>();
    host.Bind(this);
    _host = &host;
}

void PlayerHistoryReporter::ScheduleFlush(double delaySeconds) {
    if (_queue.empty() || shutDown_) return;
    EnsureHost();
    const double due = std::max(Now() + std::max(delaySeconds, 0.0), _backoffUntilRealtime);
    if (_flushScheduled && _flushDueRealtime <= due) return;
    _flushScheduled = true;
    _flushDueRealtime = due;
}

void PlayerHistoryReporter::TickScheduledFlush() {
    if (!_flushScheduled || _flushing || _queue.empty() || Now() < _flushDueRealtime) return;
    _flushScheduled = false;
    TryFlush(false);
}

void PlayerHistoryReporter::TryFlush(bool forced) {
    if (_flushing || _queue.empty()) return;
    if (Now() < _backoffUntilRealtime) {
        ScheduleFlush(_backoffUntilRealtime - Now());
        return;
    }
    AccountManager* client = AccountManager::Instance.Get();
    if (!client || !client->IsConnectToNet()) {
        ScheduleFlush(FlushIntervalSeconds);
        return;
    }
    if (forced) _flushScheduled = false;
    _flushing = true;
    const std::size_t count = std::min(MaxBatchSize, _queue.size());
    std::vector<PlayerHistoryRecord> batch(_queue.begin(), _queue.begin() + count);
    std::vector<std::string> ids;
    for (const auto& record : batch) ids.push_back(record.EventId());
    client->SendPlayerHistoryEvents(
        batch, [this, identity = std::weak_ptr<const bool>(identity_), ids = std::move(ids)](
                   bool success, bool rateLimited, bool dropBatch) {
            if (identity.expired() || shutDown_) return;
            OnBatchAnswered(ids, success, rateLimited, dropBatch);
        });
}

void PlayerHistoryReporter::OnBatchAnswered(const std::vector<std::string>& batchIds, bool success,
                                            bool rateLimited, bool dropBatch) {
    _flushing = false;
    if (rateLimited) {
        _backoffUntilRealtime = Now() + RateLimitBackoffSeconds;
        ScheduleFlush(RateLimitBackoffSeconds);
        return;
    }
    if (!success && !dropBatch) {
        _backoffUntilRealtime = Now() + NetworkRetrySeconds;
        ScheduleFlush(NetworkRetrySeconds);
        return;
    }
    // By id: the queue may have grown or been trimmed while the batch was on its way.
    std::erase_if(_queue, [&](const PlayerHistoryRecord& record) {
        return std::find(batchIds.begin(), batchIds.end(), record.EventId()) != batchIds.end();
    });
    try {
        Store();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PlayerHistory: the queue cannot be stored: ") + e.what());
    }
    if (_queue.empty()) {
        _flushScheduled = false;
    } else if (success) {
        TryFlush(true);
    } else {
        ScheduleFlush(FlushIntervalSeconds);
    }
}

}  // namespace PlayerHistory::Infrastructure
