// The player-history queue and its uploads: records kept in preference storage, sent in batches
// through the backend client with timed retries, for the whole run of the game.
#pragma once

#include <string>
#include <vector>

#include "backend/PlayerHistoryRecord.h"
#include "backend/UploadQueue.h"
#include "engine/core/EngineModule.h"

namespace PlayerHistory::Infrastructure {

class PlayerHistoryReporter : public engine::EngineModule {
public:
    using PlayerHistoryRecord = Domain::PlayerHistoryRecord;

    static constexpr std::string_view PrefsKey = "player_history_queue_v1";
    static constexpr const char* HostName = "PlayerHistoryFlushHost";
    static constexpr std::size_t MaxBatchSize = 50;

    /// The reporter of the running game, made (and its stored queue loaded) on first use.
    static PlayerHistoryReporter& Instance();

    explicit PlayerHistoryReporter(engine::Engine& engine);

    /// Queues a record, stores the queue and starts or schedules an upload; never throws.
    virtual void Report(const PlayerHistoryRecord& record) { queue_.Report(record); }
    /// A forced upload attempt.
    virtual void Flush() { queue_.Flush(); }
    /// The forced attempt of a pause or quit.
    void FlushForLifecycle() { queue_.FlushForLifecycle(); }
    /// The host's per-frame check of the scheduled upload.
    void TickScheduledFlush() { queue_.TickScheduledFlush(); }
    /// After a logout or recovery the queue of the account that left is dropped.
    void ResetForIdentityChange() { queue_.ResetForIdentityChange(); }

    /// The "events_json" text of a batch: the first at most MaxBatchSize records.
    static std::string ToEventsJson(const std::vector<PlayerHistoryRecord>& records);

    const std::vector<PlayerHistoryRecord>& Queue() const { return queue_.Queue(); }

    void Shutdown(engine::Engine&) override { queue_.Shutdown(); }

private:
    UploadQueue<PlayerHistoryRecord> queue_;
};

}  // namespace PlayerHistory::Infrastructure
