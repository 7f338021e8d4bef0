// The cipher of saved values: AES-256-CBC with PKCS7 under a key made of a fixed key part and
// the value's own storage key, with a fixed IV. Both fixed texts come from the settings file;
// their built-in defaults must never change, since every saved value depends on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AesExample {
public:
    /// Cipher bytes of the text under the item's key. Throws std::invalid_argument("plainText")
    /// for an empty text: an empty value is never stored encrypted.
    static std::vector<std::uint8_t> Encrypt(std::string_view input, std::string_view itemKey);
    /// The plain text, or nothing after any failure: then the device data has been wiped and
    /// the application asked to quit, since a value that does not decrypt means tampering.
    static std::optional<std::string> Decrypt(const std::vector<std::uint8_t>& input,
                                              std::string_view itemKey);

    /// Why the cipher parts of the settings file cannot be used (a key part or IV of the wrong
    /// length), or nothing. Checked at start, before any saved value is read.
    static std::optional<std::string> SettingsProblem();

    /// The key for an item key: ASCII bytes of key part + item key ('?' for any other
    /// character); 16, 24 or 32 bytes as they are, any other length cut or zero-padded to 32.
    static std::vector<std::uint8_t> BuildAesKey(std::string_view itemKey);

private:
    static std::vector<std::uint8_t> EncryptStringToBytes_Aes(std::string_view plainText,
                                                              const std::vector<std::uint8_t>& Key,
                                                              const std::vector<std::uint8_t>& IV);
    static std::string DecryptStringFromBytes_Aes(const std::vector<std::uint8_t>& cipherText,
                                                  const std::vector<std::uint8_t>& Key,
                                                  const std::vector<std::uint8_t>& IV);
    static const std::string& key_string();
    static const std::string& iv_string();
};
