// Filling the cache: the background downloader (one asset at a time, in queue order), downloads
// on demand with their waiters, and one download from the asset's URL or the asset script.
#include <memory>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/RemoteAssetDownloadRules.h"
#include "backend/RemoteAssetManager.h"
#include "core/KelPublicTools.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace {

/// Gives a request back to the client if the routine waiting for it ends first.
struct PendingRequest {
    engine::net::RequestId id = 0;
    ~PendingRequest() {
        if (id == 0) return;
        try {
            engine::net::Http::Current().Cancel(id);
        } catch (const std::logic_error&) {
            // The client is gone with its requests.
        }
    }
};

/// The wait for a request's answer. The lambda holds a plain pointer: the answer lives in the
/// waiting routine (a shared_ptr captured in the awaited temporary is released twice by GCC 12).
engine::Until Arrived(const std::optional<engine::net::HttpResult>* answer) {
    return engine::Until{[answer] { return answer->has_value(); }};
}

std::string ReasonOf(const engine::net::HttpResult& result) {
    if (result.outcome == engine::net::HttpOutcome::Ok)
        return "HTTP " + std::to_string(result.status);
    return result.error.empty() ? std::string(engine::net::HttpOutcomeName(result.outcome))
                                : result.error;
}

}  // namespace

void RemoteAssetManager::StartProcessingQueue() {
    if (_isDownloading || _downloadQueue.empty()) return;
    StartCoroutine(ProcessQueue());
}

engine::Routine RemoteAssetManager::ProcessQueue() {
    _isDownloading = true;
    while (!_downloadQueue.empty()) {
        const std::string id = _downloadQueue.front();
        _downloadQueue.pop_front();
        _pending.erase(id);
        if (GetCachedPath(id) || _downloading.contains(id)) continue;
        co_await DownloadAsset(id);
    }
    _isDownloading = false;
}

void RemoteAssetManager::EnsureAvailable(const std::string& assetId, DoneCallback onDone) {
    if (GetCachedPath(assetId)) {
        if (onDone) onDone(true);
        return;
    }
    auto& waiters = _waiters[assetId];
    if (onDone) waiters.push_back(std::move(onDone));
    if (!_downloading.contains(assetId)) StartCoroutine(DownloadAsset(assetId));
}

engine::Routine RemoteAssetManager::DownloadAsset(std::string assetId) {
    if (_downloading.contains(assetId)) co_return;
    const RemoteAssetEntry* known = FindEntry(assetId);
    if (!known) {
        NotifyWaiters(assetId, false);
        co_return;
    }
    const RemoteAssetEntry entry = *known;
    _downloading.insert(assetId);
    bool ok = GetCachedPath(assetId).has_value();
    // The asset's own URL first, then the asset script beside the endpoint. Both wait in this
    // routine, so the waiters hear the outcome in the step that wrote the file.
    std::vector<std::string> urls;
    if (entry.url && !entry.url->empty()) urls.push_back(*entry.url);
    urls.push_back(BuildLegacyAssetPhpUrl(entry));
    const double timeout = entry.kind == RemoteAssetKind::Video ? VideoDownloadTimeoutSeconds
                                                                 : DownloadTimeoutSeconds;
    for (std::size_t i = 0; !ok && i < urls.size(); ++i) {
        if (i > 0)
            engine::Log::Warning("RemoteAssetManager: primary url failed for asset " + entry.id +
                                 "; falling back to asset.php");
        PendingRequest pending;
        const auto answer = TryDownloadFromUrl(entry, urls[i], timeout, pending.id);
        if (!answer) continue;
        co_await Arrived(answer.get());
        pending.id = 0;
        ok = AcceptDownload(entry, urls[i], **answer);
    }
    if (!ok) engine::Log::Warning("RemoteAssetManager: failed to download asset " + entry.id);
    _downloading.erase(assetId);
    NotifyWaiters(assetId, ok && GetCachedPath(assetId).has_value());
}

