// One picture or video the server lists: its id, content hash, extension, size, kind and
// download URL, as the manifest keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class RemoteAssetKind { Image = 0, Video = 1 };

/// Replaced whole when the server lists the id again, never edited in place.
struct RemoteAssetEntry {
    std::string id;
    /// As the server sent it; empty when absent.
    std::string hash;
    /// Without the dot, lower case, "jpeg" written "jpg".
    std::string ext = "png";
    /// Expected bytes; 0 when unknown.
    std::int64_t size = 0;
    RemoteAssetKind kind = RemoteAssetKind::Image;
    /// Trimmed; none when absent or blank (the asset script is used then).
    std::optional<std::string> url;
};
