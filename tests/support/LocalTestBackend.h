// A scriptable HTTP(S) server on 127.0.0.1 for tests: a handler per path, a record of every
// request it received, its own thread and a clean stop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace test_support {

using NameValues = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
    std::string method;
    /// The path without the query.
    std::string path;
    NameValues headers;
    std::string body;
    /// The URL-encoded form fields decoded, in the order sent; empty for other bodies.
    NameValues form;
    /// The query's parameters decoded.
    NameValues query;

    /// The first header of this name (any letter case), or nothing.
    std::optional<std::string> Header(std::string_view name) const;
};

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    /// Extra response headers ("Location", ...).
    NameValues headers;
    /// Wait before answering (seconds); cut short when the backend stops.
    double delaySeconds = 0;
    /// Send the body chunked, so the reply announces no length.
    bool chunked = false;
};

using RouteHandler = std::function<ScriptedReply(const ReceivedRequest&)>;

class LocalTestBackend {
public:
    struct PlainHttp {};

    /// An https server presenting `certificates`' server certificate.
    explicit LocalTestBackend(const TestCertificates& certificates);
    /// A plain http server.
    explicit LocalTestBackend(PlainHttp);
    ~LocalTestBackend();
    LocalTestBackend(const LocalTestBackend&) = delete;
    LocalTestBackend& operator=(const LocalTestBackend&) = delete;

    /// Answers every request for `path` (any method) with `handler`, called on a server thread.
    /// Paths without a route get 404.
    void Route(std::string path, RouteHandler handler);
    /// The absolute URL of `path` ("/v2/index.php") on this server.
    std::string Url(std::string_view path) const;
    int port() const;
    /// Every request received so far, oldest first.
    std::vector<ReceivedRequest> Requests() const;
    /// Stops accepting, cuts delays short and joins the server thread. Safe to call twice.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes an application/x-www-form-urlencoded body, keeping the field order.
NameValues DecodeForm(std::string_view body);

}  // namespace test_support
