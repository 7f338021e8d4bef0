// Handing assets out: decoded pictures (once per id and hash), local files, pictures put on
// interface images, bounded waits and the placement look-ups.
#include <span>
#include <system_error>

#include "backend/RemoteAssetDownloadRules.h"
#include "backend/RemoteAssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"

namespace {

/// The wait for an answer or the end of the time (real seconds since start); plain pointer, as
/// in the downloads.
engine::Until DoneOrPast(const bool* done, double deadline) {
    // The caller must keep the bool alive while this waits, since just its address is captured.
    // The deadline is an absolute time, not a duration.
    return engine::Until{[done, deadline] {
        return *done || engine::Time::realtimeSinceStartup() >= deadline;
    }};
}

const char* KindName(RemoteAssetKind kind) { return kind == RemoteAssetKind::Video ? "Video" : "Image"; }

}  // namespace

RemoteAssetManager::Sprite RemoteAssetManager::LoadSpriteFromFile(const std::string& assetId,
                                                                  const std::filesystem::path& path) {
    // Both checks are needed: the manifest kind covers known ids, the extension covers a path
    // whose id has no video entry.
    if (IsVideoAsset(assetId) || IsVideoExtension(path.extension().string())) return nullptr;
    try {
        const auto bytes = engine::ReadFile(path);
        if (!bytes) return nullptr;
        Sprite sprite = engine::render::ImageLibrary::DecodePicture(
            std::as_bytes(std::span(bytes->data(), bytes->size())), path.filename().string());
        // Only a successful decode is stored, so a failure is never remembered here and leaves an
        // earlier picture in place.
        if (sprite) _spriteCache[assetId] = sprite;
        return sprite;
    } catch (const std::exception& e) {
        engine::Log::Error("RemoteAssetManager: failed to load sprite " + assetId + ". " + e.what());
        return nullptr;
    }
}

// Allows one replacement download per id. The first bad file returns true; a second one puts the
// id in _undecodable and returns false, so a file the server keeps sending broken is not fetched
// without end.
bool RemoteAssetManager::DropUndecodable(const RemoteAssetEntry& entry,
                                         const std::filesystem::path& path) {
    // Only the entry's own file in the cache is ever removed here.
    if (GetFilePath(entry) != path) return false;
    // With the error code, remove reports a failure without throwing; the result is ignored and
    // the bookkeeping below goes on.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (_freshDownloadUsed.insert(entry.id).second) return true;
    _undecodable.insert(entry.id);
    return false;
}

// Tries the decoded pictures, then the cached file, then a download. The callback may therefore
// run before this returns or in a later frame, and gets null on failure.
void RemoteAssetManager::GetSprite(const std::string& assetId, SpriteCallback callback) {
    // Holds the callback by reference, so it serves only the answers given before this method
    // returns; the download path moves the callback into its own lambda.
    const auto answer = [&callback](Sprite sprite) {
        if (callback) callback(std::move(sprite));
    };
    if (assetId.empty()) return answer(nullptr);
    const RemoteAssetEntry* entry = FindEntry(assetId);
    if (!entry) {
        Log("GetSprite NOT IN MANIFEST id=" + assetId);
        return answer(nullptr);
    }
    if (entry->kind == RemoteAssetKind::Video) {
        Log("GetSprite REJECT video id=" + assetId);
        return answer(nullptr);
    }
    if (const auto it = _spriteCache.find(assetId); it != _spriteCache.end() && it->second)
        return answer(it->second);
    if (const auto path = GetCachedPath(assetId)) {
        if (Sprite sprite = LoadSpriteFromFile(assetId, *path)) return answer(std::move(sprite));
        Log("GetSprite decode FAIL id=" + assetId + " path=" + path->string());
        // A damaged file would count as cached for ever: it goes, and one fresh copy is fetched.
        if (!DropUndecodable(*entry, *path)) return answer(nullptr);
    }
    // Reached with no usable file on disk. Without this stop, each call would download the same
    // broken picture again.
    if (_undecodable.contains(assetId)) {
        Log("GetSprite decode FAIL id=" + assetId + " (fresh copy already tried)");
        return answer(nullptr);
    }
    Log("GetSprite downloading id=" + assetId);
    EnsureAvailable(assetId, [this, assetId, callback = std::move(callback)](bool ok) {
        FinishSprite(assetId, ok, callback);
    });
}

