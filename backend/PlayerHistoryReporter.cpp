// The player-history reporter: its queue item, its host and its sender.
#include "backend/PlayerHistoryReporter.h"

#include <memory>
#include <utility>

#include "engine/core/ModuleOnFirstUse.h"

namespace PlayerHistory::Infrastructure {

using Domain::PlayerHistoryRecord;

PlayerHistoryReporter& PlayerHistoryReporter::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    // The engine goes in twice: first as the place where the module is looked up and kept, then as
    // the argument for the reporter's constructor.
    return engine::ModuleOnFirstUse<PlayerHistoryReporter>(engine, engine);
}

PlayerHistoryReporter::PlayerHistoryReporter(engine::Engine& engine)
    : queue_(engine, std::string(PrefsKey), HostName, {},
             [](AccountManager& client, const std::vector<PlayerHistoryRecord>& batch,
                AccountManager::BatchCompletion done) {
                 // The completion is handed on with the batch, so the upload's outcome goes back
                 // to the queue without passing through this class.
                 client.SendPlayerHistoryEvents(batch, std::move(done));
             }) {}

std::string PlayerHistoryReporter::ToEventsJson(const std::vector<PlayerHistoryRecord>& records) {
    // Records past the fiftieth are left out: of 60 records the text holds the first 50, and the
    // other ten must wait for a later batch.
    return Domain::ToJsonArray(records, MaxBatchSize);
}

}  // namespace PlayerHistory::Infrastructure
