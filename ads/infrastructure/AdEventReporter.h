// The ad-event queue: the events of the game's own house ads, kept in preference storage and
// uploaded in batches with "ad_event" so the backend can count its campaigns. Events of the ad
// networks go to analytics only.
#pragma once

#include <string>
#include <vector>

#include "ads/domain/AdInterfaces.h"
#include "backend/UploadQueue.h"
#include "engine/core/EngineModule.h"

namespace Ads::Infrastructure {

class AdEventReporter : public Domain::IAdEventReporter, public engine::EngineModule {
public:
    using AdEventFlushHost = UploadFlushHost;

    static constexpr std::string_view PrefsKey = "ad_event_queue_v1";
    static constexpr const char* HostName = "AdEventFlushHost";
    static constexpr std::size_t MaxBatchSize = 50;

    /// The reporter of the running game, made (and its stored queue loaded) on first use.
    static AdEventReporter& Instance();

    explicit AdEventReporter(engine::Engine& engine);

    /// Queues house-ad events; every other event is ignored.
    void Report(const Domain::AdEventRecord& record) override;
    /// A forced upload attempt.
    virtual void Flush() { queue_.Flush(); }
    void FlushForLifecycle() { queue_.FlushForLifecycle(); }
    void TickScheduledFlush() { queue_.TickScheduledFlush(); }
    /// After a logout or recovery the queue of the account that left is dropped.
    void ResetForIdentityChange() { queue_.ResetForIdentityChange(); }

    /// The "events_json" text of a batch: the first at most MaxBatchSize records.
    static std::string ToEventsJson(const std::vector<Domain::AdEventRecord>& records);

    const std::vector<Domain::AdEventRecord>& Queue() const { return queue_.Queue(); }
    bool Uploading() const { return queue_.Uploading(); }

    void Shutdown(engine::Engine&) override { queue_.Shutdown(); }

private:
    UploadQueue<Domain::AdEventRecord> queue_;
};

}  // namespace Ads::Infrastructure
