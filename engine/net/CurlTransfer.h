// One libcurl transfer: an easy handle set up from an HttpRequest under the client's safety
// rules, the body it collects and the result it reports.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine::net {

/// A request refused before it is sent because of where it would go.
struct ProtocolRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The rules every request follows, read from the settings when it is sent.
struct TransferPolicy {
    /// Plain http besides https, to loopback hosts only (local tests and development).
    bool allowHttp = false;
    /// PEM bundle to verify servers with; null keeps curl's system store.
    const std::string* caBundle = nullptr;
};

class CurlTransfer {
public:
    /// Throws ProtocolRefused for plain http to a host that is not loopback, and
    /// std::runtime_error when libcurl refuses one of the settings.
    CurlTransfer(const HttpRequest& request, const TransferPolicy& policy);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_.get(); }
    /// The result once libcurl reports the transfer done with `code`.
    HttpResult Finish(CURLcode code);

private:
    struct EasyCleanup {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListCleanup {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    template <typename Value>
    void Set(CURLoption option, Value value);
    void ApplyPolicy(const TransferPolicy& policy);
    void ApplyRequest(const HttpRequest& request);
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* self);
    static curl_socket_t OpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);

    std::unique_ptr<CURL, EasyCleanup> easy_;
    std::unique_ptr<curl_slist, ListCleanup> headers_;
    std::string body_;
    std::size_t maxBodyBytes_;
    bool bodyTooLarge_ = false;
    /// Why a redirect was stopped before connecting (plain http beyond loopback).
    std::string refusal_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
