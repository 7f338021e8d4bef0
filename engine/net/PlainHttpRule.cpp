// Which hosts plain http may reach: the loopback names and addresses.
#include "engine/net/PlainHttpRule.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace engine::net {
namespace {

// Decides whether plain http would stay on this machine. PlainHttpRefusal works on the URL's text:
// libcurl parses it and IsLoopbackHost judges the host part. IsLoopbackAddress judges a numeric
// socket address instead. Nothing here resolves a name, so of all host names only "localhost"
// counts as loopback.
constexpr std::string_view kRefused =
    "plain http is allowed only to this machine (127.0.0.0/8, localhost, [::1]), not to ";

struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartCleanup {
    void operator()(char* part) const { curl_free(part); }
};

std::optional<std::string> UrlPart(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return std::nullopt;
    // curl allocated this buffer, so it goes back through curl_free once the text has been copied.
    const std::unique_ptr<char, PartCleanup> part(raw);
    return std::string(part.get());
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The parameters are unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (EqualsIgnoringCase(host, "localhost")) return true;
    const std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        in6_addr v6{};
        // inet_pton takes IPv6 without the URL's brackets: "[::1]" becomes "::1".
        const std::string inner = text.substr(1, text.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

bool IsLoopbackAddress(const sockaddr& address) {
    if (address.sa_family == AF_INET) {
        sockaddr_in v4{};
        std::memcpy(&v4, &address, sizeof v4);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    if (address.sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        // sockaddr_in6 is larger than sockaddr, so the reference must refer to storage that holds
        // the whole IPv6 address.
        std::memcpy(&v6, &address, sizeof v6);
        return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr);
    }
    return false;
}

std::optional<std::string> PlainHttpRefusal(const std::string& url) {
    const std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
    // A URL without a scheme is guessed the way libcurl would fetch it.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) !=
                       CURLUE_OK)
        return std::nullopt;
    const auto scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    const auto host = UrlPart(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host) return std::nullopt;
    if (!EqualsIgnoringCase(*scheme, "http") || IsLoopbackHost(*host)) return std::nullopt;
    return std::string(kRefused) + *host;
}

}  // namespace engine::net
