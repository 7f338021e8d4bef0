// Names, writes and deletions in the remote asset folder.
#include "backend/RemoteAssetCacheFolder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include "backend/RemoteAssetManager.h"
#include "engine/storage/AssetCache.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageError.h"

namespace fs = std::filesystem;

namespace {

// Compared letter for letter, so an extension must already be normalised: "JPG", ".jpg" and "jpeg"
// are all refused here. RemoteAssetManager::NormalizeExt brings them to "jpg" first.
constexpr std::array<std::string_view, 6> kAllowedExtensions = {"png", "jpg", "mp4",
                                                                "webm", "mov", "m4v"};

/// Where the player's usual data folder would be, without creating it.
std::optional<fs::path> UsualDataFolder() {
    // The first variable that qualifies wins. With only HOME set to "/home/p" the result is
    // "/home/p/.local/share/jadde".
    for (const auto& [variable, below] : {std::pair{"XDG_DATA_HOME", ""},
                                          std::pair{"HOME", ".local/share"}}) {
        const char* value = std::getenv(variable);
        // A relative value is passed over like an unset one, because it would make the folder
        // depend on the current directory.
        if (value != nullptr && fs::path(value).is_absolute())
            return fs::path(value) / below / "jadde";
    }
    return std::nullopt;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // Links and dots are resolved as far as the path exists, so a folder not created yet can still
    // be compared. Should both calls fail, two empty paths would compare equal; the error check
    // turns that into false.
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

}  // namespace

fs::path RemoteAssetCacheFolder::For(const fs::path& dataFolder) {
    const auto usual = UsualDataFolder();
    if (usual && SameFolder(*usual, dataFolder)) {
        const fs::path inCache = engine::AssetCache::FileInFolder(RemoteAssetManager::CacheFolderName);
        // An empty path means no cache folder could be worked out; the cache then goes inside the
        // data folder, as for a chosen folder.
        if (!inCache.empty()) return inCache;
    }
    return dataFolder / RemoteAssetManager::CacheFolderName;
}

bool RemoteAssetCacheFolder::IsPlainName(std::string_view part) {
    // The length 3 is given explicitly because the set contains a NUL, at which a plain C string
    // would end.
    return !part.empty() && part.size() <= kMaxNameBytes && part.front() != '.' &&
           part.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool RemoteAssetCacheFolder::IsPlainHash(std::string_view hash) {
    // Only the hash is barred from holding "_"; an id may have it. "car_red" with hash "ab" makes
    // "car_red_ab.png", and the last "_" still separates the two.
    return hash.empty() || (IsPlainName(hash) && hash.find('_') == std::string_view::npos);
}

bool RemoteAssetCacheFolder::IsAllowedExtension(std::string_view ext) {
    return std::ranges::find(kAllowedExtensions, ext) != kAllowedExtensions.end();
}

std::optional<std::pair<std::string, std::string>> RemoteAssetCacheFolder::SplitFileName(
    std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::size_t mark = stem.rfind('_');
    // A mark at position 0 would leave an empty id, which no entry can have.
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    return std::pair{std::string(stem.substr(0, mark)), std::string(stem.substr(mark + 1))};
}

std::optional<fs::path> RemoteAssetCacheFolder::FileOf(const RemoteAssetEntry& entry) const {
    if (!IsPlainName(entry.id) || !IsPlainHash(entry.hash) || !IsAllowedExtension(entry.ext))
        return std::nullopt;
    return engine::JoinInside(folder_, entry.id + "_" + entry.hash + "." + entry.ext);
}

bool RemoteAssetCacheFolder::Create(std::string& error) const {
    std::error_code failure;
    fs::create_directories(folder_, failure);
    // The second test covers a path that exists but is something other than a folder, so a false
    // result comes with a reason in either case.
    if (failure || !fs::is_directory(folder_, failure)) {
        error = failure ? failure.message() : folder_.string() + " is not a folder";
        return false;
    }
    return true;
}

void RemoteAssetCacheFolder::RemoveLeftoverTemporaries() const {
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        const std::string name = item.path().filename().string();
        // Asset files cannot match, since IsPlainName refuses an id that starts with a dot.
        // Sub-folders are left alone.
        if (name.starts_with('.') && item.is_regular_file(error)) fs::remove(item.path(), error);
    }
}

bool RemoteAssetCacheFolder::Write(const RemoteAssetEntry& entry, std::string_view bytes,
                                   std::string& error) const {
    // The name is checked before the folder is created, so a refused entry leaves nothing on the
    // disk.
    const auto target = FileOf(entry);
    if (!target) {
        error = "its name is not a plain file name inside the cache";
        return false;
    }
    if (!Create(error)) return false;
    try {
        engine::WriteFileAtomic(*target, bytes);
    } catch (const engine::StorageError& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::string RemoteAssetCacheFolder::DeleteStaleFiles(std::string_view id, const fs::path& keep) const {
    std::string firstError;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder_, error)) {
        const auto parts = SplitFileName(item.path().filename().string());
        // Ids are compared whole, not as prefixes: cleaning up "car" leaves "car_red_ab.png"
        // alone, because that splits into "car_red" and "ab". Paths are compared as written, so
        // `keep` must be spelled with the same folder path.
        if (!parts || parts->first != id || item.path() == keep) continue;
        // Kept apart from the listing's error, so that one file that cannot be removed does not
        // hide a listing failure or stop the loop.
        std::error_code removal;
        fs::remove(item.path(), removal);
        if (removal && firstError.empty()) firstError = removal.message();
    }
    if (error && firstError.empty()) firstError = error.message();
    return firstError;
}

int RemoteAssetCacheFolder::DeleteUnreferenced(const std::set<std::string, std::less<>>& referenced,
                                               const std::function<void(const Visit&)>& visited) const {
    int deleted = 0;
    for (const auto& item : fs::directory_iterator(folder_)) {
        Visit visit{item.path().filename().string(), {}, false, {}};
        std::string hash;
        // Files not named in the cache pattern, "placements.json" among them, are passed over. A
        // referenced id keeps all its files, whatever their hash.
        if (!RemoteAssetManager::TryParseCacheFileName(visit.fileName, visit.id, hash) ||
            referenced.contains(visit.id))
            continue;
        std::error_code removal;
        visit.deleted = fs::remove(item.path(), removal);
        if (removal) visit.error = removal.message();
        if (visit.deleted) ++deleted;
        visited(visit);
    }
    return deleted;
}
