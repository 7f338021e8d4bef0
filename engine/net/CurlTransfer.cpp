// libcurl set-up of one request and the mapping of its end to an HttpResult.
#include "engine/net/CurlTransfer.h"

#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/net/PlainHttpRule.h"

namespace engine::net {
namespace {

HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpOutcome::Ok;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpOutcome::TimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return HttpOutcome::ConnectionFailed;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return HttpOutcome::TlsFailed;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpOutcome::TooLarge;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpOutcome::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpOutcome::ProtocolNotAllowed;
        default:
            return HttpOutcome::Failed;
    }
}

}  // namespace

// libcurl is given pointers to this object and its error buffer, so the object must stay at one
// address while the handle is in use. A failure in any step throws, before the request has
// started.
CurlTransfer::CurlTransfer(const HttpRequest& request, const TransferPolicy& policy)
    : easy_(curl_easy_init()), maxBodyBytes_(request.maxResponseBytes) {
    if (!easy_) throw std::runtime_error("cannot start a network request");
    Set(CURLOPT_ERRORBUFFER, errorText_);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_VERBOSE, 0L);
    // Lets code that holds only the easy handle find this object again.
    Set(CURLOPT_PRIVATE, static_cast<void*>(this));
    Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::Collect);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    // Without allowHttp this test is not needed: the protocol list then holds https alone, and
    // libcurl refuses other URLs itself.
    if (policy.allowHttp) {
        if (auto refusal = PlainHttpRefusal(request.url)) throw ProtocolRefused(*refusal);
    }
    ApplyPolicy(policy);
    ApplyRequest(request);
}

// curl_easy_setopt takes variable arguments, so each value must already have the exact type its
// option reads: long for plain numbers, curl_off_t for the _LARGE options.
template <typename Value>
void CurlTransfer::Set(CURLoption option, Value value) {
    // A refused option could leave a safety rule unapplied, so the request must not go out.
    if (curl_easy_setopt(easy_.get(), option, value) != CURLE_OK)
        throw std::runtime_error("libcurl refused a request option");
}

void CurlTransfer::ApplyPolicy(const TransferPolicy& policy) {
    const char* protocols = policy.allowHttp ? "http,https" : "https";
    Set(CURLOPT_PROTOCOLS_STR, protocols);
    // Redirect targets have their own list, so an https reply cannot lead to http unless the
    // policy allows it.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    if (policy.allowHttp) {
        // A redirect (or a name) may still lead plain http elsewhere: every connection is
        // checked against the address it would open.
        Set(CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::OpenSocket);
        Set(CURLOPT_OPENSOCKETDATA, static_cast<void*>(this));
    }
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name, beyond the chain check above.
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Sets the lowest version accepted; newer ones can still be negotiated.
    Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (policy.caBundle) {
        // With the copy flag libcurl keeps its own bytes, so the policy's bundle need not outlive
        // this call.
        curl_blob blob{const_cast<char*>(policy.caBundle->data()), policy.caBundle->size(),
                       CURL_BLOB_COPY};
        Set(CURLOPT_CAINFO_BLOB, &blob);
    }
}

void CurlTransfer::ApplyRequest(const HttpRequest& request) {
    Set(CURLOPT_URL, request.url.c_str());
    // A server that never answers "100 Continue" would stall every post by a second.
    headers_.reset(curl_slist_append(nullptr, "Expect:"));
    if (!headers_) throw std::runtime_error("cannot start a network request");
    // libcurl keeps the pointer and does not copy the list, so headers_ must live as long as the
    // handle uses it.
    Set(CURLOPT_HTTPHEADER, headers_.get());

    // libcurl reads 0 as no time limit, so a given timeout is raised to at least 1 ms: 0 seconds
    // becomes 1 ms and 2.5 becomes 2500.
    const long timeoutMs =
        request.timeoutSeconds ? std::lround(std::max(*request.timeoutSeconds, 0.001) * 1000) : 0L;
    Set(CURLOPT_TIMEOUT_MS, timeoutMs);
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));

    if (request.method == HttpRequest::Method::PostForm) {
        const std::string body = request.form.Encode();
        // The size comes first because the next option copies that many bytes at once; the local
        // body may then go away.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    } else {
        Set(CURLOPT_HTTPGET, 1L);
        // With maxRedirects at 0 a 3xx reply is returned as the result. Posts leave redirects off,
        // which is libcurl's default.
        Set(CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    }
}

std::size_t CurlTransfer::Collect(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    // The size limit also covers replies that announce no length.
    if (transfer.body_.size() + bytes > transfer.maxBodyBytes_) {
        transfer.bodyTooLarge_ = true;
        // Reporting fewer bytes than were delivered makes libcurl abort the transfer with a write
        // error; the flag tells Finish the real cause.
        return 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

curl_socket_t CurlTransfer::OpenSocket(void* self, curlsocktype /*purpose*/,
                                       curl_sockaddr* address) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    char* url = nullptr;
    // The effective URL is the one now being fetched, after any redirects. The string belongs to
    // the handle and is not freed here.
    curl_easy_getinfo(transfer.easy_.get(), CURLINFO_EFFECTIVE_URL, &url);
    if (!IsLoopbackAddress(address->addr)) {
        if (auto refusal = PlainHttpRefusal(url ? url : "")) {
            // libcurl reports a bad socket only as a failed connection, so the reason is kept for
            // Finish.
            transfer.refusal_ = *refusal;
            return CURL_SOCKET_BAD;
        }
    }
    return socket(address->family, address->socktype, address->protocol);
}

HttpResult CurlTransfer::Finish(CURLcode code) {
    HttpResult result;
    // libcurl writes a long through this pointer, so an int would not do. It stays 0 when no
    // response arrived.
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    if (!refusal_.empty()) {
        result.outcome = HttpOutcome::ProtocolNotAllowed;
        result.error = refusal_;
        return result;
    }
    // The flag is tested first because the code for an aborted write would otherwise map to
    // Failed.
    result.outcome = bodyTooLarge_ ? HttpOutcome::TooLarge : OutcomeOf(code);
    if (result.outcome == HttpOutcome::Ok) {
        // The outcome describes the transfer, not the status: a 404 is also Ok and keeps its body.
        // Moving the body out means Finish can deliver it once.
        result.body = std::move(body_);
    } else if (result.outcome == HttpOutcome::TooLarge) {
        result.error = "response body larger than " + std::to_string(maxBodyBytes_) + " bytes";
    } else {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in.
        result.error = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace engine::net
