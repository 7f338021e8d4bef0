// Opening a web or mail link with the system's handler: the interface, the desktop opener and a
// recording double for tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Hands the URL to the system; false when the URL was refused or the handler failed to start.
    virtual bool Open(std::string_view url) = 0;
    /// Opens a page the game wrote itself (an existing regular file) in the system browser;
    /// false when it is not such a file or the handler failed to start.
    virtual bool OpenLocalPage(const std::filesystem::path& page) = 0;
};

/// Opens http, https and mailto links with xdg-open; every other scheme is refused, so text that
/// reaches a link can never open a local file or run a script.
class DesktopLinkOpener final : public LinkOpener {
public:
    bool Open(std::string_view url) override;
    /// As a file:// URL of its absolute path, every byte outside the unreserved set escaped.
    bool OpenLocalPage(const std::filesystem::path& page) override;

    /// True when the URL's scheme is http, https or mailto, in any letter case.
    static bool IsAllowed(std::string_view url);
};

/// Records every URL instead of opening it.
class RecordingLinkOpener final : public LinkOpener {
public:
    /// result: what every Open reports, so tests can play a handler that fails.
    explicit RecordingLinkOpener(bool result = true) : result_(result) {}

    bool Open(std::string_view url) override;
    bool OpenLocalPage(const std::filesystem::path& page) override;

    /// The URLs passed to Open, oldest first.
    const std::vector<std::string>& Urls() const { return urls_; }
    /// The pages passed to OpenLocalPage, oldest first.
    const std::vector<std::filesystem::path>& Pages() const { return pages_; }

private:
    bool result_;
    std::vector<std::string> urls_;
    std::vector<std::filesystem::path> pages_;
};

}  // namespace engine::platform
