// Test certificate generation through the OpenSSL API (EC P-256 keys, SHA-256 signatures).
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace test_support {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// Builds a throwaway certificate authority and a "localhost" server certificate signed by it, then
// writes them as PEM files. Both go through the same order: new key, unsigned certificate, issuer
// name, extensions, signature. The signature comes last because it covers everything before it.
// Each OpenSSL result passes through Check, so a failing step throws with its name, and the smart
// pointers free what was already made.
void Check(bool ok, const char* step) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + step + " failed");
}

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

/// A certificate for `key` named `commonName`, not yet signed or extended.
CertPtr NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    CertPtr cert(X509_new(), &X509_free);
    Check(cert != nullptr, "X509_new");
    std::uint64_t serial = 0;
    Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
    // The field counts from zero, so 2 means version 3, which extensions require.
    Check(X509_set_version(cert.get(), 2) == 1, "version");
    // Dropping one bit keeps the random serial positive within eight bytes.
    Check(ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial >> 1) == 1, "serial");
    // Valid from an hour ago until a day from now, which leaves room for small clock differences.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "not before");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600) != nullptr, "not after");
    Check(X509_set_pubkey(cert.get(), key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                                     -1, 0) == 1,
          "subject");
    return cert;
}

/// Adds X509v3 extensions given as (NID, value) to `cert`, which `issuer` signs.
void Extend(X509* cert, X509* issuer, const std::vector<std::pair<int, const char*>>& extensions) {
    X509V3_CTX context;
    // Gives the extension code both certificates, from which "hash" and "keyid" values are worked
    // out.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        Check(extension != nullptr, "extension");
        const bool added = X509_add_ext(cert, extension, -1) == 1;
        // X509_add_ext stores its own copy, so this one is freed here, before Check can throw.
        X509_EXTENSION_free(extension);
        Check(added, "extension");
    }
}

// Either pointer may be null, and that part is then left out.
void WritePem(const std::filesystem::path& file, X509* cert, EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), &BIO_free);
    Check(out != nullptr, "opening a PEM file");
    if (cert) Check(PEM_write_bio_X509(out.get(), cert) == 1, "writing a certificate");
    if (key)
        Check(PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
              "writing a key");
}

}  // namespace

// The paths are built from folder_, so it must be declared before them in the class.
TestCertificates::TestCertificates(const std::string& authorityName)
    : caFile_(folder_.path() / "ca.pem"),
      serverCertificateFile_(folder_.path() / "server.pem"),
      serverKeyFile_(folder_.path() / "server-key.pem") {
    const KeyPtr caKey = NewKey();
    const CertPtr ca = NewCertificate(caKey.get(), authorityName);
    // The authority is its own issuer, which makes it self-signed.
    Check(X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) == 1, "issuer");
    // Must run before the server's extensions, whose "keyid" is copied from the key identifier
    // added here.
    Extend(ca.get(), ca.get(),
           {{NID_basic_constraints, "critical,CA:TRUE"},
            {NID_key_usage, "critical,keyCertSign,cRLSign"},
            {NID_subject_key_identifier, "hash"}});
    Check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "signing the CA");

    const KeyPtr serverKey = NewKey();
    const CertPtr server = NewCertificate(serverKey.get(), "localhost");
    Check(X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) == 1, "issuer");
    Extend(server.get(), ca.get(),
           {{NID_basic_constraints, "critical,CA:FALSE"},
            {NID_key_usage, "critical,digitalSignature"},
            {NID_ext_key_usage, "serverAuth"},
            {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
            {NID_subject_key_identifier, "hash"},
            {NID_authority_key_identifier, "keyid"}});
    // Signed with the authority's key, not the server's own, so a client that trusts ca.pem
    // accepts it.
    Check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "signing the server");

    // Only the authority's certificate is written; its private key stays in memory and is freed on
    // return.
    WritePem(caFile_, ca.get(), nullptr);
    WritePem(serverCertificateFile_, server.get(), nullptr);
    WritePem(serverKeyFile_, nullptr, serverKey.get());
}

}  // namespace test_support
