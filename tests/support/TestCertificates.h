// A throw-away certificate authority and the server certificate it signs for 127.0.0.1 and
// "localhost", written as PEM files for a local TLS test server and the client that trusts it.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace test_support {

class TestCertificates {
public:
    /// Generates a fresh CA named `authorityName` (each instance is a different CA) and a
    /// server certificate it signed, valid from an hour ago for a day.
    explicit TestCertificates(const std::string& authorityName = "Local Test CA");

    /// The CA certificate (PEM): what a client must trust.
    const std::filesystem::path& caFile() const { return caFile_; }
    /// The server certificate (PEM), for 127.0.0.1 and "localhost".
    const std::filesystem::path& serverCertificateFile() const { return serverCertificateFile_; }
    /// The server's private key (PEM).
    const std::filesystem::path& serverKeyFile() const { return serverKeyFile_; }

private:
    TempDir folder_;
    std::filesystem::path caFile_;
    std::filesystem::path serverCertificateFile_;
    std::filesystem::path serverKeyFile_;
};

}  // namespace test_support
