// The two forms of a local video's address that the video surfaces and the prepare cache share
// (a plain absolute path and its "file://" URL), and which sources may be played at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct RemoteAssetVideoUrls {
    /// Remote URLs and "" unchanged; "file://" URLs lose their scheme; anything else becomes
    /// an absolute path with "/" separators.
    static std::string ToVideoUrl(std::string_view pathOrUrl);
    /// The other form of a local file ("/a/v.mp4" <-> "file:///a/v.mp4"); "" for remote URLs.
    static std::string BuildAlternateUrl(std::string_view url);
    /// The file to decode for a source, or nothing: only a file inside the remote asset cache
    /// plays. A server-named path elsewhere, or any scheme, is refused (a stream would reach
    /// the decoder's own network code, which checks no certificate).
    static std::optional<std::filesystem::path> PlayableFile(std::string_view url);
};
