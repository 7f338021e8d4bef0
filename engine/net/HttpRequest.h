// What one HTTP request asks for (a GET download or a form post) and what it reports back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/FormFields.h"

namespace engine::net {

struct HttpRequest {
    enum class Method { Get, PostForm };

    /// A download of `url` into memory.
    static HttpRequest Get(std::string url);
    /// A URL-encoded form post of `fields` to `url`.
    static HttpRequest PostForm(std::string url, FormFields fields);

    Method method = Method::Get;
    std::string url;
    /// Sent only by PostForm.
    FormFields form;
    /// Limit on the whole request, connection included (seconds); none waits for ever.
    std::optional<double> timeoutSeconds = 30.0;
    /// Largest response body accepted (bytes); a larger one ends the request as TooLarge.
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
    /// Redirects a GET follows (http/https only); a form post never follows one, so its fields
    /// are never re-sent somewhere else.
    int maxRedirects = 5;
};

enum class HttpOutcome {
    Ok,                  ///< A response arrived; see the status (which may be 400 or worse).
    TimedOut,            ///< The time-out ran out first.
    ConnectionFailed,    ///< No connection, or it broke before the response was complete.
    TlsFailed,           ///< TLS handshake or certificate check failed.
    TooLarge,            ///< The body was larger than maxResponseBytes.
    TooManyRedirects,    ///< More redirects than maxRedirects.
    ProtocolNotAllowed,  ///< The URL (or a redirect) uses a scheme the client refuses.
    Cancelled,           ///< Cancelled by the caller before it finished.
    Failed,              ///< Anything else (a malformed URL, for one).
};

/// The outcome's name for log lines ("Ok", "TimedOut", ...).
std::string_view HttpOutcomeName(HttpOutcome outcome);

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Failed;
    /// Final HTTP status after redirects; 0 when no response arrived.
    int status = 0;
    /// The response body, also for statuses of 400 and above; empty unless a response arrived.
    std::string body;
    /// Why the request failed; empty when the outcome is Ok. Never holds form values.
    std::string error;

    /// Length of the body (bytes).
    std::size_t BodyLength() const { return body.size(); }
};

}  // namespace engine::net
