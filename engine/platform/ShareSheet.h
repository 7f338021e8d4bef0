// Handing a saved file with a text and a link to the platform's share sheet: the interface, the
// desktop stand-in (the clipboard) and a recording double for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

struct ShareRequest {
    /// A file the application has saved in its own folder.
    std::filesystem::path file;
    std::string subject;
    std::string text;
    std::string link;
};

/// What the sheet reports once it closes.
struct ShareOutcome {
    /// The platform's word for how it ended ("copied", "failed", ...).
    std::string result;
    /// The app or place the player chose; empty when there was none.
    std::string target;
};

class ShareSheet {
public:
    using OnDone = std::function<void(const ShareOutcome&)>;

    virtual ~ShareSheet() = default;
    /// Opens the sheet. `onDone` runs exactly once, later or during the call, also when the sheet
    /// could not open, so whoever waits on it is always released.
    virtual void Share(const ShareRequest& request, OnDone onDone) = 0;
};

/// The desktop has no share sheet: the text, the link and the file's path go on the clipboard,
/// reported at once as "copied" to "clipboard". Nothing is run and no file is opened.
class DesktopShareSheet final : public ShareSheet {
public:
    static constexpr const char* kCopied = "copied";
    static constexpr const char* kClipboard = "clipboard";

    void Share(const ShareRequest& request, OnDone onDone) override;
};

/// Records every request; the sheet reports back only when the test calls Report.
class RecordingShareSheet final : public ShareSheet {
public:
    void Share(const ShareRequest& request, OnDone onDone) override;

    /// The requests, oldest first.
    const std::vector<ShareRequest>& Requests() const { return requests_; }
    /// Sheets opened and not yet reported.
    std::size_t Pending() const { return pending_.size(); }
    /// Reports `outcome` to the oldest open sheet; false when none is open.
    bool Report(const ShareOutcome& outcome);

private:
    std::vector<ShareRequest> requests_;
    std::vector<OnDone> pending_;
};

}  // namespace engine::platform
