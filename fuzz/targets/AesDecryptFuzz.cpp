// The cipher of saved values: any cipher text under the saved values' key and IV, or under a key
// and IV taken from the input, decrypts or fails with CryptoError.
#include "core/AesExample.h"
#include "engine/crypto/Aes.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"

void FuzzAesDecrypt(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kIvBytes = 16;
    if (size < 1 + kIvBytes) return;
    // The first byte picks the item key's length; the rest of the head is the item key and IV.
    const std::size_t itemKeyBytes = std::min<std::size_t>(data[0] % 48, size - 1 - kIvBytes);
    const std::vector<std::uint8_t> key =
        AesExample::BuildAesKey(fuzz::Text(data + 1, itemKeyBytes));
    const std::span<const std::uint8_t> iv(data + 1 + itemKeyBytes, kIvBytes);
    const std::span<const std::uint8_t> cipher(data + 1 + itemKeyBytes + kIvBytes,
                                               size - 1 - itemKeyBytes - kIvBytes);
    try {
        const std::vector<std::uint8_t> plain = engine::crypto::AesCbcDecrypt(cipher, key, iv);
        if (plain.size() >= cipher.size()) __builtin_trap();
    } catch (const engine::crypto::CryptoError&) {
        // Tampered or damaged: the save layer treats it as such.
    }
}
