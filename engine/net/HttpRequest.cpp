// Request constructors and outcome names.
#include "engine/net/HttpRequest.h"

#include <utility>

namespace engine::net {

// Builds the two kinds of request and names outcomes for logs. Both builders start from a default
// HttpRequest and set just the method, the URL and, for a post, the fields. The 30-second time-out
// and the body and redirect limits therefore keep their defaults until the caller changes them.
HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.method = Method::Get;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, FormFields fields) {
    HttpRequest request;
    request.method = Method::PostForm;
    request.url = std::move(url);
    request.form = std::move(fields);
    return request;
}

std::string_view HttpOutcomeName(HttpOutcome outcome) {
    // Without a default case, compilers that check enum switches can warn when a new outcome has
    // no name here.
    switch (outcome) {
        case HttpOutcome::Ok:
            return "Ok";
        case HttpOutcome::TimedOut:
            return "TimedOut";
        case HttpOutcome::ConnectionFailed:
            return "ConnectionFailed";
        case HttpOutcome::TlsFailed:
            return "TlsFailed";
        case HttpOutcome::TooLarge:
            return "TooLarge";
        case HttpOutcome::TooManyRedirects:
            return "TooManyRedirects";
        case HttpOutcome::ProtocolNotAllowed:
            return "ProtocolNotAllowed";
        case HttpOutcome::Cancelled:
            return "Cancelled";
        case HttpOutcome::Failed:
            return "Failed";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return "Unknown";
}

}  // namespace engine::net
