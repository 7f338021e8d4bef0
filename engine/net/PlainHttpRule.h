// Plain http is for a backend on this machine only (local tests and development): with the
// `net.allow_http` setting on, an http request or redirect to any other host is still refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sockaddr;

namespace engine::net {

/// True for 127.0.0.0/8, "localhost" (any letter case) and [::1].
bool IsLoopbackHost(std::string_view host);
/// True for a socket address in 127.0.0.0/8 or ::1.
bool IsLoopbackAddress(const sockaddr& address);
/// Why `url` is refused while plain http is allowed: an http URL to a host that is not loopback.
/// Nothing for other URLs; one that does not parse is left to libcurl, which refuses it alike.
std::optional<std::string> PlainHttpRefusal(const std::string& url);

}  // namespace engine::net
