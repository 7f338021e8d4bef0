// What an asset download may reach and bring back: https only (plain http only behind the local
// test setting), at most a little more than the size the server announced, and URLs written to
// log lines without their query, which may carry signed tokens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RemoteAssetEntry.h"

struct RemoteAssetDownloadRules {
    /// Caps when the server gives no size (settings `remote_assets.max_image_bytes` and
    /// `remote_assets.max_video_bytes`).
    static constexpr std::size_t kDefaultMaxImageBytes = 16u << 20;
    static constexpr std::size_t kDefaultMaxVideoBytes = 128u << 20;

    /// Why the URL may not be fetched, or nothing. The HTTP client holds redirects to the same
    /// schemes.
    static std::optional<std::string> Refusal(std::string_view url);
    /// The largest body accepted: the announced size and a tenth more, else the kind's cap.
    static std::size_t ByteCap(const RemoteAssetEntry& entry);
    /// The URL without its query and fragment.
    static std::string ForLog(std::string_view url);
};
