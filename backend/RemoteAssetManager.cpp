// The remote asset service's life, its manifest and placements, "placements.json" and the
// clean-up after a sync.
#include "backend/RemoteAssetManager.h"

#include "backend/RemoteAssetDownloadRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "ads/infrastructure/DefaultAdConfigStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/ParseLimits.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageError.h"
#include "events/EventManagar.h"

namespace {

using Json = RemoteAssetManager::Json;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string_view Trim(std::string_view text) {
    // The cast matters for bytes above 127, as in UTF-8 text: std::isspace is undefined for a
    // negative char.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The result points into the caller's text and must not outlive it.
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

/// One leading dot removed, blanks trimmed, lower case.
std::string PlainExtension(std::string_view ext) {
    // ".PNG " becomes "png". A single dot is taken off, so "..png" keeps one and later fails the
    // extension check.
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    return Lower(Trim(ext));
}

/// A member's text: a string as it is, a number or flag as written; none when absent or null.
std::optional<std::string> TextOf(const Json& node, const char* key) {
    if (!node.is_object()) return std::nullopt;
    const auto it = node.find(key);
    if (it == node.end() || it->is_null()) return std::nullopt;
    // Dumping a non-string lets the server send a size as 2048 or as "2048"; both come out as the
    // same text.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

/// A whole 64-bit number with an optional sign and blanks around it, else 0.
std::int64_t WholeNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so the plus is taken off by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with something left over, such as "12kb" or "1.5". A number too
    // large for 64 bits reports an error and gives 0 as well.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

std::string OrEmptyMark(const std::string& id) { return id.empty() ? "(empty)" : id; }

}  // namespace

// --- Life --------------------------------------------------------------------------------------

RemoteAssetManager& RemoteAssetManager::Instance() {
    if (!_instance) {
        auto& engine = engine::Engine::Current();
        auto& object = engine.CreateObject("RemoteAssetManager");
        engine.DontDestroyOnLoad(object);
        // Adding the component must run Awake, which sets _instance; the return below relies on
        // it.
        object.AddComponent<RemoteAssetManager>();
    }
    return *_instance;
}

void RemoteAssetManager::Awake() {
    // A second copy destroys its own object and stops before it touches the cache folder or the
    // placements.
    if (_instance && _instance.Get() != this) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    _instance = this;
    _cache = RemoteAssetCacheFolder(RemoteAssetCacheFolder::For(engine::Engine::Current().dataFolder()));
    std::string error;
    // Without the folder the stored placements are not read, but _instance is already set, so the
    // service stays reachable with an empty manifest.
    if (!_cache.Create(error)) {
        engine::Log::Error("RemoteAssetManager: cannot create cache dir. " + error);
        return;
    }
    // Done before the load below, which may start downloads that write temporary files of their
    // own.
    _cache.RemoveLeftoverTemporaries();
    LoadPersistedPlacements();
}

void RemoteAssetManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
    // real service.
    if (_instance.Get() == this) _instance = nullptr;
}

void RemoteAssetManager::Log(std::string_view message) const {
    // The flag silences these information lines only; warnings and errors go straight to the
    // engine's log.
    if (canLog) engine::Log::Info(std::string("[RemoteAsset] ") + std::string(message));
}

// --- Names and kinds ---------------------------------------------------------------------------

std::string RemoteAssetManager::NormalizeExt(std::string_view ext) {
    if (ext.empty()) return "png";
    std::string plain = PlainExtension(ext);
    // One spelling for both means ".JPEG" and "jpg" lead to the same cache file name, and "jpeg"
    // itself is not in the folder's list of extensions.
    return plain == "jpeg" ? "jpg" : plain;
}

bool RemoteAssetManager::IsVideoExtension(std::string_view ext) {
    if (ext.empty()) return false;
    const std::string plain = PlainExtension(ext);
    // These must stay in step with the video extensions in RemoteAssetCacheFolder. One missing
    // there is refused by FileOf; one missing here is taken for an image when the server names no
    // kind.
    return plain == "mp4" || plain == "webm" || plain == "mov" || plain == "m4v";
}

RemoteAssetKind RemoteAssetManager::ParseKind(std::string_view kindWire, std::string_view ext) {
    // A recognised kind outranks the extension: "image" with "mp4" is an image. A missing or
    // unknown kind is decided by the extension, so an empty kind with "mp4" is a video.
    const std::string kind = Lower(Trim(kindWire));
    if (kind == "video") return RemoteAssetKind::Video;
    if (kind == "image") return RemoteAssetKind::Image;
    return IsVideoExtension(ext) ? RemoteAssetKind::Video : RemoteAssetKind::Image;
}

bool RemoteAssetManager::IsHex(std::string_view text) {
    // Empty text passes too; TryParseCacheFileName rules that out with its length check.
    return std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

bool RemoteAssetManager::TryParseCacheFileName(std::string_view fileName, std::string& assetId,
                                               std::string& hash) {
    auto parts = RemoteAssetCacheFolder::SplitFileName(fileName);
    // Exactly 64 hex digits are asked for, so the clean-up recognises cache files strictly. On
    // failure both outputs are left untouched.
    if (!parts || parts->second.size() != 64 || !IsHex(parts->second)) return false;
    assetId = std::move(parts->first);
    hash = std::move(parts->second);
    return true;
}

// --- Manifest ----------------------------------------------------------------------------------

std::optional<std::filesystem::path> RemoteAssetManager::GetFilePath(
    const RemoteAssetEntry& entry) const {
    // Only works out the name; whether the file is there is for GetCachedPath to find.
    return _cache.FileOf(entry);
}

// The pointer leads into the manifest. Do not hold it across a merge, which may overwrite the
// entry, or a clean-up, which may erase it.
const RemoteAssetEntry* RemoteAssetManager::FindEntry(std::string_view assetId) const {
    const auto it = _manifest.find(assetId);
    return it == _manifest.end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> RemoteAssetManager::GetCachedPath(std::string_view assetId) const {
    const RemoteAssetEntry* entry = FindEntry(assetId);
    if (!entry) return std::nullopt;
    auto path = GetFilePath(*entry);
    std::error_code error;
    // The path carries the entry's current hash, so once the server announces a new hash the old
    // file no longer counts as cached and the asset is queued again. A file that cannot be
    // examined counts as missing.
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

std::optional<RemoteAssetKind> RemoteAssetManager::TryGetKind(std::string_view assetId) const {
    const RemoteAssetEntry* entry = FindEntry(assetId);
    return entry ? std::optional(entry->kind) : std::nullopt;
}

bool RemoteAssetManager::IsVideoAsset(std::string_view assetId) const {
    // An unknown id has no kind and so compares unequal, giving false.
    return TryGetKind(assetId) == RemoteAssetKind::Video;
}

void RemoteAssetManager::MergeManifestEntry(const Json& node, bool enqueueMissing) {
    if (node.is_null() || !node.is_object()) return;
    const std::string id = TextOf(node, "id").value_or("");
    if (id.empty()) return;
    RemoteAssetEntry entry;
    entry.id = id;
    const std::string ext = TextOf(node, "ext").value_or("");
    entry.ext = ext.empty() ? "png" : NormalizeExt(ext);
    if (const auto url = TextOf(node, "url"); url && !Trim(*url).empty())
        entry.url = std::string(Trim(*url));
    entry.hash = TextOf(node, "hash").value_or("");
    // A missing or malformed size becomes 0, which makes ByteCap fall back to the limit for the
    // asset's kind.
    entry.size = WholeNumber(TextOf(node, "size").value_or(""));
    entry.kind = ParseKind(TextOf(node, "kind").value_or(""), entry.ext);
    // A name that is no plain file name inside the cache would write or delete elsewhere.
    if (!GetFilePath(entry)) {
        // The log line gives the id's length instead of its text. An entry accepted earlier for
        // the same id stays in the manifest.
        engine::Log::Warning("RemoteAssetManager: asset refused, its id, hash or extension is "
                             "not a plain cache file name (id of " +
                             std::to_string(id.size()) + " bytes)");
        return;
    }

    const auto old = _manifest.find(id);
    // Must be worked out before the assignment below, which overwrites the entry that `old` points
    // to. An id not listed before counts as changed.
    const bool hashChanged = old == _manifest.end() || old->second.hash != entry.hash;
    _manifest[id] = entry;
    if (hashChanged) {
        // Only the cache's hold on the old picture goes; a screen showing it keeps it.
        _spriteCache.erase(id);
        // These notes belong to the old content, so they go with it and the new file starts
        // without them.
        _freshDownloadUsed.erase(id);
        _undecodable.erase(id);
    }
    // Asked after the entry is stored, because GetCachedPath looks the id up in the manifest and
    // must see the new hash.
    const bool cached = GetCachedPath(id).has_value();
    if (entry.kind == RemoteAssetKind::Video)
        Log("Manifest video id=" + id + " ext=" + entry.ext + " hashChanged=" +
            TrueFalse(hashChanged) + " cached=" + TrueFalse(cached) +
            " url=" + (entry.url ? RemoteAssetDownloadRules::ForLog(*entry.url) : std::string("null")));
    if (enqueueMissing && !cached) Enqueue(id);
}

void RemoteAssetManager::MergeManifest(const Json& assetsArray) {
    if (!assetsArray.is_array()) return;
    // All entries are merged and queued before the queue is started once for the whole list.
    for (const Json& node : assetsArray) MergeManifestEntry(node, true);
    StartProcessingQueue();
    // The stored file repeats hash, size and URL of the placed assets, so it must be rewritten
    // when the manifest changes. With no placements there would be no seeds to refresh.
    if (!_placements.empty()) PersistPlacements();
}

void RemoteAssetManager::Enqueue(const std::string& assetId) {
    // The set keeps an id that is still pending from being queued twice, for instance when the
    // server lists it again.
    if (_pending.insert(assetId).second) _downloadQueue.push_back(assetId);
}

// --- Placements --------------------------------------------------------------------------------

void RemoteAssetManager::ReplacePlacements(const Json* placementsObject, std::string_view reason) {
    // The old map goes completely, so a place left out of the new object returns to "default".
    _placements.clear();
    if (placementsObject && placementsObject->is_object()) {
        for (const auto& [key, value] : placementsObject->items()) {
            if (key.empty()) continue;
            const std::string id =
                value.is_object() && value.contains("asset_id") ? TextOf(value, "asset_id").value_or("") : "";
            // An empty id is stored on purpose: a place with an empty id is "cleared", while a
            // place not in the map is "default".
            _placements[key] = id;
            Log("placement '" + key + "' asset_id=" + OrEmptyMark(id) + " inManifest=" +
                TrueFalse(FindEntry(id) != nullptr) + " cached=" +
                TrueFalse(GetCachedPath(id).has_value()));
        }
    }
    Log("ReplacePlacements (" + std::string(reason) + ") count=" + std::to_string(_placements.size()));
    PersistPlacements();
    std::string summary = "asset_placements applied:";
    // The summary covers the known places, including those without an entry; the lines logged
    // above cover whatever the server sent.
    for (const std::string& place : KnownPlacementIds)
        summary += " " + place + "=" + DescribePlacementState(place);
    Log(summary);
    // Raised last, so listeners find the new map complete and already handed to storage. It is
    // raised even when the new placements equal the old ones.
    PlacementsChanged.Invoke();
}

void RemoteAssetManager::MergePlacements(const Json& placementsObject) {
    // This is a full replacement: places missing from the given object are dropped, not kept.
    ReplacePlacements(&placementsObject, "MergePlacements");
}

void RemoteAssetManager::ApplyAssetPlacementsFromResponse(const Json& resultJson) {
    if (!resultJson.is_object() || !resultJson.contains("asset_placements")) {
        // A missing key clears the overrides just as a null or malformed value does below; only
        // the logged reason differs.
        ReplacePlacements(nullptr, "missing asset_placements — no remote overrides");
        return;
    }
    // The lookup relies on the check above, since operator[] on a constant JSON object requires
    // the key to exist.
    const Json& placements = resultJson["asset_placements"];
    if (!placements.is_object())
        ReplacePlacements(nullptr, "asset_placements null/invalid — no remote overrides");
    else
        ReplacePlacements(&placements, "asset_placements replace");
}

std::optional<std::string> RemoteAssetManager::TryGetPlacementAssetId(std::string_view placementId) const {
    const auto it = _placements.find(placementId);
    // An empty string here means the place was cleared; no value means the server said nothing
    // about it.
    return it == _placements.end() ? std::nullopt : std::optional(it->second);
}

std::optional<std::string> RemoteAssetManager::TryGetRemotePlacementAssetId(
    std::string_view placementId) const {
    auto id = TryGetPlacementAssetId(placementId);
    // Folds "cleared" into "no value", for callers that only want to know whether there is a
    // remote asset to show.
    return id && !id->empty() ? id : std::nullopt;
}

std::string RemoteAssetManager::DescribePlacementState(std::string_view placementId) const {
    const auto id = placementId.empty() ? std::nullopt : TryGetPlacementAssetId(placementId);
    if (!id) return "default";
    return id->empty() ? "cleared" : "remote:" + *id;
}

void RemoteAssetManager::PersistPlacements() {
    std::string error;
    // Checked on each save, as the folder may have been removed while the game was running.
    if (!_cache.Create(error)) {
        engine::Log::Warning("RemoteAssetManager: failed to persist placements. " + error);
        return;
    }
    Json placements = Json::object();
    Json seeds = Json::array();
    std::set<std::string, std::less<>> seeded;
    for (const auto& [place, id] : _placements) {
        placements[place] = {{"asset_id", id}};
        const RemoteAssetEntry* entry = id.empty() ? nullptr : FindEntry(id);
        // An id the manifest does not know gives no seed, and an id shared by several places is
        // written once: two places showing "car" make two placements but one seed.
        if (!entry || !seeded.insert(id).second) continue;
        Json seed{{"id", entry->id}, {"hash", entry->hash}, {"ext", entry->ext},
                  {"size", entry->size},
                  {"kind", entry->kind == RemoteAssetKind::Video ? "video" : "image"}};
        // The key is left out when there is no URL, so on reading it back the entry has none
        // again.
        if (entry->url) seed["url"] = *entry->url;
        seeds.push_back(std::move(seed));
    }
    // The seeds let the next start rebuild the manifest entries behind the placements before the
    // server has answered.
    const Json file{{"placements", std::move(placements)}, {"seed_assets", std::move(seeds)}};
    try {
        engine::WriteFileAtomic(PlacementsPath(), file.dump());
    } catch (const engine::StorageError& e) {
        // A failed write costs only the stored copy; the placements in memory stay in force.
        engine::Log::Warning(std::string("RemoteAssetManager: failed to persist placements. ") + e.what());
    }
}

void RemoteAssetManager::LoadPersistedPlacements() {
    const auto text = engine::ReadFile(PlacementsPath());
    if (!text) {
        Log("placements.json absent (cold cache)");
        return;
    }
    // A blank file is treated as holding no placements, instead of being reported as a parse
    // failure.
    if (Trim(*text).empty()) return;
    try {
        const Json file = engine::json::ParseWithin<Json>(*text);
        if (file.is_null()) return;
        if (file.contains("seed_assets") && file["seed_assets"].is_array()) {
            // Seeds go in through MergeManifestEntry and not MergeManifest, which could save the
            // file again while it is still being read. An asset whose cached file has gone is
            // queued for download.
            Log("placements seed_assets count=" + std::to_string(file["seed_assets"].size()));
            // Seeds pass the same checks as the server's entries: the file is outside data too.
            for (const Json& seed : file["seed_assets"]) MergeManifestEntry(seed, true);
            StartProcessingQueue();
        }
        if (file.contains("placements") && file["placements"].is_object()) {
            _placements.clear();
            for (const auto& [place, value] : file["placements"].items()) {
                if (place.empty()) continue;
                std::string id;
                // A bare string is accepted as the id besides the object form that
                // PersistPlacements writes.
                if (value.is_string())
                    id = value.get<std::string>();
                else if (value.is_object() && value.contains("asset_id"))
                    id = TextOf(value, "asset_id").value_or("");
                _placements[place] = id;
                Log("restored placement '" + place + "' asset_id=" + OrEmptyMark(id));
            }
        }
    } catch (const std::exception& e) {
        // What was merged before the failure stays in place; nothing is rolled back.
        engine::Log::Warning(std::string("RemoteAssetManager: failed to load placements. ") + e.what());
        Log(std::string("placements.json LOAD FAIL: ") + e.what());
    }
}

// --- Clean-up ----------------------------------------------------------------------------------

void RemoteAssetManager::AddReferencedEventIds(const Json& resultJson,
                                               std::set<std::string, std::less<>>& ids) const {
    const auto add = [&ids](const std::string& id) {
        if (!id.empty()) ids.insert(id);
    };
    // A list in the reply decides alone, even when it is empty. The event manager's current event
    // is consulted only when the reply has no such list.
    if (resultJson.is_object() && resultJson.contains("visible_events") &&
        resultJson["visible_events"].is_array()) {
        for (const Json& event : resultJson["visible_events"]) {
            // An entry that is not an object, or lacks the key, yields empty text, which `add`
            // drops.
            add(TextOf(event, "road_image_asset_id").value_or(""));
            add(TextOf(event, "charachter_id_on_card").value_or(""));
        }
    } else if (EventManagar::Instance && EventManagar::Instance->VisibleEvents) {
        add(EventManagar::Instance->VisibleEvents->road_image_asset_id);
        add(EventManagar::Instance->VisibleEvents->charachter_id_on_card);
    }
}

void RemoteAssetManager::AddReferencedAdIds(std::set<std::string, std::less<>>& ids) {
    const Ads::Domain::AdPlatformConfigPtr policy =
        Ads::Infrastructure::DefaultAdConfigStore::Instance().Current();
    // Without a policy there are no campaigns to protect, and the set stays as the placements and
    // events left it.
    if (!policy) return;
    const auto add = [&ids](const std::optional<std::string>& id) {
        if (id && !id->empty()) ids.insert(*id);
    };
    // An id used in several pools or campaigns is kept once, since the ids are gathered in a set.
    for (const auto& [pool, campaigns] : policy->NativeCampaignPools)
        for (const auto& campaign : campaigns) {
            add(campaign.IconAssetId);
            add(campaign.BannerAssetId);
            add(campaign.BannerVideoAssetId);
        }
    for (const auto& [pool, campaigns] : policy->RewardedCampaignPools)
        for (const auto& campaign : campaigns) {
            add(campaign.VideoAssetId);
            add(campaign.ImageAssetId);
        }
}

void RemoteAssetManager::GarbageCollectAfterSuccessfulConfigSync(const Json& resultJson) {
    std::set<std::string, std::less<>> referenced;
    // Reads the placements in force, so those of this reply must be applied first; otherwise the
    // files of newly placed assets could be deleted as unreferenced.
    for (const auto& [place, id] : _placements)
        if (!id.empty()) referenced.insert(id);
    AddReferencedEventIds(resultJson, referenced);
    AddReferencedAdIds(referenced);
    const int deleted = GarbageCollectUnreferenced(referenced);
    Log("remote_assets GC after sync referenced=" + std::to_string(referenced.size()) +
        " deletedFiles=" + std::to_string(deleted));
}

int RemoteAssetManager::GarbageCollectUnreferenced(
    const std::set<std::string, std::less<>>& referencedIds) {
    std::string error;
    // Returns before the manifest is pruned, so a missing folder changes nothing in memory either.
    if (!_cache.Create(error)) return 0;
    int deleted = 0;
    try {
        deleted = _cache.DeleteUnreferenced(referencedIds, [this](const RemoteAssetCacheFolder::Visit& visit) {
            if (visit.deleted)
                Log("remote_assets GC delete id=" + visit.id + " file=" + visit.fileName);
            else
                engine::Log::Warning("RemoteAssetManager: GC failed to delete " + visit.fileName +
                                     ". " + visit.error);
        });
    } catch (const std::exception& e) {
        // A folder that cannot be listed ends the scan, but the manifest and sprite cache are
        // still pruned below.
        engine::Log::Warning(std::string("RemoteAssetManager: GC scan failed. ") + e.what());
    }
    // Unreferenced ids leave the manifest as well, so they are unknown to GetCachedPath and
    // TryGetKind until an entry for them is merged again.
    std::erase_if(_manifest, [&](const auto& item) { return !referencedIds.contains(item.first); });
    // Only the cache lets go of the pictures: a screen still showing one keeps it alive.
    std::erase_if(_spriteCache, [&](const auto& item) { return !referencedIds.contains(item.first); });
    // Counts files, not ids: two old versions of one asset count as two.
    return deleted;
}
