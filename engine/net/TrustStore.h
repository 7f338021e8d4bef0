// The certificates every request trusts: the system store, plus an extra CA file when the
// settings name one (a local test CA, for one).
#pragma once

#include <stdexcept>
#include <string>

namespace engine::net {

/// The extra CA file could not be used; the message names the file, never its content.
class TrustStoreError : public std::runtime_error {
public:
    explicit TrustStoreError(const std::string& what) : std::runtime_error(what) {}
};

class TrustStore {
public:
    /// The PEM bundle to verify servers with when `extraCaFile` is trusted too: the system
    /// bundle followed by that file. Null when `extraCaFile` is empty (curl's own system store
    /// applies then). Throws TrustStoreError when the file is unreadable or holds no certificate.
    const std::string* BundleFor(const std::string& extraCaFile);

private:
    std::string cachedFile_;
    std::string bundle_;
};

}  // namespace engine::net
