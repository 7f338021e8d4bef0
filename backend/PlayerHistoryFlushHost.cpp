// The reporter's tick and its pause and quit uploads.
#include "backend/PlayerHistoryFlushHost.h"

#include "backend/PlayerHistoryReporter.h"

namespace PlayerHistory::Infrastructure {

void PlayerHistoryFlushHost::Update() {
    if (_owner) _owner->TickScheduledFlush();
}

void PlayerHistoryFlushHost::OnApplicationPause(bool paused) {
    if (paused && _owner) _owner->FlushForLifecycle();
}

void PlayerHistoryFlushHost::OnApplicationQuit() {
    if (_owner) _owner->FlushForLifecycle();
}

}  // namespace PlayerHistory::Infrastructure
