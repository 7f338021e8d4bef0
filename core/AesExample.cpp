// Saved-value cipher.
#include "core/AesExample.h"

#include <stdexcept>

#include "core/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"

namespace {
// Built-in defaults of the two fixed texts; a settings file may override them for a build.
constexpr std::string_view kDefaultKeyPart = "p7Rk2Wq9Zt4Lm8Xe";
constexpr std::string_view kDefaultIv = "4830172965028417";

/// One byte per UTF-16 unit of the text: the ASCII code, or '?' for anything else.
std::vector<std::uint8_t> AsciiBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte gives the length of the whole UTF-8 sequence, so a character becomes '?'
        // once and not once per byte: "é" takes two bytes but adds one '?'. A stray continuation
        // byte counts as length 1, which keeps the loop moving, and a sequence cut off at the end
        // just carries i past size().
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        bytes.push_back('?');
        if (length == 4) bytes.push_back('?');  // a surrogate pair is two units
        i += length;
    }
    return bytes;
}

// Values keep their UTF-8 bytes unchanged, so any text survives the round trip; folding to '?'
// applies to the key and IV alone.
std::vector<std::uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string KeyPartSetting() {
    return engine::Settings::Current().GetString("cipher.key_string", kDefaultKeyPart);
}

std::string IvSetting() { return engine::Settings::Current().GetString("cipher.iv_string", kDefaultIv); }

/// "settings.json: <key> must be 16 characters, not N" when the text has another length.
std::optional<std::string> LengthProblem(std::string_view key, std::string_view text,
                                         std::size_t wanted) {
    // Counted in the same units as the key bytes, so "é" is one character here although it takes
    // two bytes in the file.
    const std::size_t length = AsciiBytes(text).size();
    if (length == wanted) return std::nullopt;
    return "settings.json: " + std::string(key) + " must be " + std::to_string(wanted) +
           " characters, not " + std::to_string(length) +
           "; saved values would no longer decrypt and the save would be wiped";
}
}  // namespace

const std::string& AesExample::key_string() {
    // Read once, on the first call, and kept for the run, so that all values are saved and loaded
    // under the same key part. SettingsProblem reads the setting itself and does not fix this
    // value.
    static const std::string value = KeyPartSetting();
    return value;
}

const std::string& AesExample::iv_string() {
    static const std::string value = IvSetting();
    return value;
}

std::optional<std::string> AesExample::SettingsProblem() {
    // The IV of AES is one block; the key part has the built-in one's length, since with any
    // other length the keys of every saved value change.
    if (auto problem = LengthProblem("cipher.key_string", KeyPartSetting(), kDefaultKeyPart.size()))
        return problem;
    return LengthProblem("cipher.iv_string", IvSetting(), kDefaultIv.size());
}

std::vector<std::uint8_t> AesExample::BuildAesKey(std::string_view itemKey) {
    std::vector<std::uint8_t> key = AsciiBytes(key_string() + std::string(itemKey));
    if (key.size() == 16 || key.size() == 24 || key.size() == 32) return key;
    // The resize both cuts and pads. With a 16-character key part, a 16-character item key gives
    // 32 bytes and never gets here, a 9-character one gives 25 and gains 7 zeros, and a
    // 27-character one gives 43 and loses its last 11.
    key.resize(32, 0);
    return key;
}

std::vector<std::uint8_t> AesExample::Encrypt(std::string_view input, std::string_view itemKey) {
    return EncryptStringToBytes_Aes(input, BuildAesKey(itemKey), AsciiBytes(iv_string()));
}

std::optional<std::string> AesExample::Decrypt(const std::vector<std::uint8_t>& input,
                                               std::string_view itemKey) {
    try {
        return DecryptStringFromBytes_Aes(input, BuildAesKey(itemKey), AsciiBytes(iv_string()));
    } catch (const std::exception&) {
        // The wipe comes before the quit request: it sets the flag which, once the quit is
        // pending, makes the save layer refuse the writes that follow during shutdown.
        DataSaving::DataManager::WipeDamagedSave("could not decrypt " + std::string(itemKey));
        if (auto* engine = engine::Engine::TryCurrent()) engine->Quit();
        return std::nullopt;
    }
}

std::vector<std::uint8_t> AesExample::EncryptStringToBytes_Aes(std::string_view plainText,
                                                               const std::vector<std::uint8_t>& Key,
                                                               const std::vector<std::uint8_t>& IV) {
    // Thrown before anything is stored, so a caller saving an empty encrypted text keeps the old
    // value and gets the exception.
    if (plainText.empty()) throw std::invalid_argument("plainText");
    if (Key.empty()) throw std::invalid_argument("Key");
    if (IV.empty()) throw std::invalid_argument("IV");
    return engine::crypto::AesCbcEncrypt(ToBytes(plainText), Key, IV);
}

std::string AesExample::DecryptStringFromBytes_Aes(const std::vector<std::uint8_t>& cipherText,
                                                   const std::vector<std::uint8_t>& Key,
                                                   const std::vector<std::uint8_t>& IV) {
    // An envelope that did not parse arrives as an empty vector; throwing here sends it down the
    // same path in Decrypt as a failed decryption.
    if (cipherText.empty()) throw std::invalid_argument("cipherText");
    if (Key.empty()) throw std::invalid_argument("Key");
    if (IV.empty()) throw std::invalid_argument("IV");
    const std::vector<std::uint8_t> plain = engine::crypto::AesCbcDecrypt(cipherText, Key, IV);
    return {plain.begin(), plain.end()};
}
