// Video address forms and the rule of what may play.
#include "backend/RemoteAssetVideoUrls.h"

#include <algorithm>
#include <system_error>

#include "backend/RemoteAssetCacheFolder.h"
#include "backend/RemoteAssetManager.h"
#include "backend/RemoteAssetText.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

bool IsRemote(std::string_view text) {
    return StartsWithLetters(text, "http://") || StartsWithLetters(text, "https://") ||
           StartsWithLetters(text, "jar:");
}

std::string Slashes(std::string text) {
    std::ranges::replace(text, '\\', '/');
    return text;
}

fs::path CacheFolder() {
    if (RemoteAssetManager::HasInstance()) return RemoteAssetManager::Instance().CacheDir();
    return RemoteAssetCacheFolder::For(engine::Engine::Current().dataFolder());
}

}  // namespace

std::string RemoteAssetVideoUrls::ToVideoUrl(std::string_view pathOrUrl) {
    if (pathOrUrl.empty() || IsRemote(pathOrUrl)) return std::string(pathOrUrl);
    if (StartsWithLetters(pathOrUrl, "file:")) {
        if (StartsWithLetters(pathOrUrl, "file://")) return std::string(pathOrUrl.substr(7));
        return std::string(pathOrUrl);
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(pathOrUrl), error);
    return error ? std::string(pathOrUrl) : Slashes(absolute.string());
}

std::string RemoteAssetVideoUrls::BuildAlternateUrl(std::string_view url) {
    if (url.empty() || IsRemote(url)) return {};
    if (StartsWithLetters(url, "file://")) return std::string(url.substr(7));
    std::string path = Slashes(std::string(url));
    return (path.starts_with('/') ? "file://" : "file:///") + path;
}

std::optional<fs::path> RemoteAssetVideoUrls::PlayableFile(std::string_view url) {
    std::string plain = ToVideoUrl(url);
    // A "file:" address without the two slashes leaves ToVideoUrl unchanged, so it has to be
    // refused here.
    if (plain.empty() || IsRemote(plain) || StartsWithLetters(plain, "file:")) return std::nullopt;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(fs::path(plain), error);
    if (error) return std::nullopt;
    const fs::path folder = fs::weakly_canonical(CacheFolder(), error);
    // Only direct children of the folder pass. With ".." resolved, "cache/../x.mp4" has another
    // parent and is refused, as is a file in a subfolder.
    if (error || file.parent_path() != folder) return std::nullopt;
    return file;
}
