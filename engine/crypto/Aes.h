// AES in CBC mode with PKCS7 padding, and random bytes, through OpenSSL's EVP interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::crypto {

/// A cipher or random-source failure. The message never holds key, iv or data bytes.
struct CryptoError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// key of 16, 24 or 32 bytes selects AES-128/192/256; iv is 16 bytes. Throws CryptoError otherwise.
/// n plain bytes give 16 * (n / 16 + 1) cipher bytes: PKCS7 always adds at least one byte.
std::vector<std::uint8_t> AesCbcEncrypt(std::span<const std::uint8_t> plain,
                                        std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv);

/// Throws CryptoError on a length that is not a positive multiple of 16, bad padding, or a bad
/// key/iv size. Never crashes.
std::vector<std::uint8_t> AesCbcDecrypt(std::span<const std::uint8_t> cipher,
                                        std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv);

/// count bytes from OpenSSL's cryptographically secure generator; throws CryptoError on failure.
std::vector<std::uint8_t> RandomBytes(std::size_t count);

/// byteCount random bytes as lower-case hex, 2 characters per byte.
std::string RandomHex(std::size_t byteCount);

}  // namespace engine::crypto
