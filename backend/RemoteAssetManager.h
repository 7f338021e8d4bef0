// The remote asset service: the manifest of the pictures and videos the server lists, the
// placements that put one of them on a named screen place, their files in the cache folder with
// "placements.json" (so placed assets show at the next start before any network traffic), the
// downloads that fill it and the look-ups that hand pictures and files to screens, event cards
// and house ads. A persistent object made on first use; main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/RemoteAssetCacheFolder.h"
#include "backend/RemoteAssetEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"

namespace engine::render {
class Image;
}
namespace engine::ui {
class Image;
}

class RemoteAssetManager : public engine::Component {
public:
    using Json = nlohmann::ordered_json;
    /// A decoded picture; whoever shows it holds it, so the clean-up never pulls it away.
    using Sprite = std::shared_ptr<const engine::render::Image>;
    using SpriteCallback = std::function<void(Sprite)>;
    using FileCallback = std::function<void(std::optional<std::filesystem::path>)>;
    using DoneCallback = std::function<void(bool)>;

    static constexpr const char* PlacementSplash = "splash";
    static constexpr const char* CacheFolderName = "remote_assets";
    static constexpr const char* PlacementsFileName = "placements.json";
    static constexpr double DownloadTimeoutSeconds = 20;
    static constexpr double VideoDownloadTimeoutSeconds = 60;
    /// The places the summary line of a placement change names.
    static inline const std::vector<std::string> KnownPlacementIds = {PlacementSplash};

    /// The service; made on first use as an object that survives scene loads.
    static RemoteAssetManager& Instance();
    /// Whether it exists, without making it.
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static inline engine::Ref<RemoteAssetManager> _instance;

    /// Debug lines of the service (and of the places that show its pictures); off by default.
    bool canLog = false;
    /// Raised after every replacement of the placement map.
    engine::Event<> PlacementsChanged;

    // --- Manifest and placements ---------------------------------------------------------------
    /// Merges a reply's "assets" array and starts the background downloads.
    virtual void MergeManifest(const Json& assetsArray);
    /// Merges one entry; queues its download when asked and its file is missing.
    void MergeManifestEntry(const Json& node, bool enqueueMissing);
    /// Replaces the placement map from the whole reply's "asset_placements".
    virtual void ApplyAssetPlacementsFromResponse(const Json& resultJson);
    void ReplacePlacements(const Json* placementsObject, std::string_view reason);
    void MergePlacements(const Json& placementsObject);
    /// Deletes the files and forgets the manifest entries a successful sync no longer refers to.
    virtual void GarbageCollectAfterSuccessfulConfigSync(const Json& resultJson);
    /// The number of files deleted.
    int GarbageCollectUnreferenced(const std::set<std::string, std::less<>>& referencedIds);

    std::optional<std::filesystem::path> GetFilePath(const RemoteAssetEntry& entry) const;
    std::optional<std::filesystem::path> GetCachedPath(std::string_view assetId) const;
    std::optional<RemoteAssetKind> TryGetKind(std::string_view assetId) const;
    bool IsVideoAsset(std::string_view assetId) const;
    const RemoteAssetEntry* FindEntry(std::string_view assetId) const;
    void Log(std::string_view message) const;

    const std::filesystem::path& CacheDir() const { return _cache.path(); }
    std::filesystem::path PlacementsPath() const { return CacheDir() / PlacementsFileName; }

    static std::string NormalizeExt(std::string_view ext);
    static bool IsVideoExtension(std::string_view ext);
    static RemoteAssetKind ParseKind(std::string_view kindWire, std::string_view ext);
    static bool TryParseCacheFileName(std::string_view fileName, std::string& assetId,
                                      std::string& hash);
    static bool IsHex(std::string_view text);

    // --- Downloads -----------------------------------------------------------------------------
    void StartProcessingQueue();
    /// Makes the asset available on disk, then calls back (at once when it is there).
    void EnsureAvailable(const std::string& assetId, DoneCallback onDone);
    std::string BuildLegacyAssetPhpUrl(const RemoteAssetEntry& entry) const;

    // --- Look-ups ------------------------------------------------------------------------------
    /// The picture of an image asset, or nothing on any failure; video assets are refused.
    void GetSprite(const std::string& assetId, SpriteCallback callback);
    Sprite LoadSpriteFromFile(const std::string& assetId, const std::filesystem::path& path);
    /// The cached file of any asset, downloading it first when needed.
    void GetLocalFile(const std::string& assetId, FileCallback callback);
    /// Puts the asset's picture on the image when it arrives, if the image still exists.
    virtual void ApplyToImage(std::string_view assetId, engine::ui::Image* target);
    void ApplyPlacementToImage(std::string_view placementId, engine::ui::Image* target);
    /// Ends when the asset is available or failed, or after `timeoutSeconds` of real time.
    engine::Routine WaitForAsset(std::string assetId, double timeoutSeconds);
    std::optional<std::string> TryGetRemotePlacementAssetId(std::string_view placementId) const;
    std::optional<std::string> TryGetPlacementAssetId(std::string_view placementId) const;
    std::string DescribePlacementState(std::string_view placementId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void PersistPlacements();
    void LoadPersistedPlacements();
    void Enqueue(const std::string& assetId);
    void AddReferencedEventIds(const Json& resultJson, std::set<std::string, std::less<>>& ids) const;
    /// The pictures and videos of the house-ad campaigns of the ad policy in force.
    static void AddReferencedAdIds(std::set<std::string, std::less<>>& ids);

    engine::Routine ProcessQueue();
    /// Downloads one asset unless it is there or already coming, then tells its waiters.
    engine::Routine DownloadAsset(std::string assetId);
    /// Sends one GET; its answer arrives in the result, or null when it cannot be sent.
    std::shared_ptr<std::optional<engine::net::HttpResult>> TryDownloadFromUrl(
        const RemoteAssetEntry& entry, const std::string& url, double timeoutSeconds,
        engine::net::RequestId& requestId);
    /// Checks an answer and writes its body; false with the warning logged.
    bool AcceptDownload(const RemoteAssetEntry& entry, const std::string& url,
                        const engine::net::HttpResult& http);
    void LogDownloadFailure(const RemoteAssetEntry& entry, const std::string& url,
                            const std::string& reason) const;
    bool WriteDownloaded(const RemoteAssetEntry& entry, const std::string& body);
    void NotifyWaiters(const std::string& assetId, bool success);

    /// A cached file that does not decode is deleted; true when one fresh download may follow.
    bool DropUndecodable(const RemoteAssetEntry& entry, const std::filesystem::path& path);
    void FinishSprite(const std::string& assetId, bool downloaded, const SpriteCallback& callback);

    std::map<std::string, RemoteAssetEntry, std::less<>> _manifest;
    std::map<std::string, std::string, std::less<>> _placements;
    std::map<std::string, Sprite, std::less<>> _spriteCache;
    std::deque<std::string> _downloadQueue;
    std::set<std::string, std::less<>> _pending;
    bool _isDownloading = false;
    std::set<std::string, std::less<>> _downloading;
    std::map<std::string, std::vector<DoneCallback>, std::less<>> _waiters;
    /// Ids whose undecodable file was replaced by a fresh download this session, and those whose
    /// fresh copy did not decode either (asked again only after a new hash).
    std::set<std::string, std::less<>> _freshDownloadUsed;
    std::set<std::string, std::less<>> _undecodable;
    RemoteAssetCacheFolder _cache{{}};
};
