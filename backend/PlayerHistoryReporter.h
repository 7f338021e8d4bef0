// The player-history queue and its uploads: records kept in preference storage, sent in batches
// through the backend client with timed retries, for the whole run of the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/PlayerHistoryRecord.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"

namespace PlayerHistory::Infrastructure {

class PlayerHistoryFlushHost;

class PlayerHistoryReporter : public engine::EngineModule {
public:
    using PlayerHistoryRecord = Domain::PlayerHistoryRecord;

    static constexpr std::string_view PrefsKey = "player_history_queue_v1";
    static constexpr std::size_t MaxQueue = 200;
    static constexpr std::size_t MaxBatchSize = 50;
    static constexpr std::size_t FlushThreshold = 50;
    /// Seconds of real time: the delay after a new record, the offline retry, the wait after a
    /// dropped batch.
    static constexpr double FlushIntervalSeconds = 60.0;
    /// Seconds of real time before another upload after a failed one.
    static constexpr double NetworkRetrySeconds = 30.0;
    /// Seconds of real time without any upload after the server refused for rate.
    static constexpr double RateLimitBackoffSeconds = 60.0;

    /// The reporter of the running game, made (and its stored queue loaded) on first use.
    static PlayerHistoryReporter& Instance();

    explicit PlayerHistoryReporter(engine::Engine& engine);

    /// Queues a record, stores the queue and starts or schedules an upload; never throws.
    virtual void Report(const PlayerHistoryRecord& record);
    /// A forced upload attempt.
    virtual void Flush();
    /// The forced attempt of a pause or quit.
    void FlushForLifecycle() { Flush(); }
    /// The host's per-frame check of the scheduled upload.
    void TickScheduledFlush();
    /// After a logout or recovery: the records belong to the account that left, so the queue
    /// is dropped (the wipe already deleted its stored copy), the schedule cancelled and an
    /// answer still on its way ignored.
    void ResetForIdentityChange();

    /// The "events_json" text of a batch: the first at most MaxBatchSize records.
    static std::string ToEventsJson(const std::vector<PlayerHistoryRecord>& records);

    const std::vector<PlayerHistoryRecord>& Queue() const { return _queue; }

    void Shutdown(engine::Engine&) override;

private:
    void Load();
    void Store();
    void TryFlush(bool forced);
    void ScheduleFlush(double delaySeconds);
    void OnBatchAnswered(const std::vector<std::string>& batchIds, bool success, bool rateLimited,
                         bool dropBatch);
    void EnsureHost();
    static double Now();

    engine::Engine& engine_;
    std::vector<PlayerHistoryRecord> _queue;
    bool _flushing = false;
    double _backoffUntilRealtime = 0.0;
    bool _flushScheduled = false;
    double _flushDueRealtime = 0.0;
    engine::Ref<PlayerHistoryFlushHost> _host;
    bool shutDown_ = false;
    /// Answers of batches sent before the last identity change find theirs expired.
    std::shared_ptr<const bool> identity_ = std::make_shared<bool>(true);
};

}  // namespace PlayerHistory::Infrastructure
