// The desktop link opener (scheme allow-list, xdg-open without a shell) and the recording double.
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http", "https", "mailto"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The query and fragment can carry the player's own text (a mail body), so log lines stop
// before them.
std::string_view WithoutQuery(std::string_view url) {
    return url.substr(0, url.find_first_of("?#"));
}

/// Starts xdg-open on the URL without a shell and without waiting for it.
bool SpawnOpener(std::string_view url);

}  // namespace

bool DesktopLinkOpener::IsAllowed(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    return std::ranges::any_of(kAllowedSchemes, [scheme](std::string_view allowed) {
        return EqualsIgnoringCase(scheme, allowed);
    });
}

bool DesktopLinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Link refused, its scheme is not allowed: " + std::string(WithoutQuery(url)));
        return false;
    }
    return SpawnOpener(url);
}

bool DesktopLinkOpener::OpenLocalPage(const std::filesystem::path& page) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(page, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        Log::Warning("Page not opened, it is not a file: " + page.filename().string());
        return false;
    }
    std::string url = "file://";
    for (const unsigned char c : absolute.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url.push_back(static_cast<char>(c));
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            url += {'%', kHex[c >> 4], kHex[c & 0xF]};
        }
    }
    return SpawnOpener(url);
}

namespace {

bool SpawnOpener(std::string_view url) {
    // No shell: the URL is one argument, and its scheme means it never starts with '-'.
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // The game does not wait for the browser; a waiter reaps the opener so it leaves no zombie.
    try {
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error&) {
        // Without a waiter the finished opener only stays a zombie until the game exits.
    }
    return true;
}

}  // namespace

bool RecordingLinkOpener::Open(std::string_view url) {
    urls_.emplace_back(url);
    return result_;
}

bool RecordingLinkOpener::OpenLocalPage(const std::filesystem::path& page) {
    pages_.push_back(page);
    return result_;
}

}  // namespace engine::platform
