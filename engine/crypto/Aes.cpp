// AES-CBC through EVP_Cipher* and random bytes through RAND_bytes.
#include "engine/crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

// Encrypts and decrypts whole buffers with padded AES-CBC and draws random bytes, using OpenSSL
// for both. The two directions share Run, which picks the cipher from the key length and then
// initialises, updates and finalises one context, in that order. Failures leave through Fail as a
// CryptoError, so a caller gets either the complete result or an exception, not partial output.
constexpr std::size_t kBlockSize = 16;
// EVP takes int lengths; one block of headroom keeps the padded output size representable too.
constexpr std::size_t kMaxInput = INT_MAX - kBlockSize;

// The numbers are passed to EVP_CipherInit_ex, where 0 decrypts and 1 encrypts, so they must not
// change.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// Drops OpenSSL's queued reasons so they cannot surface in unrelated code, then throws.
[[noreturn]] void Fail(const char* message) {
    ERR_clear_error();
    throw CryptoError(message);
}

const EVP_CIPHER* CipherForKey(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            Fail("AES key must be 16, 24 or 32 bytes");
    }
}

// Frees the context on every way out of Run, including when Fail throws halfway.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::vector<std::uint8_t> Run(Direction direction, std::span<const std::uint8_t> input,
                              std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    // OpenSSL receives only a pointer to the iv and reads a full block from it, so the length must
    // be checked here.
    if (iv.size() != kBlockSize) Fail("AES-CBC iv must be 16 bytes");
    if (input.size() > kMaxInput) Fail("AES-CBC input too large");

    const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(),
                                      static_cast<int>(direction)) != 1) {
        Fail("AES-CBC setup failed");
    }
    // Encryption adds between 1 and 16 bytes of padding: 20 bytes become 32, and 16 also become
    // 32. The spare block holds that.
    std::vector<std::uint8_t> output(input.size() + kBlockSize);
    int updated = 0;
    // Empty input skips the update, but encryption still gets one block of padding from the final
    // call.
    if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &updated, input.data(),
                                           static_cast<int>(input.size())) != 1) {
        Fail("AES-CBC failed");
    }
    int finished = 0;
    // Writes behind what the update produced. When decrypting, this call checks and strips the
    // padding, so the total is shorter than the input.
    if (EVP_CipherFinal_ex(context.get(), output.data() + updated, &finished) != 1) {
        Fail(direction == Direction::Decrypt ? "AES-CBC bad padding" : "AES-CBC failed");
    }
    output.resize(static_cast<std::size_t>(updated + finished));
    return output;
}

}  // namespace

std::vector<std::uint8_t> AesCbcEncrypt(std::span<const std::uint8_t> plain,
                                        std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv) {
    return Run(Direction::Encrypt, plain, key, iv);
}

std::vector<std::uint8_t> AesCbcDecrypt(std::span<const std::uint8_t> cipher,
                                        std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> iv) {
    // Even an empty plain text encrypts to 16 bytes, so no valid cipher text is empty.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        Fail("AES-CBC cipher text must be a positive multiple of 16 bytes");
    }
    return Run(Direction::Decrypt, cipher, key, iv);
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    // RAND_bytes takes an int length, so the cast below needs this bound.
    if (count > static_cast<std::size_t>(INT_MAX)) Fail("too many random bytes requested");
    std::vector<std::uint8_t> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        Fail("random source failed");
    }
    return bytes;
}

std::string RandomHex(std::size_t byteCount) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(byteCount * 2);
    for (const std::uint8_t byte : RandomBytes(byteCount)) {
        // High half first, so 0x3f becomes "3f" and the text is twice byteCount long.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

}  // namespace engine::crypto
