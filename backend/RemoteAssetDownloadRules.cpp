// The scheme, size and log rules of asset downloads.
#include "backend/RemoteAssetDownloadRules.h"

#include <algorithm>

#include "backend/RemoteAssetText.h"
#include "engine/core/Settings.h"

namespace {

std::size_t SettingBytes(const char* key, std::size_t fallback) {
    const double value = engine::Settings::Current().GetDouble(key, static_cast<double>(fallback));
    // Zero, negative and not-a-number settings fail this comparison and give the fallback, so a
    // bad setting cannot bring the cap down to nothing.
    return value >= 1 ? static_cast<std::size_t>(value) : fallback;
}

}  // namespace

std::optional<std::string> RemoteAssetDownloadRules::Refusal(std::string_view url) {
    if (StartsWithLetters(url, "https://")) return std::nullopt;
    // The setting is read on each call and counts as off when absent.
    if (StartsWithLetters(url, "http://") &&
        engine::Settings::Current().GetBool("net.allow_http", false))
        return std::nullopt;
    return std::string("only https URLs are fetched");
}

std::size_t RemoteAssetDownloadRules::ByteCap(const RemoteAssetEntry& entry) {
    if (entry.size > 0) {
        const auto size = static_cast<std::size_t>(entry.size);
        // The tenth is rounded up, so even tiny files get some room: 1 byte allows 2, and 1005
        // bytes allow 1005 + 101 = 1106.
        return size + (size + 9) / 10;
    }
    return entry.kind == RemoteAssetKind::Video
               ? SettingBytes("remote_assets.max_video_bytes", kDefaultMaxVideoBytes)
               : SettingBytes("remote_assets.max_image_bytes", kDefaultMaxImageBytes);
}

std::string RemoteAssetDownloadRules::ForLog(std::string_view url) {
    // Without either mark the search gives npos, which the minimum turns into the full length.
    // "a.png?x=1#y" becomes "a.png".
    return std::string(url.substr(0, std::min(url.find_first_of("?#"), url.size())));
}
