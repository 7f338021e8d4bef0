// Builds the combined CA bundle: curl replaces its system bundle with an in-memory one, so the
// system bundle is read and the extra file appended, keeping both trusted.
#include "engine/net/TrustStore.h"

#include <curl/curl.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace engine::net {
namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The CA bundle libcurl was built to use; empty when it has none.
std::string SystemBundlePath() {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> probe(curl_easy_init(),
                                                                    &curl_easy_cleanup);
    char* path = nullptr;
    if (!probe || curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &path) != CURLE_OK || !path)
        return {};
    return path;
}

}  // namespace

const std::string* TrustStore::BundleFor(const std::string& extraCaFile) {
    if (extraCaFile.empty()) return nullptr;
    if (extraCaFile == cachedFile_) return &bundle_;

    const std::optional<std::string> extra = ReadFile(extraCaFile);
    if (!extra) throw TrustStoreError("cannot read the extra CA file " + extraCaFile);
    if (extra->find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        throw TrustStoreError("the extra CA file " + extraCaFile + " holds no PEM certificate");

    // Without a system bundle file curl still has its system CA folder, so the extra file alone
    // does not narrow what is trusted.
    std::string bundle = ReadFile(SystemBundlePath()).value_or("");
    bundle += '\n';
    bundle += *extra;
    bundle_ = std::move(bundle);
    cachedFile_ = extraCaFile;
    return &bundle_;
}

}  // namespace engine::net
