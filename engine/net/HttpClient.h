// The HTTP client: requests run side by side over libcurl's multi interface and their results
// reach their callbacks on the main thread, from Pump().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/TrustStore.h"

typedef void CURLM;

namespace engine::net {

class CurlTransfer;
struct TransferPolicy;

/// Identifies a request while it is pending; never reused by one client.
using RequestId = std::uint64_t;
/// Receives a request's result on the main thread.
using HttpCompletion = std::function<void(const HttpResult&)>;

/// Every request trusts only certificates that pass the normal peer and host-name checks
/// (TLS 1.2 or newer) against the system store plus the `net.extra_ca_file` setting, and uses
/// https only (plain http too, to loopback hosts only, when `net.allow_http` is true). Main
/// thread only.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts `request`. `done` runs exactly once, from a later Pump(), unless `owner` (when
    /// given) is destroyed first or the client ends first: then it never runs.
    RequestId Send(HttpRequest request, HttpCompletion done, const Object* owner = nullptr);
    /// Stops a pending request; its callback then reports Cancelled from the next Pump().
    /// False when the request is no longer pending.
    bool Cancel(RequestId id);
    /// True from Send until just before the request's callback runs (or it is dropped).
    bool IsPending(RequestId id) const;
    /// Requests not yet delivered.
    std::size_t PendingCount() const { return running_.size() + finished_.size(); }

    /// Moves every transfer on without blocking, drops requests whose owner is gone and runs
    /// the callbacks of the finished ones.
    void Pump();

private:
    struct Pending;
    using PendingPtr = std::unique_ptr<Pending>;

    TransferPolicy CurrentPolicy();
    void Finish(PendingPtr pending, HttpResult result);
    void Detach(Pending& pending);
    void DropOrphans();
    void CollectDone();
    void Deliver();

    CURLM* multi_;
    TrustStore trust_;
    RequestId nextId_ = 1;
    std::map<RequestId, PendingPtr> running_;
    std::vector<std::pair<PendingPtr, HttpResult>> finished_;
};

}  // namespace engine::net
