// The desktop share stand-in and the recording double.
#include "engine/platform/ShareSheet.h"

#include "engine/platform/Services.h"

namespace engine::platform {

// A desktop share finishes within the call, filling the clipboard before the callback runs, while
// the recording sheet queues callbacks until Report releases them one at a time.
void DesktopShareSheet::Share(const ShareRequest& request, OnDone onDone) {
    Services::Clipboard().SetText(request.text + request.link + "\n" + request.file.string());
    if (onDone) onDone({kCopied, kClipboard});
}

void RecordingShareSheet::Share(const ShareRequest& request, OnDone onDone) {
    requests_.push_back(request);
    pending_.push_back(std::move(onDone));
}

bool RecordingShareSheet::Report(const ShareOutcome& outcome) {
    if (pending_.empty()) return false;
    OnDone done = std::move(pending_.front());
    // Removed before it runs, so a callback that shares or reports again sees an up-to-date queue.
    pending_.erase(pending_.begin());
    if (done) done(outcome);
    return true;
}

}  // namespace engine::platform