// Runs as a download waiter. The path is looked up again because the manifest can change while the
// download is under way.
void RemoteAssetManager::FinishSprite(const std::string& assetId, bool downloaded,
                                      const SpriteCallback& callback) {
    Sprite sprite;
    const auto path = GetCachedPath(assetId);
    if (!downloaded || !path || IsVideoAsset(assetId)) {
        Log("GetSprite download FAIL id=" + assetId);
    } else {
        sprite = LoadSpriteFromFile(assetId, *path);
        if (!sprite) {
            Log("GetSprite post-dl decode FAIL id=" + assetId);
            // The result is ignored, as no retry starts here. If a first download is bad, the next
            // GetSprite fetches once more; if that is bad too, the id is marked and a third call
            // answers null without a request.
            if (const RemoteAssetEntry* entry = FindEntry(assetId)) DropUndecodable(*entry, *path);
        }
    }
    if (callback) callback(std::move(sprite));
}

// Serves images and videos alike and does not decode, so a damaged file is still handed out as a
// path.
void RemoteAssetManager::GetLocalFile(const std::string& assetId, FileCallback callback) {
    const auto answer = [&callback](std::optional<std::filesystem::path> path) {
        if (callback) callback(std::move(path));
    };
    if (assetId.empty()) {
        Log("GetLocalFile empty asset id");
        return answer(std::nullopt);
    }
    const RemoteAssetEntry* entry = FindEntry(assetId);
    if (!entry) {
        Log("GetLocalFile NOT IN MANIFEST id=" + assetId + " — server must include video in assets[]");
        return answer(std::nullopt);
    }
    if (auto path = GetCachedPath(assetId)) {
        std::error_code error;
        // The size is only for the log line; if it can't be read, 0 is logged and the path is
        // still returned.
        const auto bytes = std::filesystem::file_size(*path, error);
        Log("GetLocalFile CACHE HIT id=" + assetId + " kind=" + KindName(entry->kind) + " ext=" +
            entry->ext + " size=" + std::to_string(error ? 0 : bytes) + " path=" + path->string());
        return answer(std::move(path));
    }
    Log("GetLocalFile downloading id=" + assetId + " kind=" + KindName(entry->kind) + " ext=" +
        entry->ext + " url=" +
        (entry->url ? RemoteAssetDownloadRules::ForLog(*entry->url) : std::string("null(legacy)")));
    EnsureAvailable(assetId, [this, assetId, callback = std::move(callback)](bool ok) {
        const auto path = ok ? GetCachedPath(assetId) : std::nullopt;
        Log("GetLocalFile download " + std::string(path ? "OK" : "FAIL") + " id=" + assetId +
            " path=" + (path ? path->string() : std::string("null")));
        if (callback) callback(path);
    });
}

void RemoteAssetManager::ApplyToImage(std::string_view assetId, engine::ui::Image* target) {
    if (!target) return;
    // The Ref is tested when the picture arrives, as the image may be destroyed during the
    // download. On failure the image keeps what it shows.
    GetSprite(std::string(assetId), [image = engine::Ref<engine::ui::Image>(target)](Sprite sprite) {
        if (sprite && image) image->SetPicture(std::move(sprite));
    });
}

void RemoteAssetManager::ApplyPlacementToImage(std::string_view placementId,
                                               engine::ui::Image* target) {
    if (!target) return;
    // Without a remote placement the image stays untouched.
    if (const auto id = TryGetRemotePlacementAssetId(placementId)) ApplyToImage(*id, target);
}

// Gives no result, so the caller has to check the cache afterwards. A timeout ends only the wait;
// the download carries on.
engine::Routine RemoteAssetManager::WaitForAsset(std::string assetId, double timeoutSeconds) {
    if (assetId.empty() || !FindEntry(assetId) || GetCachedPath(assetId)) co_return;
    // Shared with the callback, which can still fire after a timeout has ended this routine and
    // its locals.
    auto done = std::make_shared<bool>(false);
    EnsureAvailable(assetId, [done](bool) { *done = true; });
    // Started at 12 s with a timeout of 5, the wait ends at 17 s at the latest, give or take a
    // frame.
    co_await DoneOrPast(done.get(), engine::Time::realtimeSinceStartup() + timeoutSeconds);
}
