// The HTTP client over libcurl's multi interface, pumped once a frame on the main thread.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlTransfer.h"

namespace engine::net {
namespace {
// Runs requests side by side on one curl multi handle, which Pump drives. Send puts a started
// request in running_, and one that cannot start straight into finished_ with its error.
// CollectDone moves completed transfers from running_ to finished_, and Deliver runs the callbacks
// from there, so no callback runs inside Send or Cancel. An easy handle has to leave the multi
// handle before its transfer is destroyed, which is Detach's job.
void InitCurlOnce() {
    static std::once_flag once;
    // A throw leaves the flag unset, so the next client tries to start libcurl again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("libcurl could not start");
    });
}
}  // namespace

struct HttpClient::Pending {
    RequestId id;
    HttpCompletion done;
    // Tells a request sent without an owner from one whose owner has died, since `owner` is null
    // in both cases.
    bool owned;
    Ref<const Object> owner;
    std::unique_ptr<CurlTransfer> transfer;

    bool OwnerGone() const { return owned && !owner; }
};

HttpClient::HttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not start");
}

HttpClient::~HttpClient() {
    // Easy handles come off before clear() destroys their transfers, and the multi handle goes
    // last. Callbacks still waiting are dropped, not run.
    for (auto& [id, pending] : running_) Detach(*pending);
    running_.clear();
    finished_.clear();
    curl_multi_cleanup(multi_);
}

TransferPolicy HttpClient::CurrentPolicy() {
    const Settings& settings = Settings::Current();
    TransferPolicy policy;
    policy.allowHttp = settings.GetBool("net.allow_http", false);
    // Points at a string inside trust_, so the policy is meant for immediate use: a later
    // BundleFor with another file replaces that string.
    policy.caBundle = trust_.BundleFor(settings.GetString("net.extra_ca_file", ""));
    return policy;
}

RequestId HttpClient::Send(HttpRequest request, HttpCompletion done, const Object* owner) {
    const RequestId id = nextId_++;
    auto pending = std::make_unique<Pending>(
        Pending{id, std::move(done), owner != nullptr, Ref<const Object>(owner), nullptr});
    // CurrentPolicy is called inside the try because reading the extra CA file can throw too. The
    // two specific handlers must come before std::runtime_error, their base class, or both cases
    // would be reported as Failed.
    try {
        pending->transfer = std::make_unique<CurlTransfer>(request, CurrentPolicy());
    } catch (const TrustStoreError& e) {
        Finish(std::move(pending), HttpResult{HttpOutcome::TlsFailed, 0, {}, e.what()});
        return id;
    } catch (const ProtocolRefused& e) {
        Finish(std::move(pending), HttpResult{HttpOutcome::ProtocolNotAllowed, 0, {}, e.what()});
        return id;
    } catch (const std::runtime_error& e) {
        Finish(std::move(pending), HttpResult{HttpOutcome::Failed, 0, {}, e.what()});
        return id;
    }
    if (curl_multi_add_handle(multi_, pending->transfer->handle()) != CURLM_OK) {
        Finish(std::move(pending),
               HttpResult{HttpOutcome::Failed, 0, {}, "cannot start a request"});
        return id;
    }
    running_.emplace(id, std::move(pending));
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    const auto it = running_.find(id);
    if (it != running_.end()) {
        // Moved out first, because erasing the map entry would otherwise destroy the transfer
        // while its handle is still attached.
        PendingPtr pending = std::move(it->second);
        running_.erase(it);
        Detach(*pending);
        Finish(std::move(pending), HttpResult{HttpOutcome::Cancelled, 0, {}, "cancelled"});
        return true;
    }
    for (auto& [pending, result] : finished_) {
        // A finished but undelivered request only has its result replaced. One already cancelled
        // is skipped, so a second Cancel returns false although IsPending stays true until
        // delivery.
        if (pending->id != id || result.outcome == HttpOutcome::Cancelled) continue;
        result = HttpResult{HttpOutcome::Cancelled, 0, {}, "cancelled"};
        return true;
    }
    return false;
}

bool HttpClient::IsPending(RequestId id) const {
    return running_.contains(id) ||
           std::any_of(finished_.begin(), finished_.end(),
                       [id](const auto& entry) { return entry.first->id == id; });
}

void HttpClient::Pump() {
    // Orphans go first so that no more work is done for them. Collecting before delivering lets a
    // transfer that completes in this pump reach its callback in the same pump.
    DropOrphans();
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    CollectDone();
    Deliver();
}

void HttpClient::Finish(PendingPtr pending, HttpResult result) {
    finished_.emplace_back(std::move(pending), std::move(result));
}

void HttpClient::Detach(Pending& pending) {
    if (pending.transfer) curl_multi_remove_handle(multi_, pending.transfer->handle());
}

void HttpClient::DropOrphans() {
    std::erase_if(running_, [this](auto& entry) {
        if (!entry.second->OwnerGone()) return false;
        Detach(*entry.second);
        return true;
    });
}

void HttpClient::CollectDone() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied now because the message does not survive curl_multi_remove_handle, which Detach
        // calls below.
        const CURLcode code = message->data.result;
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The handle's private pointer is compared with the address of each running transfer,
        // which leads back to the request that owns it.
        const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& entry) {
            return entry.second->transfer.get() == transfer;
        });
        if (it == running_.end()) continue;
        PendingPtr pending = std::move(it->second);
        running_.erase(it);
        HttpResult result = pending->transfer->Finish(code);
        Detach(*pending);
        Finish(std::move(pending), std::move(result));
    }
}

void HttpClient::Deliver() {
    // Only what had finished before this call: a callback may send, cancel or fail requests,
    // and those wait for the next pump.
    for (std::size_t due = finished_.size(); due > 0; --due) {
        // The entry leaves the list before its callback runs, so the callback can append to
        // finished_ without disturbing it, and IsPending is already false for this id.
        auto [pending, result] = std::move(finished_.front());
        finished_.erase(finished_.begin());
        // Checked again here because the owner may have been destroyed since DropOrphans, for
        // instance by an earlier callback in this loop, and DropOrphans looks only at running_.
        if (pending->OwnerGone()) continue;
        Guard("HttpClient callback", [&] { pending->done(result); });
    }
}

}  // namespace engine::net