void RemoteAssetManager::NotifyWaiters(const std::string& assetId, bool success) {
    const auto it = _waiters.find(assetId);
    if (it == _waiters.end()) return;
    const std::vector<DoneCallback> waiters = std::move(it->second);
    _waiters.erase(it);
    for (const DoneCallback& waiter : waiters)
        if (waiter) waiter(success);
}

std::string RemoteAssetManager::BuildLegacyAssetPhpUrl(const RemoteAssetEntry& entry) const {
    std::string url = AccountManager::HostUrl();
    for (std::size_t at = url.find("index.php"); at != std::string::npos;
         at = url.find("index.php", at + 9))
        url.replace(at, 9, "asset.php");
    return url + "?h=" + KelTools::KelPublicTools::MyEscapeURL(entry.hash) +
           "&e=" + KelTools::KelPublicTools::MyEscapeURL(entry.ext);
}

std::shared_ptr<std::optional<engine::net::HttpResult>> RemoteAssetManager::TryDownloadFromUrl(
    const RemoteAssetEntry& entry, const std::string& url, double timeoutSeconds,
    engine::net::RequestId& requestId) {
    if (const auto refusal = RemoteAssetDownloadRules::Refusal(url)) {
        LogDownloadFailure(entry, url, *refusal);
        return nullptr;
    }
    auto request = engine::net::HttpRequest::Get(url);
    request.timeoutSeconds = timeoutSeconds;
    request.maxResponseBytes = RemoteAssetDownloadRules::ByteCap(entry);
    auto answer = std::make_shared<std::optional<engine::net::HttpResult>>();
    try {
        requestId = engine::net::Http::Current().Send(
            std::move(request), [answer](const engine::net::HttpResult& r) { *answer = r; }, this);
    } catch (const std::exception& e) {
        // A request that cannot even start (no client, a URL libcurl refuses) fails here.
        LogDownloadFailure(entry, url, e.what());
        return nullptr;
    }
    return answer;
}

void RemoteAssetManager::LogDownloadFailure(const RemoteAssetEntry& entry, const std::string& url,
                                            const std::string& reason) const {
    engine::Log::Warning("RemoteAssetManager: download failed for asset " + entry.id + " from " +
                         RemoteAssetDownloadRules::ForLog(url) + " (" + reason + ")");
}

bool RemoteAssetManager::AcceptDownload(const RemoteAssetEntry& entry, const std::string& url,
                                        const engine::net::HttpResult& http) {
    if (http.outcome != engine::net::HttpOutcome::Ok || http.status < 200 || http.status > 299) {
        LogDownloadFailure(entry, url, ReasonOf(http));
        return false;
    }
    if (http.body.empty()) {
        Log("Download empty body id=" + entry.id + " url=" + RemoteAssetDownloadRules::ForLog(url));
        return false;
    }
    if (entry.size >= 1 && static_cast<std::uint64_t>(entry.size) != http.body.size())
        Log("Download size mismatch id=" + entry.id + " expected=" + std::to_string(entry.size) +
            " got=" + std::to_string(http.body.size()) +
            " (still writing — codec/prepare may fail)");
    return WriteDownloaded(entry, http.body);
}

bool RemoteAssetManager::WriteDownloaded(const RemoteAssetEntry& entry, const std::string& body) {
    std::string error;
    if (!_cache.Write(entry, body, error)) {
        engine::Log::Error("RemoteAssetManager: failed to write asset " + entry.id + ". " + error);
        return false;
    }
    const auto target = GetFilePath(entry);
    // The old files go only once the new one is whole on disk.
    if (const std::string stale = _cache.DeleteStaleFiles(entry.id, *target); !stale.empty())
        engine::Log::Warning("RemoteAssetManager: cleanup failed for " + entry.id + ". " + stale);
    if (entry.kind == RemoteAssetKind::Video)
        Log("Download OK video id=" + entry.id + " bytes=" + std::to_string(body.size()) +
            " path=" + target->string());
    return true;
}
