/*
 * Feeds house-ad events into an upload queue and defines how that queue sends a batch. Report
 * filters by provider before queueing; the queue later calls the function given in the
 * constructor, which turns the batch into JSON for the account client.
 */
#include "ads/infrastructure/AdEventReporter.h"

#include <memory>
#include <utility>

#include "engine/core/ModuleOnFirstUse.h"

namespace Ads::Infrastructure {

using Domain::AdEventRecord;

AdEventReporter& AdEventReporter::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    return engine::ModuleOnFirstUse<AdEventReporter>(engine, engine);
}

AdEventReporter::AdEventReporter(engine::Engine& engine)
    : queue_(engine, std::string(PrefsKey), HostName, {},
             [](AccountManager& client, const std::vector<AdEventRecord>& batch,
                AccountManager::BatchCompletion done) {
                 // The completion is handed on to the client with the request, not called here.
                 client.SendAdEvents(ToEventsJson(batch), std::move(done));
             }) {}

void AdEventReporter::Report(const AdEventRecord& record) {
    if (record.ProviderId() == Domain::AdProviderId::Direct) queue_.Report(record);
}

std::string AdEventReporter::ToEventsJson(const std::vector<AdEventRecord>& records) {
    return Domain::ToJsonArray(records, MaxBatchSize);
}

}  // namespace Ads::Infrastructure
