// AES-CBC: published vectors, the padded length rule, round trips, rejected inputs, random bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crypto/Aes.h"

namespace engine::crypto {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_view_literals;

// Checks AES-CBC output against fixed ciphertext, then against its own inverse, and expects
// CryptoError for malformed keys, vectors and ciphertext. Hex and text literals become byte
// vectors first, and the keys and vector below are shared by several tests. The random helpers
// have no fixed output, so they are checked by size, alphabet and difference.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    // Written as i + 1 < size so that empty text does not wrap the unsigned size; a lone last
    // digit is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        // Each pair is read in base 16: "2b" gives 43.
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kKey128 = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes kKey192 = FromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
const Bytes kKey256 = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");

// NIST SP 800-38A, F.2.1 and F.2.5. Those vectors are unpadded, so only the first four blocks of
// our output are theirs; the fifth is the padding block.
TEST(AesCbcTest, MatchesPublishedVectors) {
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    struct Case {
        // Refers to the shared keys, which outlive the table.
        const Bytes& key;
        std::string_view cipher;
    };
    const Case cases[] = {
        {kKey128,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {kKey256,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& c : cases) {
        const Bytes cipher = AesCbcEncrypt(plain, c.key, kIv);
        // 64 plain bytes and one padding block make 80. This must be an ASSERT, since the next
        // line would read past the end of a shorter result.
        ASSERT_EQ(cipher.size(), plain.size() + 16);
        EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), FromHex(c.cipher));
        // All 80 bytes go in, and the padding must be gone from what comes back.
        EXPECT_EQ(AesCbcDecrypt(cipher, c.key, kIv), plain);
    }
}

// The text is 20 bytes, one full block and 4 more, so 12 bytes of padding bring it to 32.
TEST(AesCbcTest, PaddedTextWithOneShortBlock) {
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes iv = FromHex("0f0e0d0c0b0a09080706050403020100");
    EXPECT_EQ(AesCbcEncrypt(FromText("player session token"), key, iv),
              FromHex("053a03c7e3036ef01329fdf1fddb79897ae4c4b08b1150b16b4e021ea17a6e99"));
}

TEST(AesCbcTest, PaddingAlwaysAddsUpToAFullBlock) {
    // Pairs of plain and cipher length. 15 bytes need one byte of padding, but 16 get a whole
    // extra block, and even empty text gives 16, so there is always padding to remove.
    const std::pair<std::size_t, std::size_t> lengths[] = {{0, 16}, {15, 16}, {16, 32}, {17, 32}};
    for (const auto& [plainSize, cipherSize] : lengths) {
        const Bytes plain(plainSize, 0x41);
        const Bytes cipher = AesCbcEncrypt(plain, kKey128, kIv);
        EXPECT_EQ(cipher.size(), cipherSize) << plainSize << " plain bytes";
        EXPECT_EQ(AesCbcDecrypt(cipher, kKey128, kIv), plain) << plainSize << " plain bytes";
    }
}

TEST(AesCbcTest, RoundTripsWithEveryKeySize) {
    // The sv suffix keeps the zero byte and the text after it; a plain char pointer would end the
    // text there.
    const Bytes plain = FromText("رمز عبور: hunter2 \x01\x02\x00 end"sv);
    // Pointers, so the loop does not copy the keys; they are 16, 24 and 32 bytes long.
    for (const Bytes* key : {&kKey128, &kKey192, &kKey256}) {
        const Bytes cipher = AesCbcEncrypt(plain, *key, kIv);
        EXPECT_NE(cipher, plain);
        EXPECT_EQ(AesCbcDecrypt(cipher, *key, kIv), plain) << key->size() << "-byte key";
    }
}

TEST(AesCbcTest, RejectsBadInputWithCryptoError) {
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    // Differs from the right key in the last byte only.
    const Bytes wrongKey = FromHex("000102030405060708090a0b0c0d0e0e");
    const Bytes iv = FromHex("0f0e0d0c0b0a09080706050403020100");
    const Bytes cipher = AesCbcEncrypt(FromText("player session token"), key, iv);
    struct Case {
        std::string name;
        Bytes cipher;
        Bytes key;
        Bytes iv;
    };
    // A wrong key has the right size, so it shows only through padding that does not fit. Cutting
    // one block leaves a valid length of 16, but the plain text then ends in 't' (0x74), which
    // cannot be a padding count. The other rows break a length rule for the ciphertext, key or
    // vector.
    const Case cases[] = {
        {"wrong key", cipher, wrongKey, iv},
        {"truncated by one block", Bytes(cipher.begin(), cipher.end() - 16), key, iv},
        {"15 bytes", Bytes(cipher.begin(), cipher.begin() + 15), key, iv},
        {"one byte too many",
         [&] {
             // 32 bytes plus one is 33, no longer whole blocks.
             Bytes c = cipher;
             c.push_back(0);
             return c;
         }(),
         key, iv},
        {"empty", {}, key, iv},
        {"15-byte key", cipher, Bytes(15, 1), iv},
        {"empty key", cipher, {}, iv},
        {"15-byte iv", cipher, key, Bytes(15, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(AesCbcDecrypt(c.cipher, c.key, c.iv), CryptoError) << c.name;
    }
    // Encryption checks its sizes too: 33 is above the longest key and 17 is one over the block
    // size.
    EXPECT_THROW(AesCbcEncrypt(FromText("x"), Bytes(33, 1), iv), CryptoError);
    EXPECT_THROW(AesCbcEncrypt(FromText("x"), key, Bytes(17, 1)), CryptoError);
}

TEST(RandomTest, GivesRequestedSizesAndLowerCaseHex) {
    EXPECT_TRUE(RandomBytes(0).empty());
    EXPECT_EQ(RandomBytes(32).size(), 32u);
    // Two honest draws of 32 bytes practically never match, so equality would mean a generator
    // with fixed output.
    EXPECT_NE(RandomBytes(32), RandomBytes(32));

    const std::string hex = RandomHex(16);
    // The argument counts bytes, and each is written as two digits.
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    })) << hex;
    EXPECT_EQ(RandomHex(0), "");
}

}  // namespace
}  // namespace engine::crypto
